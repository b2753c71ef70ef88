// Animation clips as scene data: keyframed tracks on an object and its children, and events
// that call operations by name at given times. docs/scenes.md ("Animations") shows the format.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/asset.h"
#include "platform/reflect.h"

namespace bw {

struct ClassInfo;

// What a curve animates on its track's object.
enum class AnimProperty {
  position,     // local position
  rotation,     // local Euler angles, degrees
  scale,        // local scale
  active,       // the object's active flag (always stepped)
  sprite,       // the sprite renderer's sprite (always stepped)
  color,        // the sprite renderer's colour
  imageSprite,  // the UI image's sprite (always stepped)
  imageColor,   // the UI image's colour
  fillAmount,   // the UI image's fill amount
  enabled,      // the enabled flag of the track's `component` (always stepped)
};

// Whether values of this property are held until the next key whatever the track says.
bool always_stepped(AnimProperty property);

struct AnimKey {
  float time = 0;                // seconds from the clip's start
  std::array<float, 4> value{};  // x y z, r g b a, a fill amount or a flag (0 or 1) in [0]
  Sprite sprite;                 // for the sprite properties
};

struct AnimCurve {
  AnimProperty property = AnimProperty::position;
  std::vector<AnimKey> keys;  // at least one, in ascending time
};

struct AnimTrack {
  std::string path;      // "" for the animator's object, else child names joined by '/'
  bool stepped = false;  // hold each key until the next one; otherwise linear
  const ClassInfo* component = nullptr;  // the class whose flag `enabled` curves set
  std::vector<AnimCurve> curves;
};

// An operation called by name on the components of the animator's object (a message).
struct AnimEvent {
  float time = 0;
  std::string call;
  std::optional<int32_t> integer;  // the message's argument, if any
};

struct AnimClip {
  float length = 0;  // seconds; a looping clip's pass. Defaults to the last key or event.
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // in ascending time, each in 0..length
};

struct AnimState {
  std::string name;
  bool loop = false;  // restart at the end, carrying the time left over
  AnimClip clip;
};

// The value of `curve` at `time` (before its first key: the first key; after its last: the
// last). Linear between keys unless `stepped`.
AnimKey sample(const AnimCurve& curve, bool stepped, float time);

template <>
struct FieldCodec<AnimState> {
  static bool read(AnimState& out, FieldReader& r);
  static void remap(AnimState&, const RefRemap&) {}  // paths are relative: nothing to remap
};

}  // namespace bw
