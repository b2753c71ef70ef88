// Names of the goods that the drag components test: "it-" + a number from 1 to 20, and the
// draggable copy of a place holder, "it-" + n + " (1)".
#pragma once

#include <string>
#include <string_view>

namespace bw {

inline constexpr int kGoodsCount = 20;

// The n in 1..20 for which `name` is "it-" + n + suffix, or 0.
inline int goods_number(std::string_view name, std::string_view suffix = "") {
  for (int n = 1; n <= kGoodsCount; ++n)
    if (name == "it-" + std::to_string(n) + std::string(suffix)) return n;
  return 0;
}

inline std::string goods_name(int n) { return "it-" + std::to_string(n); }

}  // namespace bw
