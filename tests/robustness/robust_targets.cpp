/*
 * Feeds one outside text or byte string to its reader and returns an empty string if all went
 * well, or a sentence that says what went wrong. A refusal counts as a good outcome as long as it
 * comes with a proper message. What a reader accepts is checked for values out of range and, for
 * scenes, scripts, ads and stores, also put to use, since damage may show only then. Crashes,
 * hangs and sanitizer reports are left for the caller to notice. Engines, ads and manifests are
 * built anew in each call, so that one input does not affect the next.
 */
#include "robustness/robust_targets.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "app/classes.h"
#include "app/script.h"
#include "platform/detail/asset_manifest.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/local_ads.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace bw::robust {
namespace {

constexpr int kSceneFrames = 30;    // half a second: starts, first updates, early sequences
constexpr size_t kSceneTaps = 12;   // objects tapped after that, in hierarchy order
constexpr int kScriptFrames = 240;  // a script's first four seconds
constexpr double kLongestSound = 3600;

const std::string& label() {
  static const std::string text(kInputLabel);
  return text;
}

// Messages must say which file they are about.
std::string check_messages(const std::vector<std::string>& errors, bool accepted) {
  // An accepted input may still carry messages, and those must name the file too.
  if (!accepted && errors.empty()) return "refused without a message";
  for (const std::string& e : errors)
    if (!e.starts_with(label())) return "a message that does not name the file: " + e;
  return {};
}

// NaN and both infinities fail whatever `low` is.
bool finite_at_least(double v, double low) { return std::isfinite(v) && v >= low; }

// Every run the same, whatever ran before in the process (the screen size is process-wide).
EngineConfig quiet_config() {
  // Set again for every engine, because an earlier input in this process may have left another
  // size behind.
  set_screen_size({1280, 720});
  EngineConfig config;
  config.prefs_path = ":memory:";  // no scene folders: scene changes are refused and logged
  return config;
}

}  // namespace

// Loads the text as a scene, runs it for 30 frames, then taps where up to 12 of its objects stood
// at the start, at two frames a tap.
std::string scene_text(std::string_view text) {
  register_all_classes();
  Engine engine(quiet_config());
  const SceneLoadResult result = engine.scenes().load_text(text, label());
  if (std::string problem = check_messages(result.errors, result.ok); !problem.empty())
    return problem;
  if (!result.ok) return {};
  // Where the first objects stand, taken now: running the scene may destroy them.
  std::vector<Vec3> targets;
  // The callback returns false once the twelfth position is in, which asks the visit to end.
  engine.visit_active([&](SceneObject& o) {
    targets.push_back(o.transform().position());
    return targets.size() < kSceneTaps;
  });
  engine.run_frames(kSceneFrames);
  for (const Vec3& at : targets) {
    // Looked up again for each tap, since the frames in between may destroy or replace the camera.
    // Without one, the world position itself serves as the screen point.
    const Camera* camera = Camera::main(engine);
    const Vec3 screen = camera ? camera->world_to_screen(at) : at;
    engine.service<Input>().queue_pointer_down({screen.x, screen.y});
    // Press and release fall in separate frames, so the scene sees the pointer held down for a
    // frame.
    engine.frame();
    engine.service<Input>().queue_pointer_up();
    engine.frame();
  }
  return {};
}

std::string input_script(std::string_view text) {
  std::string error;
  const std::optional<std::vector<ScriptCommand>> commands =
      parse_script(std::string(text), label(), error);
  // A refusal must start with the label and a colon.
  if (!commands) return error.starts_with(label() + ":") ? "" : "bad message: '" + error + "'";
  for (const ScriptCommand& c : *commands) {
    // `frames` holds a frame count, or for a `store` line the stored value (any 32-bit number).
    const bool negative_count = c.kind != ScriptCommand::Kind::store && c.frames < 0;
    // The points `a` and `b` may be negative or off the screen; they only have to be finite.
    if (!finite_at_least(c.seconds, 0) || negative_count || !std::isfinite(c.a.x) ||
        !std::isfinite(c.a.y) || !std::isfinite(c.b.x) || !std::isfinite(c.b.y))
      return "line " + std::to_string(c.line) + " was taken with a value out of range";
  }
  register_all_classes();
  Engine engine(quiet_config());
  // No scene is loaded here, so the script gets a camera made by hand.
  SceneObject& camera = engine.create_object("Main Camera");
  camera.set_tag("MainCamera");
  camera.transform().set_position({0, 0, -10});
  camera.add_component<Camera>();
  ScriptPlayer player(*commands);
  // The frame limit ends scripts that wait for hours. Commands go in before the frame that is to
  // see them.
  for (int frame = 0; frame < kScriptFrames && !player.done(); ++frame) {
    player.before_frame(engine);
    engine.frame();
  }
  return {};
}

