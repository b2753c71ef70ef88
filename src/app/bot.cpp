/*
 * Plays each seed in a forked child process and gathers the results in the parent. run_bot keeps
 * up to `jobs` children running, waits for whichever ends first, and lets collect turn its status
 * and result file into a SeedResult. A child hands back its findings through files that SeedFiles
 * derives from the output folder and the seed. Once all seeds are done, the parent writes the
 * report, the list of failing seeds and each seed's keys.
 */
#include "app/bot.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "app/bot_report.h"
#include "app/bot_seed.h"
#include "platform/log.h"
#include "platform/whole_file.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

// Standard output and error of this process into files.
bool redirect(const std::string& out, const std::string& err) {
  for (auto [path, fd] : {std::pair{out, STDOUT_FILENO}, std::pair{err, STDERR_FILENO}}) {
    // Truncating matters when an output folder is used again: last_words takes any text in the
    // error file as this run's.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || ::dup2(file, fd) < 0) return false;
    ::close(file);
  }
  return true;
}

// A seed in a process of its own: a crash or a sanitizer's stop ends that seed only.
pid_t start_seed(const BotOptions& o, uint64_t seed) {
  const SeedFiles files = SeedFiles::in(o.out, seed);
  // Text still buffered at the fork would be copied into the child and written a second time from
  // there.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  // The parent leaves here with the child's pid, or with a negative value when the fork failed,
  // which run_bot checks. Everything below runs in the child alone.
  if (pid != 0) return pid;
  if (!redirect(files.log, files.errors)) std::_Exit(3);
  const int code = play_seed(o, seed, files);
  std::fflush(nullptr);
  std::exit(code);  // exit, not _exit: the leak checker runs at exit
}

// A file that cannot be opened yields no lines and so an empty string, the same as an empty file.
std::string last_lines(const std::string& path, size_t count) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string out;
  // With 35 lines and a count of 30 this starts at index 5; with 8 lines it starts at 0. Comparing
  // first keeps the unsigned subtraction from wrapping round.
  for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    out += "\n    " + lines[i];
  return out;
}

// What the seed's game said last: its standard error when it wrote any (a sanitizer, a crash),
// else the end of its log, where the game's own messages go.
std::string last_words(const SeedFiles& files) {
  const std::string errors = last_lines(files.errors, 30);
  if (!errors.empty()) return files.errors + " ends:" + errors;
  return files.log + " ends:" + last_lines(files.log, 10);
}

SeedResult collect(const BotOptions& o, uint64_t seed, int status) {
  const SeedFiles files = SeedFiles::in(o.out, seed);
  std::ifstream in(files.result);
  SeedResult r = read_result(in);
  // Set from the argument, so the seed is right even when the child left no readable result.
  r.seed = seed;
  // The signal is tested first because WEXITSTATUS has a meaning only for a child that exited by
  // itself. A bad ending counts as a failure even if the result file says the game finished.
  if (WIFSIGNALED(status))
    r.failure = std::string("killed by signal ") + strsignal(WTERMSIG(status));
  else if (WEXITSTATUS(status) != 0)
    r.failure = "exit status " + std::to_string(WEXITSTATUS(status));
  else if (!r.finished)
    r.failure = "ended without its result";
  if (!r.failure.empty()) r.failure += "; " + last_words(files);
  return r;
}

}  // namespace

int run_bot(const BotOptions& o) {
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) {
    std::fprintf(stderr, "bunnyworks bot: cannot make '%s': %s\n", printable(o.out).c_str(),
                 ec.message().c_str());
    return 1;
  }
  // With an error code passed in, a path that cannot be examined gives false here instead of
  // throwing.
  if (!o.prefs.empty() && !fs::is_regular_file(o.prefs, ec)) {
    std::fprintf(stderr, "bunnyworks bot: --prefs '%s' is not a file\n",
                 printable(o.prefs).c_str());
    return 2;
  }
  // Slot i belongs to seed first_seed + i, so the order of the results does not depend on which
  // child ends first.
  std::vector<SeedResult> results(static_cast<size_t>(o.seeds));
  std::map<pid_t, size_t> running;
  size_t next = 0;
  // Goes on until no seed is left to start and no child is left to wait for. With 5 seeds and 2
  // jobs, two children start at once, and each one that ends makes room for the next.
  while (next < results.size() || !running.empty()) {
    while (running.size() < static_cast<size_t>(o.jobs) && next < results.size()) {
      const pid_t pid = start_seed(o, o.first_seed + next);
      if (pid < 0) {
        std::perror("bunnyworks bot: fork");
        return 1;
      }
      running[pid] = next++;
    }
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    auto it = running.find(pid);
    // A wait that was interrupted, or a child this loop did not start, fills no slot; the loop
    // simply goes round again.
    if (pid < 0 || it == running.end()) continue;
    const size_t index = it->second;
    running.erase(it);
    const uint64_t seed = o.first_seed + index;
    results[index] = collect(o, seed, status);
    std::fprintf(stderr, "bot: seed %llu %s\n", static_cast<unsigned long long>(seed),
                 results[index].failure.empty() ? "played" : "FAILED");
  }
  std::ostringstream report;
  std::set<uint64_t> failing;
  const bool pass = write_report(report, results, o.stuck_seconds, failing);
  std::cout << report.str();
  std::string failed;
  // The set yields the seeds in ascending order without repeats, one to a line.
  for (uint64_t seed : failing) failed += std::to_string(seed) + "\n";
  std::string error;
  // The && stops at the first write that fails, so `error` still holds that write's message when
  // it is printed below.
  bool written = write_whole_file((fs::path(o.out) / "report.md").string(), report.str(), error) &&
                 write_whole_file((fs::path(o.out) / "failed.txt").string(), failed, error);
  for (const SeedResult& r : results) {
    std::string keys;
    for (const std::string& k : r.keys) keys += k + "\n";
    written = written && write_whole_file(SeedFiles::in(o.out, r.seed).keys, keys, error);
  }
  if (!written) {
    std::fprintf(stderr, "bunnyworks bot: %s\n", error.c_str());
    return 1;
  }
  return pass ? 0 : 1;
}

}  // namespace bw
