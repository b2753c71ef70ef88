// Writing an output file whole or not at all (screenshots, scene dumps, recordings, the
// eases sheet, the bot's reports, cached rasters).
#pragma once

#include <string>
#include <string_view>

namespace bw {

// Writes `bytes` to a new file beside `path` and renames it to `path` once every byte is
// written, so `path` is never left cut short (a full disk, a killed program). On failure
// nothing is left behind, an old `path` stays as it was, and `error` says why.
bool write_whole_file(const std::string& path, std::string_view bytes, std::string& error);

// Whether a file can be made beside `path` (for an output written at the end of a long run):
// tries one and removes it; otherwise `error` says why.
bool can_write_beside(const std::string& path, std::string& error);

}  // namespace bw
