// The program as a player starts it, each beside its floor in the same run: a headless start
// up to the first frame beside the program doing nothing (printing its help), and a screenshot
// beside the same run without the picture. Each round starts the binary once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "paired.h"

extern char** environ;

namespace bw {
namespace {

// Runs `bunnyworks ARGS...` with its output thrown away; aborts the benchmark when it fails.
void run_program(benchmark::State& state, std::vector<std::string> args) {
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
  const bool ok = posix_spawn(&pid, BW_BINARY, &actions, nullptr, argv.data(), environ) == 0 &&
                  waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!ok) state.SkipWithError(("bunnyworks " + args[1] + " failed").c_str());
}

// Milliseconds per run (the counters are per item: one run is one item).
void BM_HeadlessStartVsHelp(benchmark::State& state) {
  bench::paired(
      state, 1e6,
      [&] {
        run_program(state, {"play", "--headless", "--seconds", "0", "--prefs", ":memory:"});
      },
      [&] { run_program(state, {"--help"}); });
}
BENCHMARK(BM_HeadlessStartVsHelp)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ScreenshotVsHeadless(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string picture =
      (std::filesystem::temp_directory_path() / "bw-bench-screenshot.png").string();
  const std::vector<std::string> run{"play", "--scene", "MarketScene", "--seconds",
                                     "0.5",  "--prefs", ":memory:"};
  std::vector<std::string> shot = run;
  shot.insert(shot.end(), {"--screenshot", picture});
  std::vector<std::string> headless = run;
  headless.push_back("--headless");
  run_program(state, shot);  // the rasters kept between runs are in place
  bench::paired(
      state, 1e6, [&] { run_program(state, shot); }, [&] { run_program(state, headless); });
}
BENCHMARK(BM_ScreenshotVsHeadless)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace bw
