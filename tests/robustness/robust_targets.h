// One input through each reader of outside data, and through what consumes its result. Each
// returns what broke a promise of that reader ("" when nothing did): a refusal without a
// message, a message that does not say where, an accepted value out of its range. A crash, a
// hang or a sanitizer report is the other kind of failure; the callers catch those.
// Used by the robustness tests (tests/robustness) and the fuzz entry points (fuzz/).
#pragma once

#include <string>
#include <string_view>

namespace bw::robust {

// Builds a scene file's text in a fresh engine with every class registered; when it loads,
// runs a short while of game time, then taps where its first objects stand.
std::string scene_text(std::string_view text);
// Parses an input script; when it parses, plays it in an engine with a camera.
std::string input_script(std::string_view text);
// Parses `--ads` settings; when they parse, runs the local ads service with them.
std::string ads_settings(std::string_view text);
// Reads the text as a sprite manifest and as a sound manifest.
std::string asset_manifest(std::string_view text);
// Opens the bytes as the store file (in a folder of its own under the temporary folder), reads
// and writes a key, and opens it again.
std::string store_file(std::string_view bytes);

// The label the targets give their inputs in messages.
inline constexpr std::string_view kInputLabel = "robust-input";

}  // namespace bw::robust
