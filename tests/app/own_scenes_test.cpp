// A folder of one's own scenes in front of the shipped ones, and the sound of a button made
// from docs/scenes.md alone, played headless with the game's binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/run_binary.h"
#include "support/scene_folder.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// The scene of the sound example in docs/scenes.md, as a newcomer would copy it.
std::string doc_example() {
  const std::string doc = file_text(fs::path(BW_ASSETS_DIR) / ".." / "docs" / "scenes.md");
  const std::string start = "```json\n// MyStart.json\n";
  const size_t from = doc.find(start);
  if (from == std::string::npos) return {};
  const size_t to = doc.find("```", from + start.size());
  return doc.substr(from + 8, to - from - 8);
}

struct Played {
  BinaryRun run;
  std::string scene;  // where the run ended
};

// Plays MyStart (or `scene`) with a tap on its button, and says where the run ended.
Played tap_the_button(const std::string& options, const std::string& scene = "MyStart") {
  SceneFolder files;
  files.add_text("tap", "wait 0.5\ntap 0 0\nwait 1\n");
  const fs::path folder(files.path());
  Played p;
  p.run = run_bunnyworks("play --headless --prefs :memory: --quiet-per-frame " + options +
                         " --scene " + scene + " --script " + (folder / "tap.json").string() +
                         " --dump-scene " + (folder / "dump.json").string());
  const std::string dump = file_text(folder / "dump.json");
  const std::string key = "\"scene\": \"";
  if (const size_t at = dump.find(key); at != std::string::npos)
    p.scene = dump.substr(at + key.size(), dump.find('"', at + key.size()) - at - key.size());
  return p;
}

TEST(OwnScenes, AFolderOfOnesOwnGoesBeforeTheShippedScenesInTheOrderGiven) {
  ASSERT_FALSE(doc_example().empty()) << "docs/scenes.md has no MyStart.json example";
  SceneFolder mine, replaced, other;
  mine.add_text("MyStart", doc_example());
  // A level selection of one's own, in place of the game's.
  replaced.add_text("MainSelection", R"({"objects": [{"name": "Mine"}]})");
  // Another MyStart, with nothing to press.
  other.add_text("MyStart", R"({"objects": []})");
  const struct {
    const char* name;
    std::string options;
    std::string ends_in;
    std::string said;  // in the output
  } cases[] = {
      {"into the game's own scene", "--scenes " + mine.path(), "MainSelection", "info Find"},
      {"a shipped name replaced", "--scenes " + mine.path() + " --scenes " + replaced.path(),
       "MainSelection", ""},
      {"the first folder first", "--scenes " + other.path() + " --scenes " + mine.path(), "MyStart",
       ""},
      {"the folder alone", "--no-shipped-scenes --scenes " + mine.path(), "MyStart",
       "no scene named 'MainSelection'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Played p = tap_the_button(c.options);
    EXPECT_EQ(p.run.code, 0) << p.run.out;
    EXPECT_EQ(p.scene, c.ends_in) << p.run.out;
    if (!c.said.empty()) {
      EXPECT_NE(p.run.out.find(c.said), std::string::npos) << p.run.out;
    }
  }
  // The replacement is the one that loaded: the game's selection logs its buttons.
  EXPECT_EQ(tap_the_button("--scenes " + mine.path() + " --scenes " + replaced.path())
                .run.out.find("info Find"),
            std::string::npos);
}

// One "sound TIME start|stop CLIP VOLUME OBJECT" line.
struct SoundLine {
  double time;
  std::string what, clip, volume, object;
};

std::vector<SoundLine> sound_lines(const std::string& out) {
  std::vector<SoundLine> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("sound ")) continue;
    std::istringstream words(line.substr(6));
    SoundLine s;
    words >> s.time >> s.what >> s.clip >> s.volume;
    std::getline(words >> std::ws, s.object);
    lines.push_back(s);
  }
  return lines;
}

double first_time_of(const std::string& out, const std::string& text) {
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) return std::atof(line.c_str());
  return -1;
}

// The click of the button in docs/scenes.md is in the sound log, and it plays to its end
// although its press loads the next scene, whose objects take the place of the click's source.
TEST(OwnScenes, TheDocsButtonClicksAndTheClickIsHeardToItsEndInTheNextScene) {
  SceneFolder mine;
  mine.add_text("MyStart", doc_example());
  const Played logged = tap_the_button("--sound-log --scenes " + mine.path());
  ASSERT_EQ(logged.run.code, 0) << logged.run.out;
  EXPECT_EQ(logged.scene, "MainSelection");
  const std::vector<SoundLine> sounds = sound_lines(logged.run.out);
  ASSERT_EQ(sounds.size(), 2u) << logged.run.out;
  EXPECT_EQ(sounds[0].what, "start");
  EXPECT_EQ(sounds[0].clip, "button_click");
  EXPECT_EQ(sounds[0].volume, "0.8");
  EXPECT_EQ(sounds[0].object, "Click");
  EXPECT_EQ(sounds[1].what, "stop");
  EXPECT_EQ(sounds[1].object, "Click");
  const double next_scene = first_time_of(logged.run.out, "info Find");
  EXPECT_GT(next_scene, sounds[0].time);
  EXPECT_GT(sounds[1].time, next_scene) << "the click was cut when its scene went";

  // The game's own log is the same without the sound log.
  const Played quiet = tap_the_button("--scenes " + mine.path());
  std::string without;
  std::istringstream in(logged.run.out);
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("sound ")) without += line + "\n";
  EXPECT_EQ(without, quiet.run.out);
}

}  // namespace
}  // namespace bw::test
