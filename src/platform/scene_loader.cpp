/*
 * Turns the text of a scene file into objects in two phases, building and activation. build()
 * either parses the JSON, expands templates, makes objects and components and then reads their
 * fields, or replays a prototype recorded from the same text. Errors collect in the Impl, and a
 * single one is enough to have the built objects destroyed. On success the scene's objects stay
 * staged until activate(), so the caller can remove an old scene in between. Fields are read after
 * the last object exists, so a reference may name an object further down the file.
 */
#include "platform/detail/scene_loader.h"

#include <deque>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/detail/lifecycle.h"
#include "platform/detail/message_check.h"
#include "platform/detail/scene_prototype.h"
#include "platform/detail/ui_canvas_check.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace bw {

using json = nlohmann::json;

namespace {

// Bounds a chain of definitions that each start from another template. A template whose own
// "template" key names itself would otherwise recurse without end; it is refused when the depth
// reaches 17.
constexpr int kMaxTemplateDepth = 16;
// Limits that keep a damaged or hostile file from exhausting the stack or the memory: the
// parsed values are copied and printed recursively, templates may contain their own uses.
constexpr int kMaxJsonDepth = 128;
// Needed beside the template limit: a template that has its own use among its children starts a
// new expansion at depth 0 for each child, so only the depth of the object tree gives it away.
constexpr int kMaxObjectDepth = 48;
// Counts the objects built for template definitions as well.
constexpr size_t kMaxObjects = 20000;

// Returns an empty text when no candidate is close, so callers can append the result without a
// test.
std::string suggestion(std::string_view name, std::span<const std::string_view> candidates) {
  auto near = closest_name(name, candidates);
  return near ? " (did you mean " + in_quotes(*near) + "?)" : "";
}

int line_of(std::string_view text, size_t byte) {
  int line = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// A number that fits a float; anything else (text, 1e300) is refused rather than converted.
bool read_float(const json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // The range is tested before the cast, since converting a double beyond a float's range is
  // undefined.
  if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// Entries that the array does not have are left alone, so callers fill `out` with defaults first:
// [4, 5] read over {0, 0, 0} gives {4, 5, 0}. On failure `out` may be partly written, so callers
// read into a local buffer.
bool read_floats(const json& v, float* out, size_t min_count, size_t max_count) {
  if (!v.is_array() || v.size() < min_count || v.size() > max_count) return false;
  for (size_t i = 0; i < v.size(); ++i)
    if (!read_float(v[i], out[i])) return false;
  return true;
}

// json::value throws when the key holds another type; a damaged file must not.
std::string text_or(const json& object, const char* key, std::string fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

// The working state of one load. The objects belong to the engine; the pointers here are for
// finding, filling and discarding them.
struct SceneLoader::Impl {
  Engine& engine;
  std::string file;
  std::vector<std::string> errors;
  // A deque, because adding at its end leaves existing elements in place. build_object() holds a
  // reference to its document while its children add theirs, and the fills point into these
  // documents until the fields are read.
  std::deque<json> documents;  // the expanded template uses (the parsed file lives in build())
  // Points into the document parsed in build(), so it is valid only while build() runs.
  std::map<std::string, const json*, std::less<>> template_defs;
  std::map<std::string, SceneObject*, std::less<>> template_roots;
  std::map<std::string, SceneObject*, std::less<>> ids;
  std::vector<SceneObject*> scene_roots;
  // In order of creation, a parent before its children. The position in this list is the object's
  // index in a prototype.
  std::vector<SceneObject*> built;  // every built object (templates included)
  // A component already constructed whose fields are still to be read from `def`. Putting this off
  // is what lets references point forward in the file.
  struct Fill {
    SceneObject* object;
    Component* component;
    const json* def;
  };
  std::vector<Fill> fills;
  bool over_limit = false;  // the file broke a limit: nothing more is built

  Impl(Engine& e, std::string f) : engine(e), file(std::move(f)) {}

  void error(std::string_view where, std::string_view message) {
    errors.push_back(file + ": " + std::string(where) + (where.empty() ? "" : ": ") +
                     std::string(message));
  }

  bool expand(const json& def, json& out, const std::string& where, int depth);
  SceneObject& make_object(std::string_view name, SceneObject* parent, bool is_template);
  void run_added(SceneObject& o);
  SceneObject* build_object(const json& def, SceneObject* parent, bool is_template);
  void fill_fields(ScenePrototype& record,
                   const std::unordered_map<const SceneObject*, int32_t>& indices, bool& complete);
  void record_objects(ScenePrototype& record,
                      std::unordered_map<const SceneObject*, int32_t>& indices) const;
  bool replay(const ScenePrototype& prototype);
  bool discard_built();
  SceneObject* resolve(std::string_view ref, SceneObject* from, std::string& problem);
  SceneObject* walk(SceneObject* start, std::string_view path, std::string& problem);
};

namespace {

// Reads one JSON value into a field and reports a mismatch with the place it was found. Relative
// references start at `from`. Readers for nested values extend the place, as in onClick[0].target,
// and share the same context. The value is held by reference and must outlive the reader.
class JsonFieldReader final : public FieldReader {
 public:
  JsonFieldReader(SceneLoader::Impl& ctx, const json& value, std::string where, SceneObject* from)
      : ctx_(ctx), value_(value), where_(std::move(where)), from_(from) {}

  bool read(int32_t& out) override {
    // Large unsigned values are caught before the signed read below, where 18446744073709551615
    // would turn into -1 and pass the range test.
    if (value_.is_number_unsigned() && value_.get<uint64_t>() > uint64_t{INT32_MAX})
      return bad("an integer out of the 32-bit range");
    if (value_.is_number_integer()) {
      auto v = value_.get<int64_t>();
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return bad("an integer out of the 32-bit range");
      out = static_cast<int32_t>(v);
      return true;
    }
    if (value_.is_number_float()) {
      double d = value_.get<double>();
      // A whole number written as a decimal is accepted: 3.0 and 1e3 read as 3 and 1000, while 3.5
      // is refused. The bound keeps the cast within range.
      if (d == std::floor(d) && std::abs(d) < 2147483648.0) {
        out = static_cast<int32_t>(d);
        return true;
      }
    }
    return bad("an integer");
  }
  bool read(float& out) override {
    if (!value_.is_number()) return bad("a number");
    if (!read_float(value_, out)) return bad("a finite number");
    return true;
  }
  bool read(bool& out) override {
    if (!value_.is_boolean()) return bad("true or false");
    out = value_.get<bool>();
    return true;
  }
  bool read(std::string& out) override {
    if (!value_.is_string()) return bad("a text");
    out = value_.get<std::string>();
    return true;
  }
  bool read(Vec2& out) override {
    float f[2];
    if (!read_floats(value_, f, 2, 2)) return bad("[x, y]");
    out = {f[0], f[1]};
    return true;
  }
  bool read(Vec3& out) override {
    // With two numbers z stays 0.
    float f[3] = {0, 0, 0};
    if (!read_floats(value_, f, 2, 3)) return bad("[x, y, z]");
    out = {f[0], f[1], f[2]};
    return true;
  }
  bool read(Color& out) override {
    // With three numbers alpha stays 1, opaque.
    float f[4] = {1, 1, 1, 1};
    if (!read_floats(value_, f, 3, 4)) return bad("[r, g, b] or [r, g, b, a], each 0 to 1");
    out = {f[0], f[1], f[2], f[3]};
    return true;
  }
  bool read(Ref<SceneObject>& out) override {
    // Null clears the reference on purpose; a text that leads to no object is an error.
    if (value_.is_null()) {
      out = nullptr;
      return true;
    }
    if (!value_.is_string()) return bad("an object reference (#id, /path, ./path or $Template)");
    std::string problem;
    SceneObject* o = ctx_.resolve(value_.get<std::string>(), from_, problem);
    if (!o) {
      fail(problem);
      return false;
    }
    out = o->ref();
    return true;
  }
  // Takes an enum value by name or by index: for RenderMode, "WorldSpace" and 2 give the same
  // result. A number outside the names is refused, so `out` is a valid index on success.
  bool read_choice(int& out, std::span<const std::string_view> names) override {
    if (value_.is_number_integer()) {
      auto v = value_.get<int64_t>();
      if (v < 0 || v >= static_cast<int64_t>(names.size()))
        return bad("an index from 0 to " + std::to_string(names.size() - 1));
      out = static_cast<int>(v);
      return true;
    }
    if (value_.is_string()) {
      auto s = value_.get<std::string>();
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) {
          out = static_cast<int>(i);
          return true;
        }
      fail("unknown value " + in_quotes(s) + suggestion(s, names));
      return false;
    }
    return bad("a name or an index");
  }
  bool read_array(const std::function<bool(FieldReader&)>& each) override {
    if (!value_.is_array()) return bad("an array");
    bool ok = true;
    for (size_t i = 0; i < value_.size(); ++i) {
      JsonFieldReader element(ctx_, value_[i], where_ + "[" + std::to_string(i) + "]", from_);
      // The element is read before `ok` is looked at. The other way round, && would skip the
      // elements after the first bad one and their errors would go unreported.
      ok = each(element) && ok;
    }
    return ok;
  }
  // Calls `each` for the remaining members after a failure too, so one pass reports the errors of
  // the whole object. Members come in the order of their sorted keys, not in file order.
  bool read_members(const std::function<bool(std::string_view, FieldReader&)>& each) override {
    if (!value_.is_object()) return bad("a {...}");
    bool ok = true;
    for (auto& [key, v] : value_.items()) {
      JsonFieldReader member(ctx_, v, where_ + "." + key, from_);
      if (!each(key, member)) {
        ok = false;
      }
    }
    return ok;
  }
  // Stores the name alone, with null as the empty name; whether such an asset exists is not
  // checked here.
  bool read_asset(std::string& name, std::string_view kind) override {
    if (value_.is_null()) {
      name.clear();
      return true;
    }
    if (!value_.is_string()) return bad(std::string("a ") + std::string(kind) + " name");
    name = value_.get<std::string>();
    return true;
  }
  void fail(std::string_view message) override { ctx_.error(where_, message); }

 private:
  // Returns false so that a reader can report and leave in one statement.
  bool bad(const std::string& expected) {
    fail("expected " + expected + ", got " + value_.dump());
    return false;
  }
  SceneLoader::Impl& ctx_;
  const json& value_;
  std::string where_;
  SceneObject* from_;
};

// The keys an object may have. A key that build_object() learns to read must be added here too, or
// files that use it are refused.
const std::vector<std::string_view> kObjectKeys = {"name",     "id",       "tag",   "active",
                                                   "position", "rotation", "scale", "components",
                                                   "children", "template"};

}  // namespace

// A use of a template: the template's definition with the use's keys laid over it.
// Components of the use merge into the template's component of the same type; children add.
bool SceneLoader::Impl::expand(const json& def, json& out, const std::string& where, int depth) {
  if (!def.contains("template")) {
    out = def;
    return true;
  }
  if (depth > kMaxTemplateDepth) {
    error(where, "templates nest too deeply (a template that uses itself?)");
    return false;
  }
  const json& name = def["template"];
  if (!name.is_string()) {
    error(where, "'template' must be a template's name");
    return false;
  }
  auto it = template_defs.find(name.get<std::string>());
  if (it == template_defs.end()) {
    std::vector<std::string_view> names;
    for (auto& [n, d] : template_defs) names.push_back(n);
    error(where, "unknown template " + in_quotes(name.get<std::string>()) +
                     suggestion(name.get<std::string>(), names));
    return false;
  }
  json base;
  // The template is expanded first, so when it uses another template itself, the innermost
  // definition comes first and each use on the way out overrides it.
  if (!expand(*it->second, base, where, depth + 1)) return false;
  for (auto& [key, value] : def.items()) {
    if (key == "template") continue;
    // Indexing `base` inserts a null when it lacks the key. Null is not an array, so the use's
    // whole list is then taken by the last branch.
    if (key == "components" && value.is_array() && base["components"].is_array()) {
      for (const json& c : value) {
        json* target = nullptr;
        for (json& bc : base["components"])
          if (c.is_object() && bc.is_object() &&
              text_or(bc, "type", "") == text_or(c, "type", "?")) {
            target = &bc;
            break;
          }
        // Merging goes key by key: a template's UIText with text "a" and fontSize 1, used with
        // text "b", ends with text "b" and fontSize 1. A list field such as onClick is replaced
        // whole.
        if (target)
          for (auto& [k, v] : c.items()) (*target)[k] = v;
        else
          base["components"].push_back(c);
      }
    } else if (key == "children" && value.is_array() && base["children"].is_array()) {
      // Children are appended even when a name is already there; a use cannot change a template's
      // child this way.
      for (const json& c : value) base["children"].push_back(c);
    } else {
      base[key] = value;
    }
  }
  out = std::move(base);
  return true;
}

// Both the build from a file and the replay make their objects here, so that `built` comes out in
// the same order for both.
SceneObject& SceneLoader::Impl::make_object(std::string_view name, SceneObject* parent,
                                            bool is_template) {
  SceneObject& o = engine.create_object(name, parent);
  if (is_template)
    o.template_ = true;
  else
    o.staged_ = true;  // out of sight until activate()
  o.set_hierarchy(false, o.parent());
  built.push_back(&o);
  return o;
}

// Components that need another one add it now, once all the object's own exist.
void SceneLoader::Impl::run_added(SceneObject& o) {
  // Only the file's own: a component that one of them adds from `added` got its hook then.
  const size_t listed = o.components_.size();
  // Goes by index because a hook may add components, which can move the list's storage and would
  // invalidate iterators.
  for (size_t i = 0; i < listed; ++i) engine.lifecycle().added(*o.components_[i]);
}

// Makes one object with its components and, by recursion, its children. Most mistakes are recorded
// and the work goes on, so that one load reports as many as it can; build() discards the result
// afterwards. Null means that the object was not made.
SceneObject* SceneLoader::Impl::build_object(const json& raw, SceneObject* parent,
                                             bool is_template) {
  std::string where = raw.is_object() && raw.contains("name") && raw["name"].is_string()
                          ? raw["name"].get<std::string>()
                          : std::string("object");
  if (!raw.is_object()) {
    error(parent ? parent->name() : "", "an object must be a {...} with a name");
    return nullptr;
  }
  int depth = 0;
  // Counts the ancestors: a top-level object has depth 0, and an object with 48 ancestors is still
  // allowed.
  for (SceneObject* p = parent; p; p = p->parent()) ++depth;
  if (over_limit) return nullptr;  // reported once
  if (depth > kMaxObjectDepth || built.size() >= kMaxObjects) {
    error(where, depth > kMaxObjectDepth
                     ? "objects nest too deeply (a template that contains itself?)"
                     : "more than " + std::to_string(kMaxObjects) + " objects");
    over_limit = true;
    return nullptr;
  }
  documents.emplace_back();
  json& def = documents.back();
  if (!expand(raw, def, where, 0)) return nullptr;

  // Checked after expansion, so a wrong key inherited from a template is reported for the use as
  // well.
  for (auto& [key, value] : def.items()) {
    (void)value;
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
      error(where, "unknown key " + in_quotes(key) + suggestion(key, kObjectKeys));
  }
  std::string name = text_or(def, "name", "");
  if (!def.contains("name") || !def["name"].is_string() || name.empty()) {
    error(where, "every object needs a non-empty \"name\"");
    // A substitute name lets the rest of the object be checked; the error above already dooms the
    // load.
    name = "object";
  }
  SceneObject& o = make_object(name, parent, is_template);

  if (def.contains("tag")) {
    if (def["tag"].is_string())
      o.tag_ = def["tag"].get<std::string>();
    else
      error(where, "\"tag\" must be a text");
  }
  if (def.contains("active")) {
    if (def["active"].is_boolean())
      o.active_self_ = def["active"].get<bool>();
    else
      error(where, "\"active\" must be true or false");
  }
  // A missing or malformed key leaves `out` at its default.
  auto vec3 = [&](const char* key, Vec3& out) {
    if (!def.contains(key)) return;
    float f[3] = {0, 0, 0};
    if (!read_floats(def[key], f, 2, 3)) {
      error(where, std::string("\"") + key + "\" must be [x, y] or [x, y, z]");
      return;
    }
    out = {f[0], f[1], f[2]};
  };
  Vec3 position, rotation, scale{1, 1, 1};
  vec3("position", position);
  vec3("rotation", rotation);
  if (def.contains("scale")) {
    float f[3] = {1, 1, 1};
    // A single number scales the three axes alike: 2 gives (2, 2, 2), while [2, 3] gives (2, 3,
    // 1).
    if (float s; read_float(def["scale"], s)) {
      scale = {s, s, s};
    } else if (read_floats(def["scale"], f, 2, 3)) {
      scale = {f[0], f[1], def["scale"].size() > 2 ? f[2] : 1};
    } else {
      error(where, "\"scale\" must be a number, [x, y] or [x, y, z]");
    }
  }
  o.transform_.local_position_ = position;
  o.transform_.local_euler_ = rotation;
  o.transform_.local_scale_ = scale;

  // Templates and scene objects share one set of ids. A use inherits the id of its template unless
  // it gives its own, and the second object with the same id is an error.
  if (def.contains("id")) {
    if (!def["id"].is_string() || def["id"].get<std::string>().empty()) {
      error(where, "\"id\" must be a non-empty text");
    } else if (!ids.emplace(def["id"].get<std::string>(), &o).second) {
      error(where, "the id " + in_quotes(def["id"].get<std::string>()) + " is used twice");
    }
  }

  if (def.contains("components")) {
    if (!def["components"].is_array()) {
      error(where, "\"components\" must be an array");
    } else {
      for (const json& c : def["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          error(where, "each component needs a \"type\"");
          continue;
        }
        std::string type = c["type"].get<std::string>();
        const ClassInfo* info = Registry::global().find(type);
        if (!info) {
          error(where, "unknown component type " + in_quotes(type) +
                           suggestion(type, Registry::global().names()));
          continue;
        }
        // The component is constructed with its defaults now and filled later. `c` lies in
        // `documents`, so the pointer stays valid until then.
        fills.push_back({&o, &engine.lifecycle().construct(o, *info), &c});
      }
      run_added(o);
    }
  }

  // A child that could not be made has left an error behind, so its result needs no look here.
  if (def.contains("children")) {
    if (!def["children"].is_array())
      error(where, "\"children\" must be an array");
    else
      for (const json& child : def["children"]) build_object(child, &o, is_template);
  }
  // Once make_object() has run, the function has to end here. A top-level object that was made but
  // not returned would be in no root list, and discard_built() would miss it.
  return &o;
}

// Follows a path one name at a time. From a button, "../Panel/Icon" goes to its parent, then to
// the child Panel, then to Icon. An empty path gives `start` itself. Null comes with the reason in
// `problem`.
SceneObject* SceneLoader::Impl::walk(SceneObject* start, std::string_view path,
                                     std::string& problem) {
  SceneObject* at = start;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "a/b/" read like "a/b" and "a/b".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at ? at->parent() : nullptr;
      if (!at) {
        problem = "the reference goes above the top of the scene";
        return nullptr;
      }
      continue;
    }
    SceneObject* next = at ? at->find_child(part) : nullptr;
    if (!next) {
      problem = "no object " + in_quotes(part) + " under " + in_quotes(at ? at->name() : "?");
      return nullptr;
    }
    at = next;
  }
  return at;
}

