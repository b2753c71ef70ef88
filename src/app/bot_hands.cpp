#include "app/bot_hands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace bw {
namespace {

std::string point(Vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3f %.3f", p.x, p.y);
  return text;
}

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool inside(Vec2 p, const Seen& s) {
  return std::fabs(p.x - s.at.x) <= s.half.x && std::fabs(p.y - s.at.y) <= s.half.y;
}

struct Option {
  double weight;
  std::function<Action()> act;
};

// The arrow that leads on, and the picture of the guiding hand.
constexpr const char* kArrow = "button_next";
constexpr const char* kHand = "hand";
constexpr const char* kBubble = "bubble";

}  // namespace

std::string Hands::memory_key(const std::string& scene, const Target& t) const {
  return scene + "|" + t.key + "|" + t.picture;
}

// Somewhere on the picture, mostly near its middle, as a child's finger lands.
Vec2 Hands::point_on(const Target& t) {
  const float spread = random_.value() < 0.7f ? 0.35f : 0.8f;
  return {t.at.x + random_.range(-spread, spread) * t.half.x,
          t.at.y + random_.range(-spread, spread) * t.half.y};
}

// The pause before the next action: often none or a few frames (taps during slides and
// fades), sometimes a moment.
std::string Hands::gap() {
  const float r = random_.value();
  if (r < 0.15f) return "";
  if (r < 0.7f) return "frames " + std::to_string(random_.range(1, 20)) + "\n";
  char text[32];
  std::snprintf(text, sizeof text, "wait %.2f\n", random_.range(0.3f, 1.5f));
  return text;
}

Action Hands::tap(const Target& t) {
  std::string lines = "press " + point(point_on(t)) + "\n";
  if (int hold = random_.range(0, 9)) lines += "frames " + std::to_string(hold) + "\n";
  return {lines + "release\n" + gap(), t.key};
}

Action Hands::double_tap(const Target& t) {
  const std::string first = point(point_on(t));
  const std::string second = point(point_on(t));
  return {"press " + first + "\nrelease\nframes " + std::to_string(random_.range(1, 5)) +
              "\npress " + second + "\nrelease\n" + gap(),
          t.key};
}

Action Hands::long_hold(const Target& t) {
  char wait[32];
  std::snprintf(wait, sizeof wait, "wait %.2f\n", random_.range(1.0f, 3.0f));
  return {"press " + point(point_on(t)) + "\n" + wait + "release\n" + gap(), t.key};
}

Action Hands::two_fingers(const Target& a, const Target& b) {
  return {"touch-begin 0 " + point(point_on(a)) + "\ntouch-begin 1 " + point(point_on(b)) +
              "\nframes " + std::to_string(random_.range(1, 30)) + "\ntouch-end " +
              (random_.value() < 0.5f ? "1\ntouch-end 0\n" : "0\ntouch-end 1\n") + gap(),
          a.key};
}

Action Hands::idle() {
  char text[32];
  std::snprintf(text, sizeof text, "wait %.2f\n", random_.range(2.0f, 6.0f));
  return {text, ""};
}

Action Hands::tap_anywhere(const View& view) {
  const Vec2 p{random_.range(view.low.x, view.high.x), random_.range(view.low.y, view.high.y)};
  return {"press " + point(p) + "\nrelease\n" + gap(), ""};
}

// Press, then move halfway in a few frames; the rest waits for the next look, which sees
// whether the picture came along and where the destination has gone meanwhile.
Action Hands::start_drag(const Target& from, Vec2 drop, const std::string& to) {
  const Vec2 start = point_on(from);
  const Vec2 hold = start + (drop - start) * 0.5f;
  drag_ = Drag{from.key, from.picture, to, drop, hold};
  std::string lines = "press " + point(start) + "\nframes 1\n";
  const int steps = random_.range(2, 10);
  for (int i = 1; i <= steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(steps);
    lines += "move " + point(start + (hold - start) * k) + "\nframes 1\n";
  }
  return {lines, from.key};
}

Action Hands::finish_drag(const View& view, const std::string& scene) {
  const Drag d = *drag_;
  drag_.reset();
  const bool followed = std::any_of(view.seen.begin(), view.seen.end(), [&](const Seen& s) {
    return s.picture == d.picture && distance(s.at, d.hold) < 0.25f + std::max(s.half.x, s.half.y);
  });
  const std::string key = scene + "|" + d.from;
  if (followed) {
    movable_.insert(key);
    unmoved_.erase(key);
  } else {
    ++unmoved_[key];
  }
  Vec2 drop = d.drop;
  if (const Target* to = d.to.empty() ? nullptr : view.find(d.to)) drop = to->at;  // it moves
  std::string lines;
  const int steps = random_.range(1, 8);
  for (int i = 1; i < steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(steps);
    lines += "move " + point(d.hold + (drop - d.hold) * k) + "\nframes 1\n";
  }
  // Mostly let go in the very frame the good arrives; sometimes hold it there a little.
  lines += "move " + point(drop) + "\n";
  if (random_.value() < 0.3f) lines += "frames " + std::to_string(random_.range(1, 12)) + "\n";
  return {lines + "release\n" + gap(), ""};
}

double Hands::tap_weight(const std::string& scene, const Target& t) const {
  const std::string key = memory_key(scene, t);
  auto it = dull_.find(key);
  const int dull = it == dull_.end() ? 0 : std::min(it->second, 6);
  return (effective_.count(key) ? 1.0 : 6.0) / static_cast<double>(1 << dull);
}

