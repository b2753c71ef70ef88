/*
 * Feeds sprite and sound manifests, the shipped ones and small inline texts, through the readers
 * and checks the tables and errors that come out. The readers fill an AssetManifest passed in by
 * the caller and append to a list of errors, leaving out a bad entry without dropping the good
 * ones beside it. Lookups by name return null for anything not stored. apply_asset_manifest() is
 * the last stage: after it, sizes and lengths are found through Sprite and AudioClip names instead
 * of the manifest object.
 */
#include "platform/detail/asset_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/asset.h"
#include "platform/audio.h"
#include "support/test_world.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(AssetManifest, ShippedManifestsReadCleanlyAndNameExistingFiles) {
  std::vector<std::string> errors;
  AssetManifest m = load_asset_manifests(BW_ASSETS_DIR, errors);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Without this an empty table would let the loop below pass with nothing checked.
  ASSERT_FALSE(m.sprites.empty());
  for (const auto& [name, sprite] : m.sprites) {
    // An entry without a file name stands for its own name plus ".svg"; the reader leaves the
    // field empty and whoever uses the entry fills in the default.
    std::string file = sprite.file.empty() ? name + ".svg" : sprite.file;
    EXPECT_TRUE(fs::is_regular_file(fs::path(m.sprite_dir) / file)) << name << ": " << file;
  }
}

TEST(AssetManifest, EverySoundTheGameNamesIsDefined) {
  std::vector<std::string> errors;
  AssetManifest m = load_asset_manifests(BW_ASSETS_DIR, errors);
  // Written out by hand: a sound used elsewhere under a new name is not checked until it is added
  // here.
  std::vector<std::string> names = {
      "item_selection_1", "Click1", "Click2", "magic", "magic2",      "ClickSound", "BtnSound",
      "pop_up_close",     "choose", "task4",  "task5", "eatingsound", "menu_music", "game_music"};
  // The numbered families count from 1 and include their upper bound, which with the 14 names
  // above makes 39 sounds.
  for (int i = 1; i <= 8; ++i) names.push_back("Sound" + std::to_string(i));
  for (int i = 1; i <= 14; ++i) names.push_back("random" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) names.push_back("pour_liquid" + std::to_string(i));
  for (const std::string& name : names) {
    const SoundDefinition* s = m.sound(name);
    // Stops the test at a missing sound, since the next lines dereference the pointer.
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(s->length, 0) << name;
    EXPECT_FALSE(s->voices.empty()) << name;
  }
}

TEST(AssetManifest, SpriteEntriesGiveSizesAndFiles) {
  AssetManifest m;
  std::vector<std::string> errors;
  read_sprite_manifest(R"({ "sprites": { // comments are allowed
      "bunny": { "size": [2, 2.6] }, "good1": { "file": "chocolate1.svg", "size": [1, 1] } } })",
                       "sprites.json", m, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(m.sprite("bunny")->size, (Vec2{2, 2.6f}));
  // An omitted "file" stays empty here instead of turning into "bunny.svg".
  EXPECT_EQ(m.sprite("bunny")->file, "");
  EXPECT_EQ(m.sprite("good1")->file, "chocolate1.svg");
  EXPECT_EQ(m.sprite("carrot"), nullptr);
}

TEST(AssetManifest, MelodiesBecomeOneVoicePerNote) {
  AssetManifest m;
  std::vector<std::string> errors;
  // With a beat of 0.5 s and a start at 1 s, C5 lasts from 1.0 to 1.5, the rest "-" until 2.0, and
  // E5*2 takes two beats, until 3.0. The rest moves the time on but makes no voice, so two notes
  // and the chirp give three voices.
  read_sound_manifest(R"({ "sounds": { "tune": { "voices": [
      { "melody": "C5 - E5*2", "beat": 0.5, "wave": "triangle", "at": 1 },
      { "chirp": [200, 400], "seconds": 0.25 } ] } } })",
                      "sounds.json", m, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  const SoundDefinition& s = *m.sound("tune");
  ASSERT_EQ(s.voices.size(), 3u);
  EXPECT_DOUBLE_EQ(s.voices[0].start, 1.0);
  EXPECT_DOUBLE_EQ(s.voices[0].seconds, 0.5);
  EXPECT_NEAR(s.voices[0].from_hz, 523.25, 0.01);
  EXPECT_EQ(s.voices[0].wave, Wave::triangle);
  EXPECT_DOUBLE_EQ(s.voices[1].start, 2.0);  // after the rest
  EXPECT_DOUBLE_EQ(s.voices[1].seconds, 1.0);
  EXPECT_DOUBLE_EQ(s.voices[2].from_hz, 200);
  EXPECT_DOUBLE_EQ(s.voices[2].to_hz, 400);
  // The length is the latest end among the voices, not the sum of their durations.
  EXPECT_DOUBLE_EQ(s.length, 3.0);  // the last note ends at 3 s
}

TEST(AssetManifest, NoteNames) {
  // Frequencies count semitones from A4 = 440 Hz, so C4, nine below, is 440 * 2^(-9/12) = 261.626,
  // and A#4 equals Bb4. The result 0 means "not a note": a wrong or lower-case letter, a missing
  // octave, or an octave out of range.
  const std::pair<const char*, double> cases[] = {
      {"A4", 440.0}, {"C4", 261.626}, {"A#4", 466.164}, {"Bb4", 466.164}, {"C0", 16.352},
      {"H4", 0},     {"A", 0},        {"A9", 0},        {"C#", 0},        {"a4", 0}};
  for (const auto& [note, hz] : cases) EXPECT_NEAR(note_frequency(note), hz, 0.01) << note;
}

