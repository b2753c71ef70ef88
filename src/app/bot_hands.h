// The bot's hands: what a young child does next with what it sees. Mostly purposeful (bring
// the good that a bubble shows, tap what the hand points at, press the arrow, try what it has
// not tried), sometimes random (a tap anywhere, double taps, long holds, two fingers, idling).
// Every choice and every timing is drawn from the seed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bot_view.h"
#include "platform/random.h"

namespace bw {

// One thing to do: input script lines (docs/cli.md), and the object a press aims at.
struct Action {
  std::string lines;
  std::string aim;  // the target's key, or empty
};

class Hands {
 public:
  explicit Hands(uint64_t seed) : random_(seed) {}

  // The next action in `scene`. `changed` tells whether the scene or the store changed since
  // the previous action began.
  Action next(const View& view, const std::string& scene, bool changed);

 private:
  struct Drag {
    std::string from;  // the dragged target's key and picture
    std::string picture;
    std::string to;  // the key of what it is brought to, or empty: the point `drop`
    Vec2 drop, hold;
  };

  Action choose(const View& view, const std::string& scene);
  Action finish_drag(const View& view, const std::string& scene);
  Action start_drag(const Target& from, Vec2 drop, const std::string& to);
  Action tap(const Target& t);
  Action double_tap(const Target& t);
  Action long_hold(const Target& t);
  Action two_fingers(const Target& a, const Target& b);
  Action idle();
  Action tap_anywhere(const View& view);
  // Weighted purposeful choices; false when there is nothing purposeful to do.
  bool purposeful(const View& view, const std::string& scene, Action& out);
  double tap_weight(const std::string& scene, const Target& t) const;
  Vec2 point_on(const Target& t);
  std::string memory_key(const std::string& scene, const Target& t) const;
  std::string gap();

  Random random_;
  std::optional<Drag> drag_;            // a drag held halfway, finished at the next look
  std::string last_key_;                // what the last action aimed at (memory key)
  std::map<std::string, int> dull_;     // presses that changed nothing
  std::set<std::string> effective_;     // presses that changed the scene or the store
  std::map<std::string, int> unmoved_;  // drags that an object did not follow, since it last did
  std::set<std::string> movable_;       // objects that followed a drag
  std::vector<Vec2> hands_;             // where guiding hands were at the last look
};

}  // namespace bw
