// Starts the game's binary for the benchmarks that time whole runs of it.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace bw::bench {

// Runs `bunnyworks ARGS...` with its output thrown away; aborts the benchmark when it fails.
// Returns the processor seconds (user and system) the run took.
inline double run_program(benchmark::State& state, std::vector<std::string> args) {
  args.insert(args.begin(), BW_BINARY);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = 0;
  rusage usage{};
  const bool ok = posix_spawn(&pid, BW_BINARY, &actions, nullptr, argv.data(), environ) == 0 &&
                  wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
                  WEXITSTATUS(status) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!ok) state.SkipWithError(("bunnyworks " + args[1] + " failed").c_str());
  auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bw::bench
