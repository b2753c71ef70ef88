// Numbers read from text that must be nothing but the number (options, names, settings).
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace bw {

// The number that is the whole of `text`, in T's own form (std::from_chars: no blanks, no
// plus sign, a minus only where T has one); none for anything else or a value out of T's range.
template <class T>
std::optional<T> parse_whole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace bw
