#include "support/run_binary.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace bw::test {

BinaryRun run_bunnyworks(const std::string& args, const std::string& env) {
  const std::string command = env + (env.empty() ? "" : " ") + BW_BINARY + " " + args + " 2>&1";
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

int occurrences(const std::string& text, const std::string& part) {
  if (part.empty()) return 0;
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace bw::test
