// The whole of a file as text, for tests that read what a run wrote or a file the game ships.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bw::test {

// The file's bytes as they are; empty when it cannot be read.
inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bw::test
