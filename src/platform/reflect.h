// The registry of component classes: their scene-data fields and their operations by name.
// Scene files, UI bindings, messages, animation events, named calls and sequences started by
// name all go through it. Classes are registered explicitly at start-up.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/object.h"
#include "platform/sequence.h"

namespace bw {

// Reads one scene-data value. The scene loader implements it; each read reports its own error
// (naming file, object, component and field) and returns false when the value does not fit.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual bool read(int32_t& out) = 0;
  virtual bool read(float& out) = 0;
  virtual bool read(bool& out) = 0;
  virtual bool read(std::string& out) = 0;
  virtual bool read(Vec2& out) = 0;
  virtual bool read(Vec3& out) = 0;
  virtual bool read(Color& out) = 0;
  virtual bool read(Ref<SceneObject>& out) = 0;  // by path or id; null allowed
  // A choice among names (enumerations), or its index.
  virtual bool read_choice(int& out, std::span<const std::string_view> names) = 0;
  virtual bool read_array(const std::function<bool(FieldReader& element)>& each) = 0;
  // A {...} value: `each` sees every key in file order and says whether it took it.
  virtual bool read_members(
      const std::function<bool(std::string_view key, FieldReader& value)>& each) = 0;
  // Asset names (sprites, clips); `kind` names the asset kind in messages.
  virtual bool read_asset(std::string& name, std::string_view kind) = 0;
  virtual void fail(std::string_view message) = 0;
};

// Maps objects of a copied template to the copy's objects, so references inside the copy
// point to the copy's own objects.
class RefRemap {
 public:
  virtual ~RefRemap() = default;
  virtual Ref<SceneObject> object(Ref<SceneObject> original) const = 0;
  virtual Ref<Component> component(Ref<Component> original) const = 0;
};

// How a field type is read from scene data and remapped in copies. Specialise for new types.
template <class T, class = void>
struct FieldCodec;

// Arguments of operations called by name.
struct OpArg {
  enum class Kind { none, integer, text, object, image } kind = Kind::none;
  int32_t integer = 0;
  std::string_view text;
  Ref<SceneObject> object;
  Ref<Component> image;
};

// A message that a component's scene data makes it send: to `target`, by name, with an argument
// of the given kind. `name` views the component's own field.
struct SentMessage {
  const SceneObject* target = nullptr;
  std::string_view name;
  OpArg::Kind arg = OpArg::Kind::none;
};

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, FieldReader&)> read;
  std::function<void(Component&, const RefRemap&)> remap;
  std::function<void(Component& to, const Component& from)> copy;  // copies of objects
};

struct OpInfo {
  std::string name;
  OpArg::Kind arg = OpArg::Kind::none;
  bool is_sequence = false;
  std::function<void(Component&, const OpArg&)> call;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  bool has_update = false;

  const FieldInfo* field(std::string_view n) const;
  // Operations of this name; an argument kind of `none` matches the first of that name.
  const OpInfo* op(std::string_view n, OpArg::Kind arg) const;
  const OpInfo* op(std::string_view n) const;
};

// Declares, inside a component class, its scene-data name (the class's own identifier) and its
// bound base: the base whose fields and operations it has too (Component when none), bound
// before its own. A bound base other than Component declares its own in turn.
#define BW_CLASS(Name, ...)                             \
  static constexpr std::string_view class_name = #Name; \
  using bound_self = Name;                              \
  using bound_base = __VA_ARGS__

// Lists fields and operations of one class; used by the class's static `bind`.
template <class T>
class Binder {
 public:
  explicit Binder(ClassInfo& info) : info_(info) {}

  template <class B, class M>
  Binder& field(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    info_.fields.push_back({std::move(name),
                            [member](Component& c, FieldReader& r) {
                              return FieldCodec<M>::read(static_cast<T&>(c).*member, r);
                            },
                            [member](Component& c, const RefRemap& m) {
                              FieldCodec<M>::remap(static_cast<T&>(c).*member, m);
                            },
                            [member](Component& to, const Component& from) {
                              static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
                            }});
    return *this;
  }

