/*
 * Converts between a curve's enumerator, name and number, relying on kEaseNames following the
 * enumeration's order.
 */
#include "platform/ease.h"

namespace bw {

// The range check comes before the table read, since a cast can yield 33 or -1.
std::string_view ease_name(EaseType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kEaseCount ? kEaseNames[i] : std::string_view();
}

std::optional<EaseType> ease_from_name(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (kEaseNames[i] == name) return static_cast<EaseType>(i);
  }
  return std::nullopt;
}

std::optional<EaseType> ease_from_index(int index) {
  if (index < 0 || index >= kEaseCount) return std::nullopt;
  return static_cast<EaseType>(index);
}

}  // namespace bw
