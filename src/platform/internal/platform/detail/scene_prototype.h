// A scene file as it was built once: its objects, the file's components of each with their
// classes, and every field's value as the answers its reader gave the field's codec. Building
// the file again creates the objects and hands the answers back: no JSON, no name lookups.
// Internal to the scene loader.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/reflect.h"

namespace bw {

struct ScenePrototype {
  // One answer to a FieldReader call. Arrays and {...} give their count, then the answers of
  // their elements (a {...} each key before its value).
  struct Answer {
    enum class Kind : uint8_t {
      integer,
      number,
      boolean,
      text,
      vec2,
      vec3,
      color,
      object,
      choice,
      list,
      members,
      key,
      asset
    };
    Kind kind = Kind::integer;
    int32_t integer = 0;  // also a count, a choice, an object's index (-1: none)
    float f[4] = {};
    std::string text;
  };
  struct Object {
    std::string name;
    std::string tag;
    int32_t parent = -1;  // index in `objects`; parents come first
    bool is_template = false;
    bool active = true;
    Vec3 position, euler, scale;
  };
  struct Field {
    const FieldInfo* info;
    uint32_t first_answer;
  };
  // In construction order, so the components of each object are together, in file order.
  struct Component {
    uint32_t object;
    uint32_t slot;  // index among its object's components
    const ClassInfo* info;
    int8_t enabled = -1;  // -1: as the class has it
    uint32_t first_field = 0, field_count = 0;
  };

  std::vector<Object> objects;  // in build order
  std::vector<Component> components;
  std::vector<Field> fields;
  std::vector<Answer> answers;
  std::vector<uint32_t> scene_roots;
  std::vector<uint32_t> template_roots;  // in the order of their names
};

// Passes every read to `inner` and keeps the answers of the ones that succeed. Incomplete when
// an object answered is not among `indices` (not one the file built).
class AnswerRecorder final : public FieldReader {
 public:
  AnswerRecorder(FieldReader& inner, std::vector<ScenePrototype::Answer>& answers,
                 const std::unordered_map<const SceneObject*, int32_t>& indices)
      : inner_(inner), answers_(answers), indices_(indices) {}

  bool read(int32_t& out) override;
  bool read(float& out) override;
  bool read(bool& out) override;
  bool read(std::string& out) override;
  bool read(Vec2& out) override;
  bool read(Vec3& out) override;
  bool read(Color& out) override;
  bool read(Ref<SceneObject>& out) override;
  bool read_choice(int& out, std::span<const std::string_view> names) override;
  bool read_array(const std::function<bool(FieldReader&)>& each) override;
  bool read_members(const std::function<bool(std::string_view, FieldReader&)>& each) override;
  bool read_asset(std::string& name, std::string_view kind) override;
  void fail(std::string_view message) override { inner_.fail(message); }
  bool complete() const { return complete_; }

 private:
  ScenePrototype::Answer& add(ScenePrototype::Answer::Kind kind);
  // At most four values, as Answer::f holds.
  void add_floats(ScenePrototype::Answer::Kind kind, std::initializer_list<float> values);
  FieldReader& inner_;
  std::vector<ScenePrototype::Answer>& answers_;
  const std::unordered_map<const SceneObject*, int32_t>& indices_;
  bool complete_ = true;
};

// Answers a field's reads from the answers recorded for it; objects by their index among the
// objects built from the prototype.
class AnswerReplayer final : public FieldReader {
 public:
  AnswerReplayer(const ScenePrototype& prototype, std::span<SceneObject* const> objects,
                 std::vector<std::string>& failures)
      : prototype_(prototype), objects_(objects), failures_(failures) {}

  void seek(uint32_t answer) { at_ = answer; }

  bool read(int32_t& out) override;
  bool read(float& out) override;
  bool read(bool& out) override;
  bool read(std::string& out) override;
  bool read(Vec2& out) override;
  bool read(Vec3& out) override;
  bool read(Color& out) override;
  bool read(Ref<SceneObject>& out) override;
  bool read_choice(int& out, std::span<const std::string_view> names) override;
  bool read_array(const std::function<bool(FieldReader&)>& each) override;
  bool read_members(const std::function<bool(std::string_view, FieldReader&)>& each) override;
  bool read_asset(std::string& name, std::string_view kind) override;
  void fail(std::string_view message) override { failures_.emplace_back(message); }

 private:
  // The next answer, when it is of `kind`; otherwise a failure.
  const ScenePrototype::Answer* next(ScenePrototype::Answer::Kind kind);
  const ScenePrototype& prototype_;
  std::span<SceneObject* const> objects_;
  std::vector<std::string>& failures_;
  uint32_t at_ = 0;
};

}  // namespace bw
