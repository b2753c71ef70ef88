// A pay-out played by the game's own binary from a script, as a developer would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/prefs.h"
#include "support/run_binary.h"
#include "support/scene_folder.h"
#include "support/temp_folder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Where the customer's two goods are (at local x 0 and at 332), the pop-up's first carrot and
// its box: the fixture holds the goods over the customer and the pop-up right of the counter;
// the shipped scene holds them at its sides and the pop-up at the left, clear of it.
struct Layout {
  const char* good1;
  const char* good2;
  double first_x, carrots_y;
  const char* box;
};
constexpr Layout kFixtureLayout{"-6 -0.8", "3.2 -0.8", 2.1, 0.9, "4.5 -1.9"};
constexpr Layout kShippedLayout{"-7.375 -2.175", "3.675 -2.175", -7.0, -0.35, "-4.6 -2.0"};

// The script of one good: into the intake, the machine's switch, belt, scanner, then every
// carrot place of the pop-up (the pieces not asked for cannot be touched).
std::string one_good(const char* good, const char* machine_switch, const Layout& at) {
  std::ostringstream s;
  s << "drag " << good << " -1.23 0.6 0.3\nwait 0.2\n"
    << "tap " << machine_switch << "\nwait 1.0\n"
    << "tap 3 2\nwait 0.8\n"
    << "tap 6.6 2\nwait 0.8\n";
  for (int i = 0; i < 7; ++i)
    s << "drag " << at.first_x + 0.8 * i << " " << at.carrots_y << " " << at.box
      << " 0.2\nwait 0.05\n";
  s << "wait 1.5\n";
  return s.str();
}

// The fixture loaded as the pay-out, or the game's own scene file when empty.
class PayOutRunner : public ::testing::TestWithParam<const char*> {};

TEST_P(PayOutRunner, AScriptPaysOutATwoGoodCustomer) {
  test::SceneFolder stand_in;
  const std::string fixture = GetParam();
  if (!fixture.empty()) stand_in.add_fixture(fixture, "PayOutScene");
  const std::string scenes = fixture.empty() ? BW_ASSETS_DIR "/scenes" : stand_in.path();
  const test::TempFolder folder("bw-payout");
  const fs::path& dir = folder.path();
  const fs::path store = dir / "prefs.sqlite";
  {
    auto prefs = Prefs::open(store.string());
    prefs->set("Customer1", 1);
    prefs->set("Customer1Item1", 3);   // chocolate: the second machine
    prefs->set("Customer1Item2", 12);  // basket: the first machine
  }
  const fs::path script = dir / "payout.script";
  const Layout& at = fixture.empty() ? kShippedLayout : kFixtureLayout;
  std::ofstream(script) << "# walk in, then the two goods\nwait 2.2\n"
                        << one_good(at.good1, "0.9 1", at)   // at local x 0
                        << one_good(at.good2, "-3.3 1", at)  // at local x 332
                        << "wait 4\n";

  test::BinaryRun r = test::run_bunnyworks(
      "play --headless --no-shipped-scenes --scenes " + scenes + " --scene PayOutScene --prefs " +
      store.string() + " --script " + script.string() + " --dump-prefs");
  EXPECT_EQ(r.code, 0) << r.out;
  auto in_order = [&](std::initializer_list<const char*> lines) {
    size_t at = 0;
    for (const char* line : lines) {
      at = r.out.find(line, at);
      if (at == std::string::npos) return ::testing::AssertionFailure() << "missing " << line;
    }
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(in_order({" info choco Trigger\n", " info Customer Done\n", " info Trigger\n",
                        " info Customer Done\n", " info Call next\n", " info Scene Complete\n"}))
      << r.out;
  for (const char* key : {"Customer1=0\n", "Customer1Item1=0\n", "Customer1Item2=66\n", "b-6=1\n"})
    EXPECT_NE(r.out.find(key), std::string::npos) << key << r.out;
  EXPECT_EQ(r.out.find(" warning "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(" error "), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PayOutRunner, ::testing::Values("PayOutTest", ""));

}  // namespace
}  // namespace bw
