/*
 * Looks up component classes, fields and operations by name or type, and turns a name into a call.
 * Registration goes through registered, add_info and check_bound_once, which abort on a clash, so
 * a search can stop at its first exact match. A message passes from send_message to call_operation
 * for each live component, and from there to the operation lookup of that component's class.
 */
#include "platform/reflect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/log.h"

namespace bw {

const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// An exact match of name and kind wins wherever it stands; the fallbacks see just the first
// operation of the name, so binding order matters. With only an integer "open" bound, a text call
// finds nothing, while a call without argument finds it and passes the OpArg's integer, 0 by
// default.
const OpInfo* ClassInfo::op(std::string_view n, OpArg::Kind arg) const {
  const OpInfo* by_name = nullptr;
  for (const OpInfo& o : ops) {
    if (o.name != n) continue;
    if (o.arg == arg) return &o;
    if (!by_name) by_name = &o;
  }
  // An operation that takes no argument also answers a call that brings one.
  if (by_name && by_name->arg == OpArg::Kind::none) return by_name;
  return arg == OpArg::Kind::none ? by_name : nullptr;
}

const OpInfo* ClassInfo::op(std::string_view n) const { return op(n, OpArg::Kind::none); }

Registry& Registry::global() {
  static Registry registry;
  return registry;
}

ClassInfo* Registry::registered(std::string_view name, std::type_index type) {
  for (const auto& c : classes_) {
    if (c->name != name) continue;
    if (c->type == type) return c.get();
    std::fprintf(stderr, "component class name '%.*s' taken by two classes\n",
                 static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return nullptr;
}

// Runs after the bases are bound, so a class that repeats a field name of its bound base aborts
// too. Operations may share a name if their argument kinds differ.
void Registry::check_bound_once(const ClassInfo& info) {
  auto repeated = [&](const char* what, const std::string& name) {
    std::fprintf(stderr, "%s '%s' bound twice in component class '%s'\n", what, name.c_str(),
                 info.name.c_str());
    std::abort();
  };
  for (size_t i = 0; i < info.fields.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (info.fields[j].name == info.fields[i].name) repeated("field", info.fields[i].name);
  for (size_t i = 0; i < info.ops.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (info.ops[j].name == info.ops[i].name && info.ops[j].arg == info.ops[i].arg)
        repeated("operation", info.ops[i].name);
}

// Each ClassInfo has its own heap allocation, so references handed out stay valid when the vector
// grows.
ClassInfo& Registry::add_info(std::string name, std::type_index type) {
  auto info = std::make_unique<ClassInfo>();
  info->name = std::move(name);
  info->type = type;
  classes_.push_back(std::move(info));
  return *classes_.back();
}

const ClassInfo* Registry::find(std::string_view name) const {
  for (const auto& c : classes_)
    if (c->name == name) return c.get();
  return nullptr;
}

const ClassInfo* Registry::find(std::type_index type) const {
  for (const auto& c : classes_)
    if (c->type == type) return c.get();
  return nullptr;
}

const ClassInfo& Registry::require(std::type_index type) const {
  const ClassInfo* info = find(type);
  if (!info) {
    std::fprintf(stderr, "component class %s used but never registered\n", type.name());
    std::abort();
  }
  return *info;
}

// The views point into the registered names and own nothing.
std::vector<std::string_view> Registry::names() const {
  std::vector<std::string_view> out;
  for (const auto& c : classes_) out.push_back(c->name);
  return out;
}

std::optional<std::string_view> closest_name(std::string_view name,
                                             std::span<const std::string_view> candidates) {
  auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  std::optional<std::string_view> best;
  // One more than the edits allowed: a 5-letter name accepts up to 2, a 12-letter name up to 4.
  // Later candidates must be strictly closer, so the first wins a tie.
  size_t best_distance = std::max<size_t>(2, name.size() / 3) + 1;
  // Three rows of the table: two letters swapped count as one edit ("scnee" is "scene").
  std::vector<size_t> before(name.size() + 1), last(name.size() + 1), row(name.size() + 1);
  for (std::string_view c : candidates) {
    // The distance is at least the difference in length: skip what cannot win (and a long
    // damaged name costs no time).
    const size_t gap = c.size() > name.size() ? c.size() - name.size() : name.size() - c.size();
    if (gap >= best_distance) continue;
    // Edit distance with swaps, ignoring case.
    for (size_t i = 0; i <= name.size(); ++i) row[i] = i;
    for (size_t j = 1; j <= c.size(); ++j) {
      // After both swaps `before` holds row j-2, `last` row j-1, and `row` is old storage to
      // overwrite.
      before.swap(last);
      last.swap(row);
      row[0] = j;
      for (size_t i = 1; i <= name.size(); ++i) {
        const size_t cost = lower(name[i - 1]) == lower(c[j - 1]) ? 0 : 1;
        row[i] = std::min({last[i] + 1, row[i - 1] + 1, last[i - 1] + cost});
        // For "scnee" against "scene" at i = j = 4, the swapped "ne" costs before[2] + 1 = 1
        // instead of two replacements.
        if (i > 1 && j > 1 && lower(name[i - 1]) == lower(c[j - 2]) &&
            lower(name[i - 2]) == lower(c[j - 1]))
          row[i] = std::min(row[i], before[i - 2] + 1);
      }
    }
    if (row[name.size()] < best_distance) {
      best_distance = row[name.size()];
      best = c;
    }
  }
  return best;
}

bool call_operation(Component& component, std::string_view name, const OpArg& arg) {
  const OpInfo* op = component.class_info().op(name, arg.kind);
  if (!op) return false;
  op->call(component, arg);
  return true;
}

bool send_message(SceneObject& target, std::string_view name, const OpArg& arg) {
  bool handled = false;
  Ref<SceneObject> keep = target.ref();
  // Index by position: a receiver may add components while the message goes round.
  for (size_t i = 0; i < target.components().size() && keep; ++i) {
    Component& c = *target.components()[i];
    if (!c.alive()) continue;
    // The call stands left of `||` so that later components still get the message once one has
    // handled it.
    handled = call_operation(c, name, arg) || handled;
  }
  if (!handled) {
    // Keyed by message name alone, across all targets: the warning names just the first target
    // that had no receiver.
    static std::set<std::string, std::less<>> reported;
    if (reported.find(name) == reported.end()) {
      reported.emplace(name);
      Log::warning("message '" + std::string(name) + "' to '" + target.name() +
                   "' has no receiver");
    }
  }
  return handled;
}

}  // namespace bw