// The first character picks the starting point and walk() does the rest: "#door/Handle" finds the
// id "door" and then its child Handle. Runs after the last object is built, so ids, templates and
// roots are complete.
SceneObject* SceneLoader::Impl::resolve(std::string_view ref, SceneObject* from,
                                        std::string& problem) {
  if (ref.empty()) {
    problem = "empty object reference (use null for none)";
    return nullptr;
  }
  // Splits at the first slash: "a/b/c" gives "a" and "b/c", and "a" gives "a" and an empty rest.
  auto head_and_rest = [](std::string_view s) {
    size_t slash = s.find('/');
    return std::pair{s.substr(0, slash),
                     slash == std::string_view::npos ? std::string_view{} : s.substr(slash + 1)};
  };
  if (ref[0] == '#') {
    auto [id, rest] = head_and_rest(ref.substr(1));
    auto it = ids.find(id);
    if (it == ids.end()) {
      problem = "no object with the id " + in_quotes(id);
      return nullptr;
    }
    return walk(it->second, rest, problem);
  }
  if (ref[0] == '$') {
    auto [name, rest] = head_and_rest(ref.substr(1));
    auto it = template_roots.find(name);
    if (it == template_roots.end()) {
      problem = "no template named " + in_quotes(name);
      return nullptr;
    }
    // The reference leads to the template's own object, not to one of its uses.
    return walk(it->second, rest, problem);
  }
  if (ref[0] == '/') {
    auto [name, rest] = head_and_rest(ref.substr(1));
    // When top-level objects share a name, the first in file order is taken.
    for (SceneObject* r : scene_roots)
      if (r->name() == name) return walk(r, rest, problem);
    problem = "no top-level object " + in_quotes(name);
    return nullptr;
  }
  if (ref.starts_with("./") || ref.starts_with("../") || ref == "." || ref == "..")
    return walk(from, ref, problem);
  problem = "bad object reference " + in_quotes(ref) +
            ": write #id, /path/from/top, ./path, ../path or $Template";
  return nullptr;
}