std::string ads_settings(std::string_view text) {
  std::string error;
  const std::optional<LocalAdsSettings> settings = parse_ads_settings(text, &error);
  // Settings come from no file, so the message only has to be there, without a label.
  if (!settings) return error.empty() ? "refused without a message" : "";
  const LocalAdsSettings& s = *settings;
  // The fill rate is tested as "not within 0 to 1" because NaN fails both comparisons and is
  // caught that way. The reward may be negative, but must be finite.
  if (!finite_at_least(s.latency, 0) || !finite_at_least(s.display_time, 0) ||
      !(s.fill_rate >= 0 && s.fill_rate <= 1) || !std::isfinite(s.reward_amount))
    return "a setting was taken with a value out of range";
  LocalAds ads(s);
  ads.initialize("app");
  ads.initialize("game", true);
  std::shared_ptr<InterstitialAd> interstitial = ads.create_interstitial("interstitial");
  std::shared_ptr<RewardedVideo> rewarded = ads.rewarded_video();
  std::shared_ptr<BannerView> banner =
      ads.create_banner("banner", AdSize::smart, AdPosition::bottom);
  banner->load({});
  interstitial->load({true});
  rewarded->load({true}, "rewarded");
  // Plays ten seconds of made-up time in steps of 0.1. The ads are shown at 2, 4 and 6 seconds
  // whether or not they have loaded, so a long latency also tries showing too early. An ad opened
  // at 2.0 and still up at 2.5 is finished and closed there.
  for (int step = 0; step <= 100; ++step) {
    const double now = step * 0.1;
    ads.pump(now);
    if (step == 20) interstitial->show();
    if (step == 40) rewarded->show();
    if (step == 60) ads.show("video");
    if (step % 10 == 5 && ads.showing_fullscreen()) {
      ads.finish_video();
      ads.close_fullscreen();
    }
  }
  return {};
}

// Both readers get the same text, so each also meets manifests meant for the other. They share one
// manifest and one error list.
std::string asset_manifest(std::string_view text) {
  AssetManifest manifest;
  std::vector<std::string> errors;
  read_sprite_manifest(text, label(), manifest, errors);
  read_sound_manifest(text, label(), manifest, errors);
  for (const std::string& e : errors)
    if (!e.starts_with(label())) return "a message that does not name the file: " + e;
  // Written as "not all good" so that a NaN size, which fails every comparison, is reported.
  for (const auto& [name, sprite] : manifest.sprites)
    if (!(sprite.size.x > 0 && sprite.size.y > 0 && std::isfinite(sprite.size.x) &&
          std::isfinite(sprite.size.y)))
      return "sprite '" + name + "' was taken with a size out of range";
  for (const auto& [name, sound] : manifest.sounds) {
    // Sounds are synthesised sample by sample for their whole length.
    if (!finite_at_least(sound.length, 0) || sound.length > kLongestSound)
      return "sound '" + name + "' was taken with the length " + std::to_string(sound.length);
    for (const SoundVoice& v : sound.voices)
      if (!finite_at_least(v.start, 0) || !finite_at_least(v.seconds, 0) ||
          !finite_at_least(v.from_hz, 0) || !finite_at_least(v.to_hz, 0))
        return "sound '" + name + "' was taken with a voice out of range";
  }
  return {};
}

std::string store_file(std::string_view bytes) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("bunnyworks-robust-store-" + std::to_string(getpid()));
  // An exception skips the cleanup at the end, so the next call clears what was left.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite").string();
  // Binary mode keeps the bytes unchanged, and the unnamed stream closes the file before the store
  // opens it.
  std::ofstream(path, std::ios::binary) << bytes;
  std::string problem;
  {
    const std::unique_ptr<Prefs> prefs = Prefs::open(path);
    // The fallback always differs from the stored value: 0 is asked for with fallback 1, and 5
    // with fallback 0. A key that is listed but cannot be read thus shows up as a mismatch.
    for (const auto& [key, value] : prefs->all())
      if (prefs->get(key, value == 0 ? 1 : 0) != value) problem = "key '" + key + "' reads wrong";
    prefs->set("SoundOff", 7);
    if (prefs->get("SoundOff") != 7) problem = "a written value does not hold";
  }
  if (problem.empty()) {
    // The first store was closed at the end of its block, so this opens the file afresh after the
    // write and lists its keys.
    const std::unique_ptr<Prefs> again = Prefs::open(path);
    (void)again->all();
  }
  fs::remove_all(dir);
  return problem;
}

}  // namespace bw::robust
