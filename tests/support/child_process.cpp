/*
 * Forks a copy of the running process to execute one function and carries its output back through
 * a pipe. The parent keeps only the read end, so reads run dry once no process holds the write
 * end. Both read methods share pending_, the bytes read but not yet handed out. Both running and
 * wait can reap the child, and status_ stays -1 until one of them has.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace bw::test {

ChildProcess::ChildProcess(const std::function<void(int out)>& body) {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    body(fds[1]);
    close(fds[1]);
    _exit(0);  // no test runner teardown in the copy
  }
  // If the parent kept its own copy of the write end, read would block instead of reporting end of
  // file after the child exits.
  close(fds[1]);
  in_ = fds[0];
}

ChildProcess::~ChildProcess() {
  // The kill comes before the wait, which would otherwise block for as long as the child runs.
  if (running()) kill(SIGKILL);
  wait();
  if (in_ >= 0) close(in_);
}

bool ChildProcess::read_line(std::string& line) {
  for (;;) {
    // After "a\nb" arrives, this returns "a" and keeps "b". An unfinished last line gives false
    // here and stays in pending_ for read_all.
    if (const size_t end = pending_.find('\n'); end != std::string::npos) {
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    std::array<char, 4096> buffer;
    const ssize_t n = in_ < 0 ? 0 : read(in_, buffer.data(), buffer.size());
    if (n <= 0) return false;
    pending_.append(buffer.data(), static_cast<size_t>(n));
  }
}

std::string ChildProcess::read_all() {
  std::string text = std::move(pending_);
  pending_.clear();
  std::array<char, 4096> buffer;
  for (ssize_t n; in_ >= 0 && (n = read(in_, buffer.data(), buffer.size())) > 0;)
    text.append(buffer.data(), static_cast<size_t>(n));
  return text;
}

bool ChildProcess::running() {
  if (pid_ <= 0 || status_ != -1) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // A child ended by SIGKILL (9) gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

void ChildProcess::kill(int signal) {
  // Once the child is reaped its pid may belong to another process, so a set status_ blocks the
  // signal.
  if (pid_ > 0 && status_ == -1) ::kill(pid_, signal);
}

int ChildProcess::wait() {
  if (pid_ > 0 && status_ == -1) {
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return status_;
}

void write_all(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace bw::test
