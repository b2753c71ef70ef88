// The whole of a file as text, for tests that read what a run wrote or a file the game ships.
#pragma once

#include <filesystem>
#include <string>

#include "platform/detail/text_file.h"

namespace bw::test {

// The file's bytes, as the engine reads its files; empty when it cannot be read.
inline std::string file_text(const std::filesystem::path& path) {
  return read_text_file(path.string()).value_or("");
}

}  // namespace bw::test
