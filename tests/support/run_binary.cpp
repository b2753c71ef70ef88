#include "support/run_binary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/file_text.h"
#include "support/temp_folder.h"

namespace bw::test {

namespace {

// Under the leak checker: the desktop-bus library that SDL loads for its video keeps a buffer
// when there is no session bus. That one is not ours to free. A file per test process, since
// ctest runs them side by side.
const std::string& leak_suppressions() {
  static const std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() /
                     ("bw-lsan-" + std::to_string(::getpid()) + ".supp"))
                        .string();
    if (std::FILE* f = std::fopen(p.c_str(), "w")) {
      std::fputs("leak:libdbus-1.so\n", f);
      std::fclose(f);
    }
    return p;
  }();
  return path;
}

}  // namespace

BinaryRun run_bunnyworks(const std::string& args, const std::string& env) {
  // Exported first: the prefix may hold shell statements of its own ("ulimit -f 1;"). The leak
  // checker's list of suppressions used would land in the output the tests compare.
  const std::string command = "export LSAN_OPTIONS=suppressions=" + leak_suppressions() +
                              ":print_suppressions=0; " + env + (env.empty() ? "" : " ") +
                              BW_BINARY + " " + args + " 2>&1";
  BinaryRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    run.out = "cannot start " + command;
    return run;
  }
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

ScriptedRun run_scene_script(const std::string& scenes_dir, const std::string& scene,
                             const std::string& script) {
  namespace fs = std::filesystem;
  const TempFolder folder("bw-script-" + scene);
  const fs::path script_file = folder.path() / "input.script";
  const fs::path dump = folder.path() / "scene.json";
  std::ofstream(script_file) << script;
  ScriptedRun played;
  played.run = run_bunnyworks("play --headless --no-shipped-scenes --scenes " + scenes_dir +
                              " --scene " + scene + " --prefs :memory: --script " +
                              script_file.string() + " --dump-scene " + dump.string());
  played.scene_dump = file_text(dump);
  return played;
}

::testing::AssertionResult ended_well_in(const ScriptedRun& played, const std::string& scene) {
  const BinaryRun& r = played.run;
  if (r.code != 0) return ::testing::AssertionFailure() << "exit code " << r.code << ":\n" << r.out;
  for (const char* level : {" error ", " warning "})
    if (r.out.find(level) != std::string::npos)
      return ::testing::AssertionFailure() << "a line with \"" << level << "\" in:\n" << r.out;
  if (played.scene_dump.find("\"scene\": \"" + scene + "\"") == std::string::npos)
    return ::testing::AssertionFailure() << "the run did not end in " << scene << ":\n"
                                         << played.scene_dump;
  return ::testing::AssertionSuccess();
}

int occurrences(const std::string& text, const std::string& part) {
  if (part.empty()) return 0;
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace bw::test
