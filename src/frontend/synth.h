// Sounds made from their definition: tones, chirps and noise bursts with their envelopes, so
// the game has sounds without recorded files.
#pragma once

#include <vector>

#include "platform/detail/asset_manifest.h"

namespace bw {

// The sound's samples, mono, in -1..1, `sample_rate` per second; as long as the definition's
// length. The same definition always gives the same samples.
std::vector<float> synthesise(const SoundDefinition& sound, int sample_rate);

}  // namespace bw
