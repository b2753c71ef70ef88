/*
 * Asks the check whether anything differs, has the scene work out each item's look, paints the
 * changed areas or everything, and then records the result as shown.
 */
#include "frontend/picture_update.h"

namespace bw {

PictureUpdate::Drawn PictureUpdate::update(const DrawList& list, const PictureCheck::Screen& screen,
                                           const Viewport& viewport, bool new_scene, bool kept) {
  if (!check_.differs(list, screen)) return Drawn::nothing;
  if (new_scene) {
    scene_.enter_scene();
    check_.forget();
  }
  // The looks must be made first: changed_areas() compares them and shown() stores them.
  scene_.look(list, viewport);
  Drawn drawn = Drawn::whole;
  if (kept && check_.changed_areas(list, scene_.looks(), screen, view_box(viewport), areas_)) {
    for (const PixelBox& area : areas_) scene_.paint_area(list, viewport, area);
    drawn = Drawn::areas;
  } else {
    scene_.paint(list, viewport);
  }
  check_.shown(list, scene_.looks(), screen);
  return drawn;
}

}  // namespace bw
