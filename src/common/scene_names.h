// The scene names the game itself relies on; every other scene name comes from scene data.
#pragma once

#include <string_view>

namespace bw::scenes {

inline constexpr std::string_view kMainSelection = "MainSelection";  // the level selection
inline constexpr std::string_view kMarketScene = "MarketScene";
inline constexpr std::string_view kPayOutScene = "PayOutScene";
inline constexpr std::string_view kFactoryScene8 = "FactoryScene8";

}  // namespace bw::scenes
