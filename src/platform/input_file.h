// Reading files that come from outside the game (scripts, recordings, scenes, the store), so
// that a FIFO, a device or a folder given by mistake neither hangs the game nor fills memory.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace bw {

// What stands at `path` (symbolic links followed) when it is there and is not a regular file:
// "a folder", "a FIFO", "a character device", "a block device", "a socket"; empty for a regular
// file and for nothing at all.
std::string not_a_file(const std::string& path);

// The bytes of the regular file at `path`, when there are at most `limit` of them. Otherwise
// nothing, and `error` says why, e.g. "'in.txt' is a FIFO, not a file". Never waits for a
// writer and never reads more than `limit` + 1 bytes.
std::optional<std::string> read_input_file(const std::string& path, std::string& error,
                                           size_t limit = std::numeric_limits<size_t>::max());

}  // namespace bw
