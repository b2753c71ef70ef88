/*
 * Turns what a field reader yields into a flat list of answers and plays that list back through
 * the same reading calls. The recorder forwards a read to the reader it wraps and appends an entry
 * holding the value; the replayer moves a cursor along the list and gives a value out only when
 * the kind asked for matches the entry there. Playback therefore has to ask in the order of the
 * recording. Arrays and member sets are a header with a count, followed directly by their
 * contents.
 */
#include "platform/detail/scene_prototype.h"

#include <algorithm>

namespace bw {

using Kind = ScenePrototype::Answer::Kind;

ScenePrototype::Answer& AnswerRecorder::add(Kind kind) {
  ScenePrototype::Answer& a = answers_.emplace_back();
  a.kind = kind;
  return a;
}

void AnswerRecorder::add_floats(Kind kind, std::initializer_list<float> values) {
  std::copy(values.begin(), values.end(), add(kind).f);
}

bool AnswerRecorder::read(int32_t& out) {
  if (!inner_.read(out)) return false;
  add(Kind::integer).integer = out;
  return true;
}

bool AnswerRecorder::read(float& out) {
  if (!inner_.read(out)) return false;
  add(Kind::number).f[0] = out;
  return true;
}

bool AnswerRecorder::read(bool& out) {
  if (!inner_.read(out)) return false;
  add(Kind::boolean).integer = out;
  return true;
}

bool AnswerRecorder::read(std::string& out) {
  if (!inner_.read(out)) return false;
  add(Kind::text).text = out;
  return true;
}

bool AnswerRecorder::read(Vec2& out) {
  if (!inner_.read(out)) return false;
  add_floats(Kind::vec2, {out.x, out.y});
  return true;
}

bool AnswerRecorder::read(Vec3& out) {
  if (!inner_.read(out)) return false;
  add_floats(Kind::vec3, {out.x, out.y, out.z});
  return true;
}

bool AnswerRecorder::read(Color& out) {
  if (!inner_.read(out)) return false;
  add_floats(Kind::color, {out.r, out.g, out.b, out.a});
  return true;
}

// Objects are stored as their index in indices_, which lets replay put other objects in their
// place. Null is stored as -1. An object missing from indices_ also becomes -1, but clears
// complete_ to show that a reference was lost.
bool AnswerRecorder::read(Ref<SceneObject>& out) {
  if (!inner_.read(out)) return false;
  int32_t index = -1;
  if (SceneObject* o = out.get()) {
    auto it = indices_.find(o);
    if (it == indices_.end())
      complete_ = false;
    else
      index = it->second;
  }
  add(Kind::object).integer = index;
  return true;
}

bool AnswerRecorder::read_choice(int& out, std::span<const std::string_view> names) {
  if (!inner_.read_choice(out, names)) return false;
  add(Kind::choice).integer = out;
  return true;
}

bool AnswerRecorder::read_array(const std::function<bool(FieldReader&)>& each) {
  // Kept as a position, not a reference, because the nested reads append to the same list and may
  // move its entries. The integers 3 and 5 are recorded as a list entry with count 2, then 3, then
  // 5.
  const size_t header = answers_.size();
  add(Kind::list);
  const bool ok = inner_.read_array([&](FieldReader& element) {
    ++answers_[header].integer;
    AnswerRecorder recorder(element, answers_, indices_);
    const bool taken = each(recorder);
    // Nested recorders carry their own flag, so an object lost deeper down has to be passed up
    // here.
    complete_ = complete_ && recorder.complete_;
    return taken;
  });
  return ok;
}

bool AnswerRecorder::read_members(const std::function<bool(std::string_view, FieldReader&)>& each) {
  const size_t header = answers_.size();
  add(Kind::members);
  return inner_.read_members([&](std::string_view key, FieldReader& value) {
    ++answers_[header].integer;
    add(Kind::key).text = std::string(key);
    AnswerRecorder recorder(value, answers_, indices_);
    const bool taken = each(key, recorder);
    complete_ = complete_ && recorder.complete_;
    return taken;
  });
}

bool AnswerRecorder::read_asset(std::string& name, std::string_view kind) {
  if (!inner_.read_asset(name, kind)) return false;
  add(Kind::asset).text = name;
  return true;
}

// The cursor advances only on a match. At a different kind or the end of the list it stays put,
// fail is told, and the null result makes the callers leave their output untouched.
const ScenePrototype::Answer* AnswerReplayer::next(Kind kind) {
  if (at_ < prototype_.answers.size() && prototype_.answers[at_].kind == kind)
    return &prototype_.answers[at_++];
  fail("the recorded values do not fit the field");
  return nullptr;
}

bool AnswerReplayer::read(int32_t& out) {
  const auto* a = next(Kind::integer);
  if (a) out = a->integer;
  return a;
}

bool AnswerReplayer::read(float& out) {
  const auto* a = next(Kind::number);
  if (a) out = a->f[0];
  return a;
}

bool AnswerReplayer::read(bool& out) {
  const auto* a = next(Kind::boolean);
  if (a) out = a->integer != 0;
  return a;
}

bool AnswerReplayer::read(std::string& out) {
  const auto* a = next(Kind::text);
  if (a) out = a->text;
  return a;
}

bool AnswerReplayer::read(Vec2& out) {
  const auto* a = next(Kind::vec2);
  if (a) out = {a->f[0], a->f[1]};
  return a;
}

bool AnswerReplayer::read(Vec3& out) {
  const auto* a = next(Kind::vec3);
  if (a) out = {a->f[0], a->f[1], a->f[2]};
  return a;
}

bool AnswerReplayer::read(Color& out) {
  const auto* a = next(Kind::color);
  if (a) out = {a->f[0], a->f[1], a->f[2], a->f[3]};
  return a;
}

bool AnswerReplayer::read(Ref<SceneObject>& out) {
  const auto* a = next(Kind::object);
  if (!a) return false;
  // objects_ must hold an entry for each index used in the recording.
  out = a->integer < 0 ? nullptr : objects_[static_cast<size_t>(a->integer)]->ref();
  return true;
}

bool AnswerReplayer::read_choice(int& out, std::span<const std::string_view>) {
  const auto* a = next(Kind::choice);
  if (a) out = a->integer;
  return a;
}

bool AnswerReplayer::read_array(const std::function<bool(FieldReader&)>& each) {
  const auto* a = next(Kind::list);
  if (!a) return false;
  bool ok = true;
  // The callback comes before ok in the expression so that it still runs for the elements after a
  // failed one.
  for (int32_t i = 0; i < a->integer; ++i) ok = each(*this) && ok;
  return ok;
}

bool AnswerReplayer::read_members(const std::function<bool(std::string_view, FieldReader&)>& each) {
  const auto* a = next(Kind::members);
  if (!a) return false;
  bool ok = true;
  for (int32_t i = 0; i < a->integer; ++i) {
    const auto* key = next(Kind::key);
    if (!key) return false;
    ok = each(key->text, *this) && ok;
  }
  return ok;
}

bool AnswerReplayer::read_asset(std::string& name, std::string_view) {
  const auto* a = next(Kind::asset);
  if (a) name = a->text;
  return a;
}

}  // namespace bw