// Reads every component's fields from the file and records them, and the enabled flags, in
// `record` (whose objects are recorded already, giving `indices`).
void SceneLoader::Impl::fill_fields(ScenePrototype& record,
                                    const std::unordered_map<const SceneObject*, int32_t>& indices,
                                    bool& complete) {
  for (const Fill& f : fills) {
    const ClassInfo& info = f.component->class_info();
    const auto& own = f.object->components_;
    // The slot is the component's real position on its object, since that list may also hold
    // components added by hooks, which have no record. `rc` is valid until the next record is
    // appended, so it must not be kept beyond this round.
    ScenePrototype::Component& rc = record.components.emplace_back(ScenePrototype::Component{
        .object = static_cast<uint32_t>(indices.at(f.object)),
        .slot = static_cast<uint32_t>(
            std::find_if(own.begin(), own.end(), [&](auto& c) { return c.get() == f.component; }) -
            own.begin()),
        .info = &info,
        .first_field = static_cast<uint32_t>(record.fields.size())});
    std::string where = f.object->name() + " / " + info.name;
    for (auto& [key, value] : f.def->items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (value.is_boolean()) {
          f.component->set_enabled(value.get<bool>());  // no hook: the object is staged
          rc.enabled = value.get<bool>();
        } else {
          error(where, "\"enabled\" must be true or false");
        }
        continue;
      }
      const FieldInfo* field = info.field(key);
      if (!field) {
        // "enabled" is handled above and is not among the class's fields, so it is added by hand
        // for the suggestion.
        std::vector<std::string_view> names{"enabled"};
        for (const FieldInfo& fi : info.fields) names.push_back(fi.name);
        error(where, "unknown field " + in_quotes(key) + suggestion(key, names));
        continue;
      }
      // Pushed before the read, while the size of `answers` is still the index of this field's
      // first answer. replay() seeks to that index.
      record.fields.push_back({field, static_cast<uint32_t>(record.answers.size())});
      ++rc.field_count;
      JsonFieldReader reader(*this, value, where + ": field " + in_quotes(key), f.object);
      // The recorder stands between the field and the JSON reader and notes the answers, with
      // `indices` to turn object pointers into positions that hold for later builds.
      AnswerRecorder recorder(reader, record.answers, indices);
      field->read(*f.component, recorder);
      // One field that cannot be recorded completely keeps the whole prototype out of the cache;
      // this load still succeeds.
      complete = complete && recorder.complete();
    }
  }
}

