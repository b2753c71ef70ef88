// The engine's fixed-step loop for real time (the window's): how many frames each stretch of
// real time runs.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace bw::test {
namespace {

struct RealTimeCase {
  const char* what;
  std::vector<double> elapsed;  // seconds of real time per picture
  std::vector<int> frames;      // frames run for each
};

constexpr double kStep = 1.0 / 60.0;

const std::vector<RealTimeCase> kCases = {
    {"the first picture shows the first frame", {0, kStep, kStep}, {1, 1, 1}},
    {"a fast display runs a frame every other picture",
     {0, kStep / 2, kStep / 2, kStep / 2},
     {1, 0, 1, 0}},
    {"a slow display catches up", {0, 3 * kStep}, {1, 3}},
    {"after a stall the game slows down instead of jumping", {0, 10.0, 0}, {1, 4, 1}},
};

class RealTime : public ::testing::TestWithParam<RealTimeCase> {};

TEST_P(RealTime, RunsTheFramesThatCameDue) {
  EngineConfig config;
  config.step = kStep;
  config.real_clock = true;
  Engine engine(config);
  int before = 0;
  std::vector<int> frames;
  for (double e : GetParam().elapsed) frames.push_back(engine.run_real_time(e, [&] { ++before; }));
  EXPECT_EQ(frames, GetParam().frames) << GetParam().what;
  int total = 0;
  for (int f : frames) total += f;
  EXPECT_EQ(before, total);
  EXPECT_EQ(engine.frame_count(), static_cast<uint64_t>(total));
}

INSTANTIATE_TEST_SUITE_P(Pictures, RealTime, ::testing::ValuesIn(kCases));

TEST(RealTimeClock, AdvancesByTheClampedRealTime) {
  EngineConfig config;
  config.real_clock = true;
  Engine engine(config);
  engine.run_real_time(0);
  engine.run_real_time(0.1);
  EXPECT_NEAR(engine.clock().real_time(), 0.1, 1e-9);
  engine.run_real_time(5.0);  // a stall counts a quarter of a second
  EXPECT_NEAR(engine.clock().real_time(), 0.35, 1e-9);
}

}  // namespace
}  // namespace bw::test
