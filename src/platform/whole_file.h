// Writing an output file whole or not at all (screenshots, scene dumps, cached rasters).
#pragma once

#include <string>
#include <string_view>

namespace bw {

// Writes `bytes` to a new file beside `path` and renames it to `path` once every byte is
// written, so `path` is never left cut short (a full disk, a killed program). On failure
// nothing is left behind, an old `path` stays as it was, and `error` says why.
bool write_whole_file(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace bw
