// Where a sprite's picture may be: the manifest's file, else NAME.svg, then NAME.png, in the
// sprite folder. The window and the browser's page find pictures the same way.
#pragma once

#include <string>
#include <vector>

#include "platform/detail/asset_manifest.h"

namespace bw {

// The file names to try, in order.
std::vector<std::string> sprite_file_candidates(const AssetManifest& assets,
                                                const std::string& name);

}  // namespace bw
