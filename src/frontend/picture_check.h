// Whether a window's next picture is the one already on screen: a window at rest then draws
// and presents nothing. Only the game's own picture is compared; a full-screen ad or the
// parental gate over it is always drawn (their timers and answers change without the game).
#pragma once

#include <string>
#include <vector>

#include "frontend/letterbox.h"
#include "platform/detail/draw_list.h"

namespace bw {

class PictureCheck {
 public:
  // True when the picture of `list` in `layout`, on a target of `width` x `height`, differs
  // from the last one this returned true for, or `overlay` (an ad or the gate) shows now or
  // showed then; it is then remembered as on screen.
  bool changed(const DrawList& list, const WindowLayout& layout, int width, int height,
               bool overlay);
  // The window lost its picture (shown again, resized): the next one is drawn.
  void forget() { valid_ = false; }

 private:
  bool same(const DrawList& list, const WindowLayout& layout, int width, int height) const;
  void remember(const DrawList& list, const WindowLayout& layout, int width, int height);

  bool valid_ = false;  // false: nothing remembered, or an overlay was on screen
  DrawList list_;       // its items' text pointers are not read: the texts are in texts_
  std::vector<std::string> texts_;
  WindowLayout layout_;
  int width_ = 0, height_ = 0;
};

}  // namespace bw