  template <class B>
  Binder& op(std::string name, void (B::*fn)()) {
    return add(std::move(name), OpArg::Kind::none, false,
               [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class B>
  Binder& op(std::string name, void (B::*fn)(int)) {
    return add(std::move(name), OpArg::Kind::integer, false,
               [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.integer); });
  }
  template <class B>
  Binder& op(std::string name, void (B::*fn)(std::string_view)) {
    return add(std::move(name), OpArg::Kind::text, false,
               [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.text); });
  }
  template <class B>
  Binder& op(std::string name, void (B::*fn)(Ref<SceneObject>)) {
    return add(std::move(name), OpArg::Kind::object, false,
               [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.object); });
  }
  // An operation taking a UI image (or any component kind the binding passes).
  template <class B, class C>
  Binder& op(std::string name, void (B::*fn)(Ref<C>)) {
    return add(std::move(name), OpArg::Kind::image, false, [fn](Component& c, const OpArg& a) {
      (static_cast<T&>(c).*fn)(Ref<C>(dynamic_cast<C*>(a.image.get())));
    });
  }
  template <class B>
  Binder& sequence(std::string name, Sequence (B::*fn)()) {
    return add(std::move(name), OpArg::Kind::none, true,
               [fn](Component& c, const OpArg&) { c.start_sequence((static_cast<T&>(c).*fn)()); });
  }
  template <class B>
  Binder& sequence(std::string name, Sequence (B::*fn)(int)) {
    return add(std::move(name), OpArg::Kind::integer, true, [fn](Component& c, const OpArg& a) {
      c.start_sequence((static_cast<T&>(c).*fn)(a.integer));
    });
  }
  template <class B>
  Binder& sequence(std::string name, Sequence (B::*fn)(Ref<SceneObject>)) {
    return add(std::move(name), OpArg::Kind::object, true, [fn](Component& c, const OpArg& a) {
      c.start_sequence((static_cast<T&>(c).*fn)(a.object));
    });
  }

 private:
  Binder& add(std::string name, OpArg::Kind arg, bool seq,
              std::function<void(Component&, const OpArg&)> call) {
    info_.ops.push_back({std::move(name), arg, seq, std::move(call)});
    return *this;
  }
  ClassInfo& info_;
};

template <class T>
concept Bindable = requires(Binder<T>& b) {
  T::bind(b);
};

// A class that names itself here (see BW_CLASS), not one that inherits its base's naming.
template <class T>
concept NamesItself = std::is_same_v<typename T::bound_self, T>;

class Registry {
 public:
  static Registry& global();

  // Registers T under its `class_name`, binding its bound base's fields and operations (and
  // theirs, down to Component) before its own static `bind(Binder<T>&)`, if it has one.
  // Registering T again returns what is there; two classes of one name, or a field or
  // operation bound twice in one class, is a programming error (aborts).
  template <class T>
  ClassInfo& add() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    static_assert(NamesItself<T>, "a component class declares BW_CLASS(itself, its bound base)");
    if (ClassInfo* known = registered(T::class_name, typeid(T))) return *known;
    ClassInfo& info = add_info(std::string(T::class_name), typeid(T));
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    // A class that does not override `update` gets no frame step at all.
    info.has_update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    bind_with_bases<T>(info);
    check_bound_once(info);
    return info;
  }

  const ClassInfo* find(std::string_view name) const;
  const ClassInfo* find(std::type_index type) const;
  template <class T>
  const ClassInfo& info() const {
    return require(typeid(T));
  }
  const ClassInfo& require(std::type_index type) const;  // aborts with a message if missing
  std::vector<std::string_view> names() const;

 private:
  template <class B>
  static void bind_with_bases(ClassInfo& info) {
    if constexpr (!std::is_same_v<B, Component>) {
      static_assert(NamesItself<B>, "a bound base declares BW_CLASS(itself, its bound base)");
      using Base = typename B::bound_base;
      static_assert(std::is_base_of_v<Base, B> && !std::is_same_v<Base, B>,
                    "the bound base is a base of the class");
      bind_with_bases<Base>(info);
      if constexpr (Bindable<B>) {
        Binder<B> binder(info);
        B::bind(binder);
      }
    }
  }
  ClassInfo* registered(std::string_view name, std::type_index type);  // aborts on a clash
  ClassInfo& add_info(std::string name, std::type_index type);
  static void check_bound_once(const ClassInfo& info);  // aborts on a repeat
  std::vector<std::unique_ptr<ClassInfo>> classes_;
};

// The closest of `candidates` to `name` by edit distance, if close enough to suggest.
std::optional<std::string_view> closest_name(std::string_view name,
                                             std::span<const std::string_view> candidates);

// Delivers a message to every component of `target` that has an operation of that name (a
// sequence operation is started). Returns whether any component took it; a message nobody
// handles is logged once per name as a warning.
bool send_message(SceneObject& target, std::string_view name, const OpArg& arg = {});
inline bool send_message(SceneObject& target, std::string_view name, int value) {
  OpArg a;
  a.kind = OpArg::Kind::integer;
  a.integer = value;
  return send_message(target, name, a);
}
// Calls one operation of one component by name; false when it has none of that name.
bool call_operation(Component& component, std::string_view name, const OpArg& arg = {});

template <class T>
T& SceneObject::add_component() {
  return static_cast<T&>(add_component(Registry::global().info<T>()));
}

}  // namespace bw

#include "platform/field_codecs.h"