void SceneLoader::Impl::record_objects(
    ScenePrototype& record, std::unordered_map<const SceneObject*, int32_t>& indices) const {
  // Parents come before children in `built`, so a parent's index is there when its child asks for
  // it. A top-level object gets -1.
  for (SceneObject* o : built) {
    indices.emplace(o, static_cast<int32_t>(record.objects.size()));
    const Transform& t = o->transform_;
    record.objects.push_back({.name = o->name(),
                              .tag = o->tag_,
                              .parent = o->parent_ ? indices.at(o->parent_) : -1,
                              .is_template = o->template_,
                              .active = o->active_self_,
                              .position = t.local_position_,
                              .euler = t.local_euler_,
                              .scale = t.local_scale_});
  }
  for (SceneObject* root : scene_roots) record.scene_roots.push_back(indices.at(root));
  for (auto& [name, root] : template_roots) record.template_roots.push_back(indices.at(root));
}

// The same objects, components and values as the build that made `prototype`.
bool SceneLoader::Impl::replay(const ScenePrototype& p) {
  // The first component record not used yet. The records are grouped by object in building order,
  // so one pass over them serves the objects in turn.
  size_t next = 0;
  for (size_t i = 0; i < p.objects.size(); ++i) {
    const ScenePrototype::Object& po = p.objects[i];
    // A parent's index is lower than that of its child, so built[po.parent] exists by now.
    SceneObject& o =
        make_object(po.name, po.parent < 0 ? nullptr : built[po.parent], po.is_template);
    o.tag_ = po.tag;
    o.active_self_ = po.active;
    o.transform_.local_position_ = po.position;
    o.transform_.local_euler_ = po.euler;
    o.transform_.local_scale_ = po.scale;
    const size_t first = next;
    for (; next < p.components.size() && p.components[next].object == i; ++next)
      engine.lifecycle().construct(o, *p.components[next].info);
    // Run before the next object is made, as in build_object(), so the hooks find the same
    // surroundings as in the first build.
    if (next != first) run_added(o);
  }
  // The recorded indices become pointers to this build's objects.
  for (uint32_t r : p.scene_roots) scene_roots.push_back(built[r]);
  for (uint32_t r : p.template_roots) template_roots.emplace(built[r]->name(), built[r]);

  std::vector<std::string> failures;
  AnswerReplayer replayer(p, built, failures);
  for (const ScenePrototype::Component& pc : p.components) {
    SceneObject& o = *built[pc.object];
    Component& c = *o.components_[pc.slot];
    // A negative flag means that there is nothing to set, and the component keeps its default.
    if (pc.enabled >= 0) c.set_enabled(pc.enabled != 0);  // no hook: the object is staged
    for (uint32_t k = pc.first_field; k < pc.first_field + pc.field_count; ++k) {
      const ScenePrototype::Field& f = p.fields[k];
      // Moves to the recorded answers of this field, so the read does not depend on how many
      // answers the previous one used.
      replayer.seek(f.first_answer);
      if (f.info->read(c, replayer)) continue;
      for (const std::string& failure : failures)
        error(o.name() + " / " + pc.info->name + ": field " + in_quotes(f.info->name), failure);
      // Emptied so that the next failing field does not report these messages again.
      failures.clear();
    }
  }
  return errors.empty() || discard_built();
}

