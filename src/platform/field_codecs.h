// Field codecs for the value types of scene data. Included by reflect.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/asset.h"
#include "platform/block_pool.h"

namespace bw {

// Plain values: read as they are, nothing to remap.
template <class T>
struct PlainCodec {
  static bool read(T& out, FieldReader& r) { return r.read(out); }
  static void remap(T&, const RefRemap&) {}
};
template <>
struct FieldCodec<int32_t> : PlainCodec<int32_t> {};
template <>
struct FieldCodec<float> : PlainCodec<float> {};
template <>
struct FieldCodec<bool> : PlainCodec<bool> {};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {};
template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {};
template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {};
template <>
struct FieldCodec<Color> : PlainCodec<Color> {};

template <>
struct FieldCodec<double> {
  static bool read(double& out, FieldReader& r) {
    float f;
    if (!r.read(f)) return false;
    out = f;
    return true;
  }
  static void remap(double&, const RefRemap&) {}
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static bool read(Ref<SceneObject>& out, FieldReader& r) { return r.read(out); }
  static void remap(Ref<SceneObject>& ref, const RefRemap& m) { ref = m.object(ref); }
};

// A component reference is written as the object that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool read(Ref<T>& out, FieldReader& r) {
    Ref<SceneObject> obj;
    if (!r.read(obj)) return false;
    if (!obj) {
      out = nullptr;
      return true;
    }
    T* c = obj->get_component<T>();
    if (!c) {
      r.fail("object '" + obj->name() + "' has no component of the field's type");
      return false;
    }
    out = Ref<T>(c);
    return true;
  }
  static void remap(Ref<T>& ref, const RefRemap& m) {
    ref = Ref<T>(dynamic_cast<T*>(m.component(Ref<Component>(ref.get())).get()));
  }
};

// Assets by name; `kind` names the asset in errors.
template <class A>
struct AssetCodec {
  static bool read_named(A& out, FieldReader& r, std::string_view kind) {
    std::string name;
    if (!r.read_asset(name, kind)) return false;
    out = A::named(name);
    return true;
  }
  static void remap(A&, const RefRemap&) {}
};
template <>
struct FieldCodec<Sprite> : AssetCodec<Sprite> {
  static bool read(Sprite& out, FieldReader& r) { return read_named(out, r, "sprite"); }
};
template <>
struct FieldCodec<AudioClip> : AssetCodec<AudioClip> {
  static bool read(AudioClip& out, FieldReader& r) { return read_named(out, r, "audio clip"); }
};

// A list field of a component whose objects are instantiated in play: its storage comes from
// the scene pool, so a copy's list reuses the blocks of a copy destroyed before instead of the
// heap (a copy's other lists are copied into new storage).
template <class T>
using PoolList = detail::PoolVector<T>;

template <class T, class Allocator>
struct FieldCodec<std::vector<T, Allocator>> {
  static bool read(std::vector<T, Allocator>& out, FieldReader& r) {
    std::vector<T, Allocator> values;
    bool ok = r.read_array([&](FieldReader& element) {
      T value{};
      if (!FieldCodec<T>::read(value, element)) return false;
      values.push_back(std::move(value));
      return true;
    });
    if (ok) out = std::move(values);
    return ok;
  }
  static void remap(std::vector<T, Allocator>& values, const RefRemap& m) {
    for (T& v : values) FieldCodec<T>::remap(v, m);
  }
};

// Enumerations read by name or index. Specialise EnumNames<E> with `static constexpr
// std::array<std::string_view, N> names` in the enumeration's own header.
template <class E>
struct EnumNames;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool read(E& out, FieldReader& r) {
    int index = 0;
    if (!r.read_choice(index, EnumNames<E>::names)) return false;
    out = static_cast<E>(index);
    return true;
  }
  static void remap(E&, const RefRemap&) {}
};

}  // namespace bw
