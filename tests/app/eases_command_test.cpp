#include "app/eases_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ease.h"
#include "support/file_text.h"

namespace bw {
namespace {

// A final newline adds no empty entry, so the last element is the last data row.
std::vector<std::string> csv_lines() {
  std::ostringstream out;
  write_eases_csv(out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A fresh directory under the test temp folder, removed with the fixture.
class EasesSvg : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs apart.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("eases_svg_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST(EasesCsv, OneLinePerCurveAndStepAfterTheHeader) {
  const std::vector<std::string> lines = csv_lines();
  // This stops the test if the count differs from 3334, because the fixed indices below would
  // otherwise read past the end.
  ASSERT_EQ(lines.size(), static_cast<size_t>(33 * 101 + 1));
  EXPECT_EQ(lines[0], "name,t,value");
  EXPECT_EQ(lines[1], "easeInQuad,0.00,0");
  EXPECT_EQ(lines[2], "easeInQuad,0.01,0.0001");
  EXPECT_EQ(lines[3], "easeInQuad,0.02,0.0004");
  EXPECT_EQ(lines[26], "easeInQuad,0.25,0.0625");
  EXPECT_EQ(lines[51], "easeInQuad,0.50,0.25");
  EXPECT_EQ(lines[101], "easeInQuad,1.00,1");
  EXPECT_EQ(lines[102], "easeOutQuad,0.00,0");
  // Step 75 of the second curve: 1 - 0.25 * 0.25 = 0.9375.
  EXPECT_EQ(lines[102 + 75], "easeOutQuad,0.75,0.9375");
  EXPECT_EQ(lines.back(), "punch,1.00,0");
}

TEST(EasesCsv, CurvesInEnumerationOrderWithSixSignificantDigits) {
  const std::vector<std::string> lines = csv_lines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(33 * 101 + 1));
  for (int e = 0; e < kEaseCount; ++e) {
    const std::string name(ease_name(static_cast<EaseType>(e)));
    for (int i = 0; i <= 100; ++i) {
      const std::string& line = lines[1 + e * 101 + i];
      ASSERT_EQ(line.rfind(name + ",", 0), 0u) << line;
    }
  }
  EXPECT_EQ(lines[1 + 9 * 101 + 1], "easeInQuint,0.01,1e-10");
  EXPECT_EQ(lines[1 + 12 * 101 + 25], "easeInSine,0.25,0.0761205");
  EXPECT_EQ(lines[1 + 26 * 101 + 50], "easeInBack,0.50,-0.0876975");
  EXPECT_EQ(lines[1 + 32 * 101 + 50], "punch,0.50,-0.048825");
}

TEST_F(EasesSvg, WritesOneLabelledPlotPerCurve) {
  const std::filesystem::path path = dir_ / "eases.svg";
  std::string error = "untouched";
  ASSERT_TRUE(write_eases_svg(path.string(), &error));
  EXPECT_EQ(error, "untouched");
  const std::string svg = test::file_text(path);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  EXPECT_EQ(count(svg, "<text"), kEaseCount);
  EXPECT_EQ(count(svg, "<polyline"), kEaseCount);
  for (int e = 0; e < kEaseCount; ++e) {
    const std::string name(ease_name(static_cast<EaseType>(e)));
    EXPECT_EQ(count(svg, ">" + name + "</text>"), 1) << name;
  }
}

TEST_F(EasesSvg, FailsCleanlyOnAnUnwritablePath) {
  // A path below a plain file cannot be created, whoever runs the test.
  const std::filesystem::path file = dir_ / "plain";
  std::ofstream(file) << "x";
  const std::string path = (file / "eases.svg").string();
  std::string error;
  EXPECT_FALSE(write_eases_svg(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_GT(error.size(), path.size() + 10) << error;  // a reason follows the path
  // The error pointer is optional, and failure is still reported through the return value.
  EXPECT_FALSE(write_eases_svg(path, nullptr));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace bw
