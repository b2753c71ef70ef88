/*
 * Writes output through a partial file in the target's own directory. write_whole_file fills it,
 * closes it and only then renames it over the target, which replaces the old file in one step.
 * can_write_beside creates the same partial file and removes it, leaving the target untouched.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/log.h"

namespace bw {

namespace {

// The process id keeps two programs writing the same path out of each other's partial file.
std::string partial_of(const std::string& path) {
  return path + ".partial-" + std::to_string(getpid());
}

int create(const std::string& partial) {
  return ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

std::string cannot_write(const std::string& path, int reason) {
  return "cannot write " + printable(path) + ": " + std::strerror(reason);
}

}  // namespace

bool can_write_beside(const std::string& path, std::string& error) {
  const std::string partial = partial_of(path);
  const int fd = create(partial);
  if (fd < 0) {
    error = cannot_write(path, errno);
    return false;
  }
  ::close(fd);
  ::unlink(partial.c_str());
  return true;
}

bool write_whole_file(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string partial = partial_of(path);
  const int fd = create(partial);
  bool written = fd >= 0;
  for (size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  // Saved before close and unlink can overwrite errno; read only on failure.
  int reason = errno;
  // Close can report a late write error, so it must succeed before the rename.
  if (fd >= 0 && ::close(fd) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (written && std::rename(partial.c_str(), path.c_str()) != 0) {
    written = false;
    reason = errno;
  }
  if (written) return true;
  if (fd >= 0) ::unlink(partial.c_str());
  error = cannot_write(path, reason);
  return false;
}

}  // namespace bw
