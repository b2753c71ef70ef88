/*
 * Keeps one table of shared info per asset kind and hands out handles that point into it. A name
 * gets its entry on first use, whether by a handle or by a manifest value, so sizes and lengths
 * may be set before or after handles are made and all handles of that name see them.
 */
#include "platform/asset.h"

#include <map>
#include <memory>

namespace bw {
namespace {

template <class Info>
Info* intern(std::string_view name) {
  // Node-stable storage: interned pointers stay valid for the life of the process.
  static std::map<std::string, std::unique_ptr<Info>, std::less<>> table;
  auto it = table.find(name);
  if (it == table.end()) {
    auto info = std::make_unique<Info>();
    info->name = std::string(name);
    it = table.emplace(info->name, std::move(info)).first;
  }
  return it->second.get();
}

// name() returns a reference, so null handles need a string that outlives the call.
const std::string& empty_name() {
  static const std::string empty;
  return empty;
}

}  // namespace

Sprite Sprite::named(std::string_view name) {
  Sprite s;
  if (!name.empty()) s.info_ = intern<SpriteInfo>(name);
  return s;
}

const std::string& Sprite::name() const { return info_ ? info_->name : empty_name(); }

AudioClip AudioClip::named(std::string_view name) {
  AudioClip c;
  if (!name.empty()) c.info_ = intern<ClipInfo>(name);
  return c;
}

const std::string& AudioClip::name() const { return info_ ? info_->name : empty_name(); }

void set_sprite_size(std::string_view name, Vec2 size) { intern<SpriteInfo>(name)->size = size; }
void set_clip_length(std::string_view name, double seconds) {
  intern<ClipInfo>(name)->length = seconds;
}

}  // namespace bw
