// The manifests of the asset folders: sprite files with their world sizes, and sound
// definitions (files, or voices to synthesise) with their lengths. Read without any backend,
// so headless runs know sprite sizes and clip lengths too.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace bw {

struct SpriteDefinition {
  std::string name;
  std::string file;  // in the sprite folder; empty when the manifest names none and none exists
  Vec2 size{1, 1};   // world units
};

enum class Wave { sine, square, triangle, saw, noise };

// One voice of a synthesised sound: a tone, a chirp (a sweep from one frequency to another) or
// a noise burst, shaped by its envelope.
struct SoundVoice {
  Wave wave = Wave::sine;
  double start = 0;    // seconds from the sound's start
  double seconds = 0;  // length
  double from_hz = 440;
  double to_hz = 440;     // equal to from_hz for a tone
  double volume = 1;      // 0 to 1
  double attack = 0.005;  // seconds of linear rise
  double release = 0.03;  // seconds of linear fall at the end
  double decay = 0;       // per second: exponential fall after the attack (0: none)
  double lowpass = 1;     // noise only: 1 is white, smaller is softer
};

struct SoundDefinition {
  std::string name;
  std::string file;   // a sound file in the sound folder; empty for a synthesised sound
  double length = 0;  // seconds
  double volume = 1;  // 0 to 1, over every voice
  bool loop = false;  // made to repeat: what rings past the length sounds at the start
  std::vector<SoundVoice> voices;
};

struct AssetManifest {
  std::string sprite_dir;
  std::string sound_dir;
  std::map<std::string, SpriteDefinition, std::less<>> sprites;
  std::map<std::string, SoundDefinition, std::less<>> sounds;

  const SpriteDefinition* sprite(std::string_view name) const;  // null when not listed
  const SoundDefinition* sound(std::string_view name) const;
};

// Reads DIR/sprites/sprites.json and DIR/sounds/sounds.json (a missing manifest lists
// nothing). Every problem is added to `errors` as "FILE: ENTRY: message"; a faulty entry is
// left out and the others are kept.
AssetManifest load_asset_manifests(const std::string& assets_dir, std::vector<std::string>& errors);

// The same from text; `label` names the file in messages.
void read_sprite_manifest(std::string_view text, std::string_view label, AssetManifest& into,
                          std::vector<std::string>& errors);
void read_sound_manifest(std::string_view text, std::string_view label, AssetManifest& into,
                         std::vector<std::string>& errors);

// Gives the interned sprites and clips the sizes and lengths the manifest lists.
void apply_asset_manifest(const AssetManifest& manifest);

// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; 0 when it is not one.
double note_frequency(std::string_view note);

}  // namespace bw
