/*
 * Reads a file's bytes into a string, with no newline translation.
 */
#include "platform/detail/text_file.h"

#include <fstream>
#include <sstream>

namespace bw {

std::optional<std::string> read_text_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // An empty file sets failbit on `text` only, so it yields an empty string.
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace bw
