/*
 * Parses animator states from scene data and samples their curves at a given time.
 * FieldCodec<AnimState>::read descends through clip, tracks, curves and events, and a reader that
 * returns false stops the ones above it. The keys of an object may come in any order, so checks
 * that span several of them wait until the whole object is read. They leave each curve with at
 * least one key and ascending times, which sample depends on.
 */
#include "platform/animator_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/reflect.h"

namespace bw {

namespace {

struct PropertyName {
  std::string_view name;
  AnimProperty property;
};
// The names scene data uses for curves. A property without an entry here is refused by read_track
// as an unknown key.
constexpr std::array<PropertyName, 10> kProperties{{
    {"position", AnimProperty::position},
    {"rotation", AnimProperty::rotation},
    {"scale", AnimProperty::scale},
    {"active", AnimProperty::active},
    {"sprite", AnimProperty::sprite},
    {"color", AnimProperty::color},
    {"imageSprite", AnimProperty::imageSprite},
    {"imageColor", AnimProperty::imageColor},
    {"fillAmount", AnimProperty::fillAmount},
    {"enabled", AnimProperty::enabled},
}};

bool read_time(float& out, FieldReader& r) {
  if (!r.read(out)) return false;
  if (!std::isfinite(out) || out < 0) {
    r.fail("a time must be a number of seconds from 0 up");
    return false;
  }
  return true;
}

// Sprites go to key.sprite, everything else to key.value, whose unused slots keep the zeros of a
// fresh AnimKey.
bool read_value(AnimProperty p, AnimKey& key, FieldReader& r) {
  switch (p) {
    case AnimProperty::position:
    case AnimProperty::rotation:
    case AnimProperty::scale: {
      Vec3 v;
      if (!r.read(v)) return false;
      key.value = {v.x, v.y, v.z, 0};
      return true;
    }
    case AnimProperty::active:
    case AnimProperty::enabled: {
      bool b = false;
      if (!r.read(b)) return false;
      key.value[0] = b ? 1.f : 0.f;
      return true;
    }
    case AnimProperty::sprite:
    case AnimProperty::imageSprite: {
      std::string name;
      if (!r.read_asset(name, "sprite")) return false;
      key.sprite = Sprite::named(name);
      return true;
    }
    case AnimProperty::color:
    case AnimProperty::imageColor: {
      Color c;
      if (!r.read(c)) return false;
      key.value = {c.r, c.g, c.b, c.a};
      return true;
    }
    case AnimProperty::fillAmount:
      return r.read(key.value[0]);
  }
  return false;
}

// Keys are [time, value] pairs.
bool read_curve(AnimCurve& curve, FieldReader& r) {
  // The property must already be set, because it decides how each value is read. index counts the
  // elements: a third one fails in the switch, while a short pair such as [0.5] ends with index 1
  // and fails after it.
  bool ok = r.read_array([&](FieldReader& pair) {
    AnimKey key;
    int index = 0;
    bool pair_ok = pair.read_array([&](FieldReader& e) {
      switch (index++) {
        case 0:
          return read_time(key.time, e);
        case 1:
          return read_value(curve.property, key, e);
        default:
          e.fail("a key is [time, value]");
          return false;
      }
    });
    if (pair_ok && index != 2) {
      pair.fail("a key is [time, value]");
      pair_ok = false;
    }
    if (pair_ok) curve.keys.push_back(key);
    return pair_ok;
  });
  if (!ok) return false;
  if (curve.keys.empty()) {
    r.fail("a curve needs at least one key");
    return false;
  }
  // Equal times pass. Two keys at 1.0 make a jump: sample switches to the later one at 1.0.
  if (!std::is_sorted(curve.keys.begin(), curve.keys.end(),
                      [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; })) {
    r.fail("keys must be in ascending time");
    return false;
  }
  return true;
}

bool read_track(AnimTrack& track, FieldReader& r) {
  bool ok = r.read_members([&](std::string_view key, FieldReader& v) {
    if (key == "path") return v.read(track.path);
    if (key == "stepped") return v.read(track.stepped);
    if (key == "component") {
      std::string name;
      if (!v.read(name)) return false;
      track.component = Registry::global().find(name);
      if (!track.component) v.fail("unknown component type " + in_quotes(name));
      return track.component != nullptr;
    }
    for (const auto& p : kProperties) {
      if (key != p.name) continue;
      AnimCurve curve;
      curve.property = p.property;
      if (!read_curve(curve, v)) return false;
      track.curves.push_back(std::move(curve));
      return true;
    }
    v.fail("unknown key " + in_quotes(key) +
           " (a track has path, stepped, component and property curves)");
    return false;
  });
  if (!ok) return false;
  // Checked only now because 'component' may be written after 'enabled'.
  bool has_enabled = std::any_of(track.curves.begin(), track.curves.end(), [](const AnimCurve& c) {
    return c.property == AnimProperty::enabled;
  });
  if (has_enabled && !track.component) {
    r.fail("an 'enabled' curve needs the track's 'component'");
    return false;
  }
  return true;
}

bool read_event(AnimEvent& event, FieldReader& r) {
  bool ok = r.read_members([&](std::string_view key, FieldReader& v) {
    if (key == "time") return read_time(event.time, v);
    if (key == "call") return v.read(event.call);
    if (key == "int") {
      int32_t n = 0;
      if (!v.read(n)) return false;
      // Without 'int' the event's integer stays empty, which is not the same as an argument of 0.
      event.integer = n;
      return true;
    }
    v.fail("unknown key " + in_quotes(key) + " (an event has time, call and int)");
    return false;
  });
  if (ok && event.call.empty()) {
    r.fail("an event needs a 'call'");
    return false;
  }
  return ok;
}

template <class T>
bool read_list(std::vector<T>& out, FieldReader& r, bool (*read_one)(T&, FieldReader&)) {
  return r.read_array([&](FieldReader& e) {
    T value;
    if (!read_one(value, e)) return false;
    out.push_back(std::move(value));
    return true;
  });
}

bool read_clip(AnimClip& clip, FieldReader& r) {
  bool has_length = false;
  bool ok = r.read_members([&](std::string_view key, FieldReader& v) {
    if (key == "length") return has_length = read_time(clip.length, v);
    if (key == "tracks") return read_list(clip.tracks, v, &read_track);
    if (key == "events") return read_list(clip.events, v, &read_event);
    v.fail("unknown key " + in_quotes(key) + " (a clip has length, tracks and events)");
    return false;
  });
  if (!ok) return false;
  // back() is valid and the curve's latest time because read_curve refuses empty or unsorted keys.
  // With keys up to 1.5 and an event at 2, last is 2: a missing length becomes 2, a given 1.8 is
  // refused.
  float last = 0;
  for (const auto& t : clip.tracks)
    for (const auto& c : t.curves) last = std::max(last, c.keys.back().time);
  for (const auto& e : clip.events) last = std::max(last, e.time);
  if (!has_length) {
    clip.length = last;
  } else if (last > clip.length) {
    r.fail("a key or event lies after the clip's length");
    return false;
  }
  // Events may be written in any order; a stable sort keeps those that share a time in their
  // written order.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return true;
}

}  // namespace

// Flags and sprites have no value in between: blending a flag from 0 to 1 would give 0.5.
bool always_stepped(AnimProperty p) {
  return p == AnimProperty::active || p == AnimProperty::enabled || p == AnimProperty::sprite ||
         p == AnimProperty::imageSprite;
}

// Needs at least one key. A held result is the stored key with its own time; only a blended one
// carries the requested time.
AnimKey sample(const AnimCurve& curve, bool stepped, float time) {
  const auto& keys = curve.keys;
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const AnimKey& k) { return t < k.time; });
  if (after == keys.begin()) return keys.front();
  if (after == keys.end()) return keys.back();
  const AnimKey& a = *(after - 1);
  if (stepped || always_stepped(curve.property)) return a;
  const AnimKey& b = *after;
  // upper_bound found the first key strictly later than time, so a.time <= time < b.time and the
  // divisor is above 0. Keys at 0 and 2 with values 10 and 20, sampled at 0.5, give f = 0.25 and
  // 12.5.
  float f = (time - a.time) / (b.time - a.time);
  AnimKey out = a;
  out.time = time;
  // Each slot blends on its own, so angles do not take the short way round: halfway from 350 to 10
  // is 180.
  for (size_t i = 0; i < out.value.size(); ++i)
    out.value[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
  return out;
}

bool FieldCodec<AnimState>::read(AnimState& out, FieldReader& r) {
  // Filled locally so that `out` is untouched when reading fails.
  AnimState state;
  bool ok = r.read_members([&](std::string_view key, FieldReader& v) {
    if (key == "name") return v.read(state.name);
    if (key == "loop") return v.read(state.loop);
    if (key == "clip") return read_clip(state.clip, v);
    v.fail("unknown key " + in_quotes(key) + " (a state has name, loop and clip)");
    return false;
  });
  if (!ok) return false;
  if (state.name.empty()) {
    r.fail("a state needs a 'name'");
    return false;
  }
  // A looping pass of zero seconds would end without using up any time. A state without a 'clip'
  // has length 0 as well, so it may exist but not loop.
  if (state.loop && state.clip.length <= 0) {
    r.fail("state " + in_quotes(state.name) + " loops but its clip has no length");
    return false;
  }
  out = std::move(state);
  return true;
}

}  // namespace bw