// A manifest text that must be refused. The sound texts call their entry "s" and the sprite texts
// "b", because the loops look up those names to show that nothing was stored.
struct BadManifest {
  const char* text;
  const char* message;  // part of the one error
};

TEST(AssetManifest, BadEntriesAreNamedAndLeftOut) {
  // Errors read as file, entry, then voice, with voices counted from 1. The last two texts fail
  // before any entry is reached, so their errors name the file alone. Misspelled keys such as
  // 'lowpas' are errors too and are not skipped silently.
  const BadManifest sounds[] = {
      {R"({"sounds": {"s": {"voices": [{"tone": 440}]}}})",
       "sounds.json: s: voice 1: 'seconds' is missing"},
      {R"({"sounds": {"s": {"voices": [{"tone": 440, "seconds": 1, "chirp": [1, 2]}]}}})",
       "give exactly one of tone, chirp, noise, melody"},
      {R"({"sounds": {"s": {"voices": [{"melody": "C5 X5"}]}}})", "'X5' is not a note"},
      {R"({"sounds": {"s": {"voices": [{"melody": "C5*0"}]}}})", "bad note length in 'C5*0'"},
      {R"({"sounds": {"s": {"voices": [{"noise": true, "seconds": 1, "lowpas": 0.5}]}}})",
       "unknown key 'lowpas'"},
      {R"({"sounds": {"s": {"voices": [{"tone": 440, "seconds": 1, "volume": 2}]}}})",
       "'volume' must be a number from 0 to 1"},
      {R"({"sounds": {"s": {"voices": [{"tone": 440, "seconds": 1, "wave": "sawtooth"}]}}})",
       "'wave' must be one of sine, square, triangle, saw"},
      {R"({"sounds": {"s": {"file": "s.ogg"}}})", "a sound file needs its \"length\""},
      {R"({"sounds": {"s": {"file": "s.ogg", "length": 1, "voices": []}}})", "give either"},
      {R"({"sounds": {"s": {"voices": []}}})", "'voices' must be a list of at least one voice"},
      {R"({"sounds": [1, 2]})", "sounds.json: expected an object"},
      {R"({"sounds": {"s": {"voices": [})", "sounds.json: [json.exception.parse_error"},
  };
  for (const BadManifest& c : sounds) {
    // A new manifest and error list for each text, so front() is this text's error and a stored
    // "s" could not come from an earlier one.
    AssetManifest m;
    std::vector<std::string> errors;
    read_sound_manifest(c.text, "sounds.json", m, errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
    EXPECT_EQ(m.sound("s"), nullptr) << c.text;
  }
  // A size needs two numbers above zero, and a "file" that is given must not be empty, although
  // leaving it out is fine.
  const BadManifest sprites[] = {
      {R"({"sprites": {"b": {"size": [0, 1]}}})",
       "sprites.json: b: 'size' must be [width, height]"},
      {R"({"sprites": {"b": {"size": [1]}}})", "'size' must be [width, height]"},
      {R"({"sprites": {"b": {"file": ""}}})", "'file' must be a file name"},
      {R"({"sprites": {"b": {"sise": [1, 1]}}})", "unknown key 'sise'"},
      {R"({"sprite": {}})", "sprites.json: expected an object"},
  };
  for (const BadManifest& c : sprites) {
    AssetManifest m;
    std::vector<std::string> errors;
    read_sprite_manifest(c.text, "sprites.json", m, errors);
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors.front().find(c.message), std::string::npos) << errors.front();
    EXPECT_EQ(m.sprite("b"), nullptr) << c.text;
  }
}

TEST(AssetManifest, AGoodEntryStaysBesideABadOne) {
  AssetManifest m;
  std::vector<std::string> errors;
  read_sound_manifest(R"({"sounds": {"bad": {"voices": [{"tone": -1, "seconds": 1}]},
                                     "good": {"voices": [{"tone": 440, "seconds": 0.5}]}}})",
                      "sounds.json", m, errors);
  // The negative tone costs one error and its own entry; "good", which comes after it in the same
  // text, is still read.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(m.sound("bad"), nullptr);
  ASSERT_NE(m.sound("good"), nullptr);
}

TEST(AssetManifest, AppliedLengthsDecideHowLongASourcePlays) {
  AssetManifest m;
  std::vector<std::string> errors;
  read_sound_manifest(
      R"({"sounds": {"manifest_test_beep": {"voices": [{"tone": 440, "seconds": 0.5}]}}})",
      "sounds.json", m, errors);
  read_sprite_manifest(R"({"sprites": {"manifest_test_sprite": {"size": [3, 2]}}})", "sprites.json",
                       m, errors);
  // Applied before the clip is looked up and played below. From here on the sprite's size is found
  // by name alone, without m.
  apply_asset_manifest(m);
  EXPECT_EQ(Sprite::named("manifest_test_sprite").info()->size, (Vec2{3, 2}));

  test::TestWorld world;
  SceneObject& o = world.object("Beeper");
  AudioSource& source = world.add<AudioSource>(o);
  source.clip = AudioClip::named("manifest_test_beep");
  world.frames(1);
  source.play();
  // The two waits bracket the sound's 0.5 s: at 0.45 s it must still be playing, at 0.55 s it must
  // have ended. Both leave 0.05 s of room for the size of a frame.
  world.seconds(0.45);
  EXPECT_TRUE(source.is_playing());
  world.seconds(0.1);
  EXPECT_FALSE(source.is_playing());
}

}  // namespace
}  // namespace bw
