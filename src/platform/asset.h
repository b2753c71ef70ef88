// Assets by name: sprites and audio clips are interned once, then passed by value cheaply.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"

namespace bw {

struct SpriteInfo {
  std::string name;
  Vec2 size{1, 1};  // world units, from the sprite manifest when it gives one
};

struct ClipInfo {
  std::string name;
  double length = 1.0;  // seconds, from the sound manifest when it gives one
};

// A sprite by asset name. The null sprite shows nothing.
class Sprite {
 public:
  Sprite() = default;
  static Sprite named(std::string_view name);  // empty name: the null sprite
  const std::string& name() const;
  const SpriteInfo* info() const { return info_; }
  explicit operator bool() const { return info_ != nullptr; }
  friend bool operator==(Sprite a, Sprite b) { return a.info_ == b.info_; }

 private:
  const SpriteInfo* info_ = nullptr;
};

// An audio clip by asset name.
class AudioClip {
 public:
  AudioClip() = default;
  static AudioClip named(std::string_view name);
  const std::string& name() const;
  double length() const { return info_ ? info_->length : 0; }
  const ClipInfo* info() const { return info_; }
  explicit operator bool() const { return info_ != nullptr; }
  friend bool operator==(AudioClip a, AudioClip b) { return a.info_ == b.info_; }

 private:
  const ClipInfo* info_ = nullptr;
};

// Manifest values (sizes, lengths) for interned assets; the loaders of the asset folders call
// these.
void set_sprite_size(std::string_view name, Vec2 size);
void set_clip_length(std::string_view name, double seconds);

}  // namespace bw