// After errors: the built objects are destroyed again. Returns false.
bool SceneLoader::Impl::discard_built() {
  // Destroying the roots is enough, since the other built objects hang below them. The lists are
  // cleared so that no pointer to a destroyed object stays in them.
  for (SceneObject* root : scene_roots) engine.destroy_now(*root);
  for (auto& [name, root] : template_roots) engine.destroy_now(*root);
  scene_roots.clear();
  template_roots.clear();
  built.clear();
  return false;
}

SceneLoader::SceneLoader(Engine& engine, std::string file_label)
    : impl_(std::make_unique<Impl>(engine, std::move(file_label))) {}

SceneLoader::~SceneLoader() = default;

const std::vector<std::string>& SceneLoader::errors() const { return impl_->errors; }

// Includes the template roots, which also have to survive the unloading of the old scene.
std::vector<SceneObject*> SceneLoader::built_roots() const {
  std::vector<SceneObject*> roots = impl_->scene_roots;
  for (auto& [name, root] : impl_->template_roots) roots.push_back(root);
  return roots;
}

namespace {

// Scene files built before, by their text: a scene loaded again (the market and the
// selection, turn about) is built from the prototype recorded the first time. Files with
// errors are not kept, so their errors are found and reported every time they are asked for.
std::map<std::string, std::unique_ptr<const ScenePrototype>, std::less<>>& prototypes() {
  // The key is the complete text, so an edited file finds no old prototype and is parsed again.
  static std::map<std::string, std::unique_ptr<const ScenePrototype>, std::less<>> known;
  return known;
}
constexpr size_t kMaxPrototypes = 64;

}  // namespace