bool Hands::purposeful(const View& view, const std::string& scene, Action& out) {
  std::vector<Option> options;
  const auto& targets = view.targets;
  auto movable = [&](const Target& t) { return movable_.count(scene + "|" + t.key) > 0; };
  // What did not follow a drag is tried again less and less, never not at all: the press may
  // have missed it.
  auto unmoved = [&](const Target& t) {
    auto it = unmoved_.find(scene + "|" + t.key);
    return it == unmoved_.end() ? 0 : std::min(it->second, 8);
  };
  for (const Target& t : targets) {
    if (t.picture == kArrow) options.push_back({30, [this, &t] { return tap(t); }});
    if (t.button || t.picture.empty()) continue;
    const double chance = 1.0 / static_cast<double>(1 << unmoved(t));
    // The same picture somewhere else: a bubble asking for it, or its place.
    for (const Seen& s : view.seen) {
      if (s.picture != t.picture || s.target() == t.key ||
          distance(s.at, t.at) < std::max(0.3f, std::max(t.half.x, t.half.y)))
        continue;
      const Seen* bubble = nullptr;
      for (const Seen& b : view.seen)
        if (b.picture == kBubble && inside(s.at, b)) bubble = &b;
      Vec2 drop = s.at;
      std::string to = s.target() != t.key ? s.target() : std::string();
      if (bubble) {
        // Bring it to whoever the bubble belongs to: the nearest thing below it.
        const Target* owner = nullptr;
        for (const Target& o : targets)
          if (o.key != t.key && !o.button && o.at.y < bubble->at.y &&
              std::fabs(o.at.x - bubble->at.x) < bubble->half.x + 1 &&
              (!owner || distance(o.at, bubble->at) < distance(owner->at, bubble->at)))
            owner = &o;
        if (owner) {
          drop = owner->at;
          to = owner->key;
        }
      }
      options.push_back({(bubble ? 40.0 : 15.0) * chance,
                         [this, &t, drop, to] { return start_drag(t, drop, to); }});
    }
  }
  // The guiding hand: what it points at, or the nearest thing to it. A hand on the move
  // shows a drag: from what it was near to what it is near now.
  auto nearest = [&](Vec2 p) {
    const Target* near = nullptr;
    for (const Target& t : targets)
      if (!near || distance(t.at, p) < distance(near->at, p)) near = &t;
    return near && distance(near->at, p) < 3.5f ? near : nullptr;
  };
  std::vector<Vec2> hands;
  for (const Seen& h : view.seen) {
    if (h.picture != kHand) continue;
    hands.push_back(h.at);
    const Target* near = h.target().empty() ? nearest(h.at) : view.find(h.target());
    if (near) options.push_back({30, [this, near] { return tap(*near); }});
    for (Vec2 before : hands_)
      if (distance(before, h.at) > 1) {
        const Target* from = nearest(before);
        const Target* to = nearest(h.at);
        if (from && to && from != to && !from->button)
          options.push_back({30, [this, from, to] { return start_drag(*from, to->at, to->key); }});
      }
  }
  hands_ = std::move(hands);
  // Something that may move onto something that may not.
  std::vector<const Target*> things, places;
  for (const Target& t : targets) {
    if (t.button) continue;
    things.push_back(&t);
    if (!movable(t)) places.push_back(&t);
  }
  for (const Target* from : things)
    for (const Target* to : places)
      if (to != from)
        options.push_back({25.0 / static_cast<double>(things.size() * places.size()) /
                               static_cast<double>(1 << unmoved(*from)),
                           [this, from, to] { return start_drag(*from, to->at, to->key); }});
  // Whatever it has not tried yet, or has not seen do anything.
  for (const Target& t : targets)
    options.push_back({tap_weight(scene, t), [this, &t] { return tap(t); }});
  double total = 0;
  for (const Option& o : options) total += o.weight;
  if (total <= 0) return false;
  double pick = random_.value() * total;
  for (const Option& o : options) {
    pick -= o.weight;
    if (pick <= 0) {
      out = o.act();
      return true;
    }
  }
  out = options.back().act();
  return true;
}

Action Hands::choose(const View& view, const std::string& scene) {
  Action a;
  if (random_.value() < 0.8f && purposeful(view, scene, a)) return a;
  const auto& targets = view.targets;
  auto any = [&]() -> const Target& { return targets[random_.range(0, int(targets.size()))]; };
  const float r = random_.value();
  if (targets.empty() || r < 0.2f) return r < 0.1f ? idle() : tap_anywhere(view);
  if (r < 0.4f) return double_tap(any());
  if (r < 0.55f) return long_hold(any());
  if (r < 0.7f) return two_fingers(any(), any());
  if (r < 0.85f) {
    const Target& from = any();
    return start_drag(
        from, {random_.range(view.low.x, view.high.x), random_.range(view.low.y, view.high.y)}, "");
  }
  return tap(any());
}

Action Hands::next(const View& view, const std::string& scene, bool changed) {
  if (!last_key_.empty()) {
    if (changed)
      effective_.insert(last_key_);
    else
      ++dull_[last_key_];
  }
  last_key_.clear();
  Action a = drag_ ? finish_drag(view, scene) : choose(view, scene);
  if (const Target* t = a.aim.empty() ? nullptr : view.find(a.aim))
    last_key_ = memory_key(scene, *t);
  return a;
}

}  // namespace bw
