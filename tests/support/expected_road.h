// The road the tests expect, written once: one play-through, scene after scene. It is the
// oracle that the game's road table (common/road.h) and the scene data are checked against.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace bw::test {

inline const std::vector<std::string> kPlayThrough = {
    "MainMenu",      "MainSelection", "FactoryScene1", "FactoryScene3", "FactoryScene4",
    "FactoryScene5", "FactoryScene6", "FactoryScene7", "FactoryScene7", "FactoryScene7",
    "FactoryScene7", "FactoryScene7", "FactoryScene8", "MainSelection", "MarketScene",
    "PayOutScene",   "FinalScene",    "MainSelection"};

// The play-through's scenes, each once, in the order it first meets them.
inline std::vector<std::string> expected_scenes() {
  std::vector<std::string> out;
  for (const std::string& s : kPlayThrough)
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  return out;
}

}  // namespace bw::test
