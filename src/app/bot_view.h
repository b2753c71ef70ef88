// What the bot sees of the game: the pictures in the camera's view (the draw list) that no
// pressable collider in front covers and, for each, what a press at its centre would reach (a
// collider's object, a UI button). Nothing else of the scene.
#pragma once

#include <string>
#include <vector>

#include "platform/detail/draw_list.h"
#include "platform/math.h"

namespace bw {

class Engine;

struct Seen {
  std::string picture;  // the sprite's name; empty for a plain rectangle
  Vec2 at;              // centre, world units of the main camera (as input scripts use)
  Vec2 half;            // half extent, world units
  std::string reach;    // path of the object whose collider a press here reaches, or empty
  std::string button;   // path of the UI button a press here clicks, or empty
  // What a press here does something to: the button, else the collider's object.
  const std::string& target() const { return button.empty() ? reach : button; }
};

// Something to press: the front-most picture through which a press reaches it.
struct Target {
  std::string key;  // the object's path
  std::string picture;
  Vec2 at, half;
  bool button = false;
};

struct View {
  DrawList list;           // kept for its storage
  std::vector<Seen> seen;  // front to back
  std::vector<Target> targets;
  Vec2 low, high;  // the screen's corners in world units
  const Target* find(const std::string& key) const;
};

// Rebuilds `view` from this frame's picture; reuses its storage.
void look(Engine& engine, View& view);

}  // namespace bw
