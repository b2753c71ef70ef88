/*
 * Reads a whole file through read_input_file and discards its error text.
 */
#include "platform/detail/text_file.h"

#include "platform/input_file.h"

namespace bw {

std::optional<std::string> read_text_file(const std::string& path) {
  std::string ignored;
  return read_input_file(path, ignored);
}

}  // namespace bw
