#include "platform/ease.h"

#include <array>

namespace bw {
namespace {

struct Entry {
  EaseType type;
  std::string_view name;
};

constexpr std::array<Entry, kEaseCount> kEntries{{
    {EaseType::easeInQuad, "easeInQuad"},
    {EaseType::easeOutQuad, "easeOutQuad"},
    {EaseType::easeInOutQuad, "easeInOutQuad"},
    {EaseType::easeInCubic, "easeInCubic"},
    {EaseType::easeOutCubic, "easeOutCubic"},
    {EaseType::easeInOutCubic, "easeInOutCubic"},
    {EaseType::easeInQuart, "easeInQuart"},
    {EaseType::easeOutQuart, "easeOutQuart"},
    {EaseType::easeInOutQuart, "easeInOutQuart"},
    {EaseType::easeInQuint, "easeInQuint"},
    {EaseType::easeOutQuint, "easeOutQuint"},
    {EaseType::easeInOutQuint, "easeInOutQuint"},
    {EaseType::easeInSine, "easeInSine"},
    {EaseType::easeOutSine, "easeOutSine"},
    {EaseType::easeInOutSine, "easeInOutSine"},
    {EaseType::easeInExpo, "easeInExpo"},
    {EaseType::easeOutExpo, "easeOutExpo"},
    {EaseType::easeInOutExpo, "easeInOutExpo"},
    {EaseType::easeInCirc, "easeInCirc"},
    {EaseType::easeOutCirc, "easeOutCirc"},
    {EaseType::easeInOutCirc, "easeInOutCirc"},
    {EaseType::linear, "linear"},
    {EaseType::spring, "spring"},
    {EaseType::easeInBounce, "easeInBounce"},
    {EaseType::easeOutBounce, "easeOutBounce"},
    {EaseType::easeInOutBounce, "easeInOutBounce"},
    {EaseType::easeInBack, "easeInBack"},
    {EaseType::easeOutBack, "easeOutBack"},
    {EaseType::easeInOutBack, "easeInOutBack"},
    {EaseType::easeInElastic, "easeInElastic"},
    {EaseType::easeOutElastic, "easeOutElastic"},
    {EaseType::easeInOutElastic, "easeInOutElastic"},
    {EaseType::punch, "punch"},
}};

constexpr bool in_enumeration_order() {
  for (int i = 0; i < kEaseCount; ++i) {
    if (static_cast<int>(kEntries[i].type) != i) return false;
  }
  return true;
}
static_assert(static_cast<int>(EaseType::punch) + 1 == kEaseCount);
static_assert(in_enumeration_order(), "kEntries must list every EaseType in enumeration order");

const Entry* find(EaseType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kEaseCount ? &kEntries[i] : nullptr;
}

}  // namespace

std::string_view ease_name(EaseType type) {
  const Entry* entry = find(type);
  return entry ? entry->name : std::string_view();
}

std::optional<EaseType> ease_from_name(std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (entry.name == name) return entry.type;
  }
  return std::nullopt;
}

std::optional<EaseType> ease_from_index(int index) {
  if (index < 0 || index >= kEaseCount) return std::nullopt;
  return static_cast<EaseType>(index);
}

}  // namespace bw
