// Reading a whole file, for scene files, scripts and manifests.
#pragma once

#include <optional>
#include <string>

namespace bw {
// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> read_text_file(const std::string& path);
}  // namespace bw
