// The window prepares the pictures of the scenes that can follow the one being played: once
// the preparation is done, entering the next scene rasterises nothing (every raster its first
// picture needs is ready), and the look-ahead writes nothing into the game's log. A look-ahead
// is spread over steps (load, first frame and pictures asked for, teardown), a see-through
// sprite is prepared and kept while its scene plays, and the first scene can be prepared whole
// before its first picture.
#include "frontend/scene_preparer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "common/road.h"
#include "frontend/ads_screen.h"
#include "frontend/item_layout.h"
#include "frontend/letterbox.h"
#include "frontend/scene_renderer.h"
#include "game/game_support.h"
#include "platform/detail/draw_list.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

size_t files_in(const fs::path& dir) {
  std::error_code ec;
  size_t n = 0;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    n += it->is_regular_file() ? 1 : 0;
  return n;
}

// Drawn at its own size, as the renderer draws a picture within a pixel of the drawn size.
bool at_size(const Picture& p, const ItemFrame& f) {
  return std::abs(p.width - f.width) < kOwnSizeSlack &&
         std::abs(p.height - f.height) < kOwnSizeSlack;
}

class ScenePreparerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CACHE_HOME");
    saved_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_CACHE_HOME", cache_.c_str(), 1);
    fs::remove_all(cache_);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_TRUE(renderer_) << SDL_GetError();
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    fs::remove_all(cache_);
    if (saved_)
      setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_CACHE_HOME");
  }
  // One frame and its picture, as the window draws them.
  void frame(SceneRenderer& scene, bool entering) {
    world.frames(1);
    build_draw_list(world.engine(), list);
    if (entering) scene.enter_scene();
    scene.draw(list, viewport());
    scene.end_frame();
  }
  Viewport viewport() const { return fit_viewport(1280, 720, list.screen); }
  // Steps the preparer once a frame until it is done.
  void prepare_all(ScenePreparer& preparer, SceneRenderer& scene) {
    const auto start = std::chrono::steady_clock::now();
    do {
      preparer.step(world.engine().scenes().active_name(), viewport(), scene.sprites());
      frame(scene, false);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (!preparer.idle(scene.sprites()) &&
             std::chrono::steady_clock::now() - start < std::chrono::seconds(20));
    ASSERT_TRUE(preparer.idle(scene.sprites()));
  }
  // Whether the sprite's first picture at the drawn size of the item is that size: prepared
  // (a size not drawn before is first drawn from a raster of a size step).
  bool ready_at_size(SceneRenderer& scene, std::string_view sprite) {
    for (const DrawItem& item : list.items) {
      if (!item.sprite || item.sprite.name() != sprite) continue;
      const ItemFrame f = item_frame(item, viewport(), list.screen);
      const Picture p = scene.sprites().get(item.sprite.name(), f.width, f.height);
      return at_size(p, f);
    }
    ADD_FAILURE() << sprite << " is not drawn";
    return false;
  }

  const AssetManifest& assets = game_assets();
  TestWorld world{game::game_config(1)};
  DrawList list;
  fs::path cache_ = fs::temp_directory_path() / ("bw-preparer-test-" + std::to_string(getpid()));
  std::optional<std::string> saved_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ScenePreparerTest, TheNextScenesRastersAreReadyAtItsEntry) {
  {
    SceneRenderer scene(renderer_, assets, BW_ASSETS_DIR "/fonts");
    ScenePreparer preparer(world.engine().config(),
                           [](const std::string& s) { return road_scenes_after(s); });
    world.load("MainMenu");
    frame(scene, true);
    const size_t entry_files = files_in(cache_);
    // The first step loads the selection in an engine of its own and asks for no picture yet;
    // the second runs its first frame and asks for its pictures.
    preparer.step("MainMenu", viewport(), scene.sprites());
    EXPECT_FALSE(preparer.idle(scene.sprites()));
    EXPECT_EQ(scene.sprites().preparing(), 0u);
    preparer.step("MainMenu", viewport(), scene.sprites());
    EXPECT_GT(scene.sprites().preparing(), 0u);
    prepare_all(preparer, scene);
    // The selection's rasters were made and kept, and its look-ahead logged nothing (its
    // buttons log a find each when the scene starts).
    const size_t prepared_files = files_in(cache_);
    EXPECT_GT(prepared_files, entry_files);
    EXPECT_EQ(world.log_count("Find"), 0);

    world.load("MainSelection");
    frame(scene, true);
    EXPECT_GT(world.log_count("Find"), 0);
    EXPECT_EQ(files_in(cache_), prepared_files) << "the entry rasterised a picture again";
  }
  // A renderer of its own enters the same scene without preparing it: it does rasterise, so
  // the check above can fail.
  fs::remove_all(cache_);
  SceneRenderer fresh(renderer_, assets, BW_ASSETS_DIR "/fonts");
  world.load("MainSelection");
  frame(fresh, true);
  EXPECT_GT(files_in(cache_), 0u);
}

TEST_F(ScenePreparerTest, ASeeThroughSpriteIsPreparedAndKeptWhileItsScenePlays) {
  // Factory scene 1's black layer is the menu background drawn clear until its transition
  // darkens the scene, long after the entry.
  SceneRenderer scene(renderer_, assets, BW_ASSETS_DIR "/fonts");
  ScenePreparer preparer(world.engine().config(),
                         [](const std::string& s) { return road_scenes_after(s); });
  world.load("MainSelection");
  frame(scene, true);
  prepare_all(preparer, scene);
  world.load("FactoryScene1");
  frame(scene, true);
  for (int i = 0; i < 400; ++i) {  // longer than an undrawn picture is kept
    preparer.step(world.engine().scenes().active_name(), viewport(), scene.sprites());
    frame(scene, false);
  }
  EXPECT_TRUE(ready_at_size(scene, "menu_bg"));
}

TEST_F(ScenePreparerTest, TheFirstSceneIsPreparedWholeBeforeItsFirstPicture) {
  SceneRenderer scene(renderer_, assets, BW_ASSETS_DIR "/fonts");
  std::vector<std::string> sounds;
  ScenePreparer preparer(world.engine().config(), {},
                         [&](const std::string& clip) { sounds.push_back(clip); });
  world.load("MainMenu");
  preparer.prepare_now("MainMenu", 1280, 720, scene.sprites());
  EXPECT_TRUE(preparer.idle(scene.sprites()));
  EXPECT_EQ(world.log_count("Find"), 0);
  // The menu's music starts in its first frame.
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "menu_music"), sounds.end());
  // Its banner takes a strip in the first picture: the pictures are ready at the view beside it.
  world.frames(1);
  build_draw_list(world.engine(), list);
  AdsWindowLayout layout;
  layout.update(world.engine(), 1280, 720, screen_size());
  ASSERT_LT(layout.layout.view.height, 720);
  for (const DrawItem& item : list.items) {
    if (!item.sprite || item.color.a <= 0) continue;
    const ItemFrame f = item_frame(item, layout.layout.view, list.screen);
    const Picture p = scene.sprites().get(item.sprite.name(), f.width, f.height);
    EXPECT_TRUE(at_size(p, f)) << item.sprite.name();
  }
}

}  // namespace
}  // namespace bw::test
