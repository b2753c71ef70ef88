// The game's road: the shipped scenes in the order a play-through meets them, each with the
// scenes that playing it on leads to. The game itself runs on its next buttons and managers;
// this table is what the tools read (the bot's report, `bunnyworks road`, scripts/shots), and
// the scene-chain test holds the scene data to it. A new scene joins here
// (docs/components.md).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct RoadStop {
  std::string_view scene;
  std::array<std::string_view, 2> leads_to;  // forward; an empty name is none
};

inline constexpr std::array<RoadStop, 12> kRoad = {{
    {"MainMenu", {"MainSelection"}},
    {"MainSelection", {"FactoryScene1", "MarketScene"}},
    {"FactoryScene1", {"FactoryScene3"}},
    {"FactoryScene3", {"FactoryScene4"}},
    {"FactoryScene4", {"FactoryScene5"}},
    {"FactoryScene5", {"FactoryScene6"}},
    {"FactoryScene6", {"FactoryScene7"}},
    {"FactoryScene7", {"FactoryScene7", "FactoryScene8"}},  // played five times in a row
    {"FactoryScene8", {"MainSelection"}},
    {"MarketScene", {"PayOutScene"}},
    {"PayOutScene", {"FinalScene"}},
    {"FinalScene", {"MainSelection"}},
}};

// The stop of `scene`, or null for a scene off the road.
constexpr const RoadStop* road_stop(std::string_view scene) {
  for (const RoadStop& stop : kRoad)
    if (stop.scene == scene) return &stop;
  return nullptr;
}

// The names of the scenes `scene` leads to, for those who prepare them ahead (the window).
inline std::vector<std::string> road_scenes_after(std::string_view scene) {
  std::vector<std::string> next;
  if (const RoadStop* stop = road_stop(scene))
    for (std::string_view name : stop->leads_to)
      if (!name.empty()) next.emplace_back(name);
  return next;
}

}  // namespace bw
