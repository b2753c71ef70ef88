// The road table against the tests' own play-through, and `bunnyworks road` printing it.
#include "common/road.h"

#include <gtest/gtest.h>

#include <set>

#include "support/expected_road.h"
#include "support/run_binary.h"

namespace bw::test {
namespace {

TEST(Road, TheTableNamesTheScenesInPlayOrder) {
  std::vector<std::string> table;
  for (const RoadStop& stop : kRoad) table.emplace_back(stop.scene);
  EXPECT_EQ(table, expected_scenes());
}

// Each scene leads forward exactly where the play-through goes next from it.
TEST(Road, EachStopLeadsWhereThePlayThroughGoesOn) {
  for (const RoadStop& stop : kRoad) {
    std::set<std::string> next;
    for (size_t i = 1; i < kPlayThrough.size(); ++i)
      if (kPlayThrough[i - 1] == stop.scene) next.insert(kPlayThrough[i]);
    std::set<std::string> table;
    for (std::string_view s : stop.leads_to)
      if (!s.empty()) table.emplace(s);
    EXPECT_EQ(table, next) << stop.scene;
  }
  EXPECT_EQ(road_stop("Sandbox"), nullptr);
}

TEST(Road, TheCommandPrintsEachSceneWithWhereItLeads) {
  const BinaryRun run = run_bunnyworks("road");
  ASSERT_EQ(run.code, 0) << run.out;
  std::string want;
  for (const RoadStop& stop : kRoad) {
    want += std::string(stop.scene);
    for (std::string_view s : stop.leads_to)
      if (!s.empty()) want += " " + std::string(s);
    want += "\n";
  }
  EXPECT_EQ(run.out, want);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "MainMenu MainSelection");
}

}  // namespace
}  // namespace bw::test
