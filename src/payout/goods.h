// The market's goods as the pay-out counter sees them: numbers 1 to 20, in two kinds.
#pragma once

#include <cstdint>
#include <string_view>

namespace bw::goods {

inline constexpr int32_t kFirst = 1;
inline constexpr int32_t kLast = 20;
// Numbers below this are chocolate goods; from it up, basket goods.
inline constexpr int32_t kFirstBasket = 6;

inline constexpr std::string_view kChocoTag = "Choco";
inline constexpr std::string_view kBasketTag = "Baskit";

inline bool is_goods_number(int32_t n) { return n >= kFirst && n <= kLast; }
inline std::string_view tag_of(int32_t n) { return n < kFirstBasket ? kChocoTag : kBasketTag; }

}  // namespace bw::goods
