/*
 * Reads a whole file into memory after checking that it is a regular one within a size limit. The
 * path is opened first and the open descriptor is examined, so the kind and size describe the very
 * file being read, even if the path is replaced meanwhile.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace bw {
namespace {

// Empty means a regular file, which callers take as no objection.
std::string kind_of(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string quoted(const std::string& path) { return "'" + printable(path) + "'"; }

// Closes the file on each return path; a failed open leaves -1, which is skipped.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Any failure of stat gives an empty answer too, such as a parent folder that may not be searched.
std::string not_a_file(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "";
  return kind_of(status.st_mode);
}

std::optional<std::string> read_input_file(const std::string& path, std::string& error,
                                           size_t limit) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat status {};
  if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
    error = "cannot read " + quoted(path) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (const std::string kind = kind_of(status.st_mode); !kind.empty()) {
    error = quoted(path) + " is " + kind + ", not a file";
    return std::nullopt;
  }
  const std::string too_big =
      quoted(path) + " is larger than the " + std::to_string(limit) + " bytes it may hold";
  // Tested before the buffer is allocated, so a huge file costs no memory.
  if (static_cast<unsigned long long>(status.st_size) > limit) {
    error = too_big;
    return std::nullopt;
  }
  // One byte more than allowed tells a file that grew past the limit since fstat.
  const size_t most = limit == std::numeric_limits<size_t>::max() ? limit : limit + 1;
  std::string bytes(static_cast<size_t>(status.st_size), '\0');
  size_t done = 0;
  while (done < most) {
    // A full buffer still needs one more read to find the end: at 10000 bytes it grows to 15000,
    // reads 0 and is trimmed back. A reported size of 0 starts at 4096, limit permitting.
    if (done == bytes.size()) bytes.resize(std::min(most, done + std::max<size_t>(4096, done / 2)));
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    // A signal interrupted the read before any data came, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + quoted(path) + ": " + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) {
      bytes.resize(done);
      return bytes;
    }
    done += static_cast<size_t>(n);
  }
  error = too_big;
  return std::nullopt;
}

}  // namespace bw
