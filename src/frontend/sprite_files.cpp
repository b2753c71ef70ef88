/*
 * Lists the file names to try for a sprite; a file named in the manifest rules out the fallbacks.
 */
#include "frontend/sprite_files.h"

namespace bw {

std::vector<std::string> sprite_file_candidates(const AssetManifest& assets,
                                                const std::string& name) {
  const SpriteDefinition* def = assets.sprite(name);
  if (def && !def->file.empty()) return {def->file};
  return {name + ".svg", name + ".png"};
}

}  // namespace bw
