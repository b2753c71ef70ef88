// A forked copy of the test process that runs one function, for tests that need a second
// program: another copy of the game on the same store, a lock holder, a process to kill.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace bw::test {

class ChildProcess {
 public:
  // The child runs `body` with the write end of a pipe to the parent, then exits with 0.
  explicit ChildProcess(const std::function<void(int out)>& body);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // kills the child if it still runs

  // The next line the child wrote, without its newline; nothing once the pipe is closed.
  bool read_line(std::string& line);
  std::string read_all();
  bool running();
  void kill(int signal);
  // Waits for the child; its exit code, or 128 + the signal that ended it.
  int wait();

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  std::string pending_;
  int status_ = -1;
};

// Writes all of `text` to `fd`.
void write_all(int fd, const std::string& text);

}  // namespace bw::test
