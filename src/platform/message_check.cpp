/*
 * Walks an object tree, asks each live component which messages it can send, and logs a warning
 * for each one that no live component of its target has an operation for.
 */
#include "platform/detail/message_check.h"

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/object_path.h"
#include "platform/reflect.h"

namespace bw {
namespace {

bool handled(const SceneObject& target, const SentMessage& m) {
  for (const auto& c : target.components())
    if (c->alive() && c->class_info().op(m.name, m.arg)) return true;
  return false;
}

// Empty when no name is near enough, so the result can be appended to the warning as it is.
std::string did_you_mean(const SceneObject& target, std::string_view name) {
  std::vector<std::string_view> names;
  for (const auto& c : target.components())
    for (const OpInfo& op : c->class_info().ops) names.push_back(op.name);
  const auto near = closest_name(name, names);
  return near ? " (did you mean '" + std::string(*near) + "'?)" : "";
}

void check(const SceneObject& o, std::string_view file, std::vector<SentMessage>& sent) {
  for (const auto& c : o.components()) {
    if (!c->alive()) continue;
    sent.clear();
    c->messages_sent(sent);
    for (const SentMessage& m : sent) {
      // A message with no target or no name is passed over silently.
      if (!m.target || m.name.empty() || handled(*m.target, m)) continue;
      Log::warning(std::string(file) + ": " + object_path(o) + " / " + c->class_info().name +
                   ": message '" + std::string(m.name) + "' to '" + object_path(*m.target) +
                   "' has no receiver there" + did_you_mean(*m.target, m.name));
    }
  }
  // Descends only once this object's components are done, because the whole walk shares the one
  // `sent` buffer.
  for (const SceneObject* child : o.children()) check(*child, file, sent);
}

}  // namespace

void warn_unhandled_messages(const SceneObject& placed, std::string_view file) {
  std::vector<SentMessage> sent;
  check(placed, file, sent);
}

}  // namespace bw
