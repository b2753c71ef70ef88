// The menu scenes run headless with the game's own binary, as a developer runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/run_binary.h"

namespace {

struct SceneRun {
  const char* scenes;
  const char* scene;
};

class ShellHeadless : public ::testing::TestWithParam<SceneRun> {};

// The menu's components run from the scene file: the sound button creates its key, the menu
// switch is left unwritten, and nothing logs a warning or an error.
TEST_P(ShellHeadless, TheMenuRunsAndCreatesTheSoundKey) {
  bw::test::BinaryRun r = bw::test::run_bunnyworks(
      std::string("play --headless --no-shipped-scenes --scenes ") + GetParam().scenes +
      " --scene " + GetParam().scene + " --seconds 1 --prefs :memory: --dump-prefs");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("sounds=1\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("SoundOff="), std::string::npos)
      << "the menu switch is not written at start";
  EXPECT_EQ(r.out.find(" warning "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(" error "), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShellHeadless,
                         ::testing::Values(SceneRun{BW_TEST_FIXTURES "/scenes", "ShellMenu"},
                                           SceneRun{BW_ASSETS_DIR "/scenes", "MainMenu"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