bool SceneLoader::build(std::string_view text) {
  Impl& m = *impl_;
  auto& known = prototypes();
  // A known text skips parsing and the checks of the file's structure, which it passed when it was
  // recorded.
  if (auto it = known.find(text); it != known.end()) return m.replay(*it->second);
  json doc;
  bool too_deep = false;
  const json::parser_callback_t depth_check = [&](int depth, json::parse_event_t, json&) {
    // The flag is needed because dropped values cause no parse error; without it a shortened
    // document would go on as if it were complete.
    if (depth > kMaxJsonDepth) too_deep = true;
    return depth <= kMaxJsonDepth;  // deeper values are dropped, not built
  };
  try {
    doc = json::parse(text.begin(), text.end(), depth_check, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    // The parser counts bytes from 1 and line_of() from 0. Zero is kept as it is, because
    // subtracting from it would wrap around.
    m.error("line " + std::to_string(line_of(text, e.byte ? e.byte - 1 : 0)), e.what());
    return false;
  } catch (const json::exception& e) {  // e.g. a number too large for a double
    m.error("", e.what());
    return false;
  }
  if (too_deep) {
    m.error("", "values nest more than " + std::to_string(kMaxJsonDepth) + " deep");
    return false;
  }
  if (!doc.is_object()) {
    m.error("", "a scene file is a {...} with \"objects\" (and optional \"templates\")");
    return false;
  }
  for (auto& [key, value] : doc.items()) {
    (void)value;
    if (key != "objects" && key != "templates")
      m.error("", "unknown key " + in_quotes(key) + " (a scene has \"objects\" and \"templates\")");
  }
  if (doc.contains("templates")) {
    if (!doc["templates"].is_array()) {
      m.error("", "\"templates\" must be an array of objects");
    } else {
      // The definitions are collected before the first is built, so a template may use one that
      // stands later in the file.
      for (const json& t : doc["templates"]) {
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string()) {
          m.error("templates", "each template needs a \"name\"");
          continue;
        }
        if (!m.template_defs.emplace(t["name"].get<std::string>(), &t).second)
          m.error("templates",
                  "two templates are named " + in_quotes(t["name"].get<std::string>()));
      }
      // Each definition is also built as an object of its own, which gives $Name references
      // something to point at. The map hands them out in name order.
      for (auto& [name, def] : m.template_defs)
        if (SceneObject* root = m.build_object(*def, nullptr, true)) m.template_roots[name] = root;
    }
  }
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    m.error("", "a scene needs an \"objects\" array");
  } else {
    for (const json& o : doc["objects"])
      if (SceneObject* root = m.build_object(o, nullptr, false)) m.scene_roots.push_back(root);
  }
  // Fields are read only when the structure is sound; otherwise missing objects would cause a
  // trail of reference errors that hide the real one.
  if (!m.errors.empty()) return m.discard_built();
  auto record = std::make_unique<ScenePrototype>();
  std::unordered_map<const SceneObject*, int32_t> indices;
  // Comes before fill_fields(), which needs the indices to record components and references.
  m.record_objects(*record, indices);
  bool complete = true;
  m.fill_fields(*record, indices, complete);
  if (!m.errors.empty()) return m.discard_built();
  // An incomplete record is dropped, and the same text is parsed anew next time.
  if (complete) {
    if (known.size() >= kMaxPrototypes) known.clear();  // fuzzing, not the game
    known.emplace(std::string(text), std::move(record));
  }
  return true;
}

std::vector<SceneObject*> SceneLoader::activate() {
  Impl& m = *impl_;
  std::vector<SceneObject*> changed;
  // The staged mark is taken off the trees of all the scene's roots before the first of them is
  // activated, so none is still hidden while another comes up. Templates are not in this list and
  // stay as they are.
  for (SceneObject* root : m.scene_roots) {
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      o->staged_ = false;
      for (SceneObject* c : o->children_) stack.push_back(c);
    }
  }
  for (SceneObject* root : m.scene_roots) {
    warn_ui_without_canvas(*root);
    warn_unhandled_messages(*root, m.file);
    // Gathers the affected objects over all roots without activating them yet.
    root->update_active_in_hierarchy(changed);
  }
  // One call for the whole scene, made after the last root is updated, so hooks that look for
  // other objects find the complete scene.
  m.engine.lifecycle().activate(changed);
  return m.scene_roots;
}

}  // namespace bw
