/*
 * Holds a list of sprites and an index into it, and copies the indexed sprite into the object's
 * SpriteRenderer, if it has one. Enabling the component or setting a valid id does the copy;
 * assigning `spriteId` directly does not by itself.
 */
#include "platform/sprite_collection.h"

#include <string>

#include "platform/log.h"
#include "platform/render.h"

namespace bw {

void SpriteCollection::bind(Binder<SpriteCollection>& b) {
  b.field("sprites", &SpriteCollection::sprites).field("spriteId", &SpriteCollection::spriteId);
}

int SpriteCollection::sprite_id_by_name(std::string_view name) const {
  // Null entries are skipped but keep their index; of duplicate names the first wins.
  for (size_t i = 0; i < sprites.size(); ++i)
    if (sprites[i] && sprites[i].name() == name) return static_cast<int>(i);
  return -1;
}

Sprite SpriteCollection::current() const {
  // `spriteId` is a public, bound field, so it can bypass the range check in set_sprite.
  return spriteId >= 0 && static_cast<size_t>(spriteId) < sprites.size() ? sprites[spriteId]
                                                                         : Sprite();
}

void SpriteCollection::set_sprite(int id) {
  if (id < 0 || static_cast<size_t>(id) >= sprites.size()) {
    Log::error("'" + object().name() + "' / SpriteCollection has no sprite " + std::to_string(id) +
               " (it holds " + std::to_string(sprites.size()) + ")");
    return;
  }
  spriteId = id;
  show();
}

void SpriteCollection::on_enable() { show(); }

void SpriteCollection::show() const {
  if (auto* r = object().get_component<SpriteRenderer>()) r->sprite = current();
}

void register_sprite_collection_classes(Registry& registry) { registry.add<SpriteCollection>(); }

}  // namespace bw
