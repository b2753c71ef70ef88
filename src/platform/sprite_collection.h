// A sprite chosen by id from a collection of named sprites; the sprite renderer on the same
// object shows it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/asset.h"
#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

class SpriteCollection : public Component {
 public:
  BW_CLASS(SpriteCollection, Component);
  std::vector<Sprite> sprites;  // the collection; an id is an index into it
  int spriteId = 0;             // the sprite shown

  static void bind(Binder<SpriteCollection>& b);

  // The id of the sprite with this asset name, or -1 when the collection has none.
  int sprite_id_by_name(std::string_view name) const;
  // Shows sprite `id`; an id outside the collection is refused with an error line.
  void set_sprite(int id);
  // The sprite shown, or the null sprite when `spriteId` is outside the collection.
  Sprite current() const;

  void on_enable() override;

 private:
  void show() const;
};

void register_sprite_collection_classes(Registry& registry);

}  // namespace bw
