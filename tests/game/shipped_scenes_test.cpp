// What every shipped scene must hold: a clip for each sound it names, a canvas over each UI
// element it places, a receiver for each message it sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "app/classes.h"
#include "game/game_support.h"
#include "platform/detail/asset_manifest.h"
#include "platform/reflect.h"
#include "support/file_text.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Hands a field's scene data to the field's own reader and notes the audio clips it asks for,
// so the field's type, not a list kept here, says what is a clip.
class ClipProbe final : public FieldReader {
 public:
  ClipProbe(const json& value, std::set<std::string>& clips) : value_(value), clips_(clips) {}

  bool read(int32_t&) override { return true; }
  bool read(float&) override { return true; }
  bool read(bool&) override { return true; }
  bool read(std::string&) override { return true; }
  bool read(Vec2&) override { return true; }
  bool read(Vec3&) override { return true; }
  bool read(Color&) override { return true; }
  bool read(Ref<SceneObject>&) override { return true; }
  bool read_choice(int&, std::span<const std::string_view>) override { return true; }
  bool read_array(const std::function<bool(FieldReader&)>& each) override {
    if (value_.is_array())
      for (const json& element : value_) {
        ClipProbe probe(element, clips_);
        each(probe);
      }
    return true;
  }
  bool read_members(const std::function<bool(std::string_view, FieldReader&)>& each) override {
    if (value_.is_object())
      for (const auto& [key, member] : value_.items()) {
        ClipProbe probe(member, clips_);
        each(key, probe);
      }
    return true;
  }
  bool read_asset(std::string&, std::string_view kind) override {
    if (kind == "audio clip" && value_.is_string()) clips_.insert(value_.get<std::string>());
    return true;
  }
  void fail(std::string_view) override {}

 private:
  const json& value_;
  std::set<std::string>& clips_;
};

// The clips named by the components of `object` and of everything under it.
void collect_clips(const json& object, std::set<std::string>& clips) {
  if (object.contains("components"))
    for (const json& component : object["components"]) {
      const ClassInfo* info = Registry::global().find(component.value("type", ""));
      if (!info) continue;
      std::unique_ptr<Component> scratch = info->create();
      for (const auto& [key, value] : component.items()) {
        const FieldInfo* field = info->field(key);
        if (!field) continue;
        ClipProbe probe(value, clips);
        field->read(*scratch, probe);
      }
    }
  for (const char* list : {"children", "templates", "objects"})
    if (object.contains(list))
      for (const json& child : object[list]) collect_clips(child, clips);
}

// Every audio clip that a scene names, in any component's field, objects and templates alike, is
// defined in sounds.json; a clip it lacks would play silent with a warning.
TEST(ShippedScenes, EverySoundTheyNameHasAClip) {
  register_all_classes();
  std::vector<std::string> errors;
  const AssetManifest assets = load_asset_manifests(BW_ASSETS_DIR, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  std::set<std::string> all;
  for (const auto& entry : fs::directory_iterator(BW_ASSETS_DIR "/scenes")) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const json scene =
        json::parse(file_text(entry.path()), nullptr, true, /*ignore_comments=*/true);
    std::set<std::string> clips;
    collect_clips(scene, clips);
    for (const std::string& clip : clips)
      EXPECT_NE(assets.sound(clip), nullptr) << "no clip '" << clip << "' in sounds.json";
    all.insert(clips.begin(), clips.end());
  }
  // Clips named in a template's component and in an object's.
  EXPECT_TRUE(all.count("button_click"));
  EXPECT_TRUE(all.count("eatingsound"));
}

// A UI element without a canvas above it is never drawn (the customers' accepted goods were not);
// a message that no component of its target takes is a slip in the data (a misspelt call).
TEST(ShippedScenes, EveryUiElementHasACanvasAndEveryMessageAReceiver) {
  for (const auto& entry : fs::directory_iterator(BW_ASSETS_DIR "/scenes")) {
    if (entry.path().extension() != ".json") continue;
    const std::string scene = entry.path().stem().string();
    TestWorld world(game::game_config());
    world.load(scene);
    world.frames(1);
    for (const LogEntry& e : Log::captured())
      for (const char* slip : {"has no Canvas", "has no receiver"})
        EXPECT_EQ(e.text.find(slip), std::string::npos) << scene << ": " << e.text;
  }
}

}  // namespace
}  // namespace bw::test
