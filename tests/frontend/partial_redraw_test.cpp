// A window whose target keeps its pixels (SDL's software renderer's surface, or a texture kept
// for an accelerated renderer) draws again only where the picture changed: after each frame its
// picture is, pixel for pixel, the one that drawing the same frame whole gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "frontend/ads_screen.h"
#include "frontend/kept_picture.h"
#include "frontend/picture_update.h"
#include "frontend/scene_renderer.h"
#include "platform/detail/draw_list.h"
#include "support/test_world.h"

namespace bw {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
using Drawn = PictureUpdate::Drawn;

// Where a target draws: on its surface (as the software renderer on the window's), or into a
// kept texture copied onto it (as accelerated renderers do); and whether it draws in areas over
// what it keeps or whole each time. The blitters differ by format, so a picture drawn into a
// texture is compared with one drawn whole into a texture.
enum class Into { surface, texture };
enum class Keeps { nothing, picture };

// A software renderer drawing into memory, brought up to date as the window does it.
class Target {
 public:
  Target(Into into, Keeps keeps)
      : into_(into),
        keeps_(keeps),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_((SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1"),
                   SDL_CreateSoftwareRenderer(surface_))),
        scene_(std::make_unique<SceneRenderer>(renderer_, test::game_assets(),
                                               BW_ASSETS_DIR "/fonts")),
        update_(*scene_),
        kept_(std::make_unique<KeptPicture>(renderer_)) {}
  ~Target() {
    kept_.reset();
    scene_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  Drawn draw(const DrawList& list, bool new_scene) {
    const WindowLayout& layout = window_.update(engine_dummy(), kWidth, kHeight, list.screen);
    bool fresh = false;
    const bool into_texture = into_ == Into::texture && kept_->begin(kWidth, kHeight, fresh);
    EXPECT_EQ(into_texture, into_ == Into::texture);
    if (fresh) update_.forget();
    const Drawn drawn = update_.update(list, {window_, kWidth, kHeight, false}, layout.view,
                                       new_scene, keeps_ == Keeps::picture);
    if (drawn != Drawn::nothing) scene_->end_frame();
    if (into_texture)
      kept_->end(drawn != Drawn::nothing);
    else if (drawn != Drawn::nothing)
      SDL_RenderPresent(renderer_);
    return drawn;
  }
  const std::vector<PixelBox>& areas() const { return update_.areas(); }
  std::vector<uint8_t> pixels() const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels);
    std::vector<uint8_t> out;
    for (int y = 0; y < kHeight; ++y)
      out.insert(out.end(), p + static_cast<size_t>(y) * surface_->pitch,
                 p + static_cast<size_t>(y) * surface_->pitch + kWidth * 4);
    return out;
  }

 private:
  // The layout needs an engine only for its ads; these scenes show none.
  static Engine& engine_dummy() {
    static Engine engine{[] {
      EngineConfig c;
      c.prefs_path = ":memory:";
      return c;
    }()};
    return engine;
  }

  Into into_;
  Keeps keeps_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SceneRenderer> scene_;
  PictureUpdate update_;
  std::unique_ptr<KeptPicture> kept_;
  AdsWindowLayout window_;
};

// The number of pixels that differ between two pictures.
int differing_pixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i + 4 <= std::min(a.size(), b.size()); i += 4)
    n += std::memcmp(&a[i], &b[i], 4) != 0;
  return n;
}

class PartialRedraw : public ::testing::Test {
 protected:
  // Draws the world's frame on both targets; the one that keeps its pixels must have drawn
  // `expected` and end with the whole drawing's picture.
  void draw(Drawn expected, const char* what) {
    build_draw_list(world.engine(), list);
    const bool entering = world.engine().scenes().loads() != loads;
    loads = world.engine().scenes().loads();
    EXPECT_EQ(whole.draw(list, entering) == Drawn::nothing, expected == Drawn::nothing) << what;
    EXPECT_EQ(kept.draw(list, entering), expected) << what;
    EXPECT_EQ(in_texture.draw(list, entering), expected) << what;
    EXPECT_EQ(differing_pixels(kept.pixels(), whole.pixels()), 0) << what;
    EXPECT_EQ(whole_texture.draw(list, entering) == Drawn::nothing, expected == Drawn::nothing)
        << what;
    EXPECT_EQ(differing_pixels(in_texture.pixels(), whole_texture.pixels()), 0) << what;
  }
  long area_pixels() const {
    long n = 0;
    for (const PixelBox& a : kept.areas()) n += long{a.width} * a.height;
    return n;
  }

  test::TestWorld world;
  DrawList list;
  uint64_t loads = ~uint64_t{0};  // the first picture is a scene's first
  Target whole{Into::surface, Keeps::nothing};
  Target kept{Into::surface, Keeps::picture};
  Target whole_texture{Into::texture, Keeps::nothing};
  Target in_texture{Into::texture, Keeps::picture};
};

// The shipped menu at rest: the chef breathes, the bunny hops, the factory shakes and goods
// ride its belt, a few small parts of the picture each frame.
TEST_F(PartialRedraw, TheMainMenuAtRestIsDrawnInPartsAsItIsWhole) {
  world.load("MainMenu");
  world.frames(1);
  draw(Drawn::whole, "the first picture");
  const std::vector<uint8_t> first = kept.pixels();
  std::vector<long> areas;
  for (int frame = 0; frame < 150; ++frame) {
    world.frames(1);
    build_draw_list(world.engine(), list);
    const Drawn drawn = kept.draw(list, false);
    whole.draw(list, false);
    EXPECT_EQ(in_texture.draw(list, false), drawn);
    whole_texture.draw(list, false);
    ASSERT_EQ(differing_pixels(kept.pixels(), whole.pixels()), 0) << "frame " << frame;
    ASSERT_EQ(differing_pixels(in_texture.pixels(), whole_texture.pixels()), 0)
        << "frame " << frame;
    if (drawn == Drawn::areas) areas.push_back(area_pixels());
  }
  ASSERT_GT(areas.size(), 140u);
  std::sort(areas.begin(), areas.end());
  EXPECT_LT(areas[areas.size() / 2], kWidth * kHeight / 10) << "the median frame's areas";
  EXPECT_GT(differing_pixels(kept.pixels(), first), 1000) << "the menu moved";
}

// After a scene change a veil over the whole picture clears: each of its pictures is drawn
// whole, and once it has gone the menu's motion is drawn in parts again.
TEST_F(PartialRedraw, TheVeilAfterASceneChangeIsDrawnWhole) {
  world.load("MainSelection");
  world.frames(1);
  draw(Drawn::whole, "the first scene");
  world.load("MainMenu");
  world.frames(1);
  draw(Drawn::whole, "the menu's first picture");
  int whole_pictures = 0, in_parts = 0;
  for (int frame = 0; frame < 40; ++frame) {
    world.frames(1);
    build_draw_list(world.engine(), list);
    const bool veiled = list.items.back().size.x >= list.screen.width;
    const Drawn drawn = kept.draw(list, false);
    whole.draw(list, false);
    ASSERT_EQ(differing_pixels(kept.pixels(), whole.pixels()), 0) << "frame " << frame;
    if (veiled) {
      EXPECT_EQ(drawn, Drawn::whole) << "frame " << frame;
    }
    whole_pictures += drawn == Drawn::whole;
    in_parts += drawn == Drawn::areas;
  }
  EXPECT_GT(whole_pictures, 10);  // 0.35 s of veil
  EXPECT_GT(in_parts, 10);
}

// The final scene's bites are sprite masks, drawn through layers of their own: such pictures
// are drawn whole, also into a kept texture.
TEST_F(PartialRedraw, MasksAreDrawnWholeIntoAKeptTextureToo) {
  world.load("FinalScene");
  world.frames(1);
  draw(Drawn::whole, "the first picture");
  for (int frame = 0; frame < 20; ++frame) {
    world.frames(3);
    build_draw_list(world.engine(), list);
    whole.draw(list, false);
    kept.draw(list, false);
    whole_texture.draw(list, false);
    in_texture.draw(list, false);
    ASSERT_EQ(differing_pixels(kept.pixels(), whole.pixels()), 0) << "frame " << frame;
    ASSERT_EQ(differing_pixels(in_texture.pixels(), whole_texture.pixels()), 0)
        << "frame " << frame;
    // The masked layer lands in the texture, not beside it: the same picture but for the
    // blitters' rounding.
    ASSERT_LT(differing_pixels(whole_texture.pixels(), whole.pixels()), kWidth * kHeight / 50)
        << "frame " << frame;
  }
}

class ThingsOverOthers : public PartialRedraw {
 protected:
  ThingsOverOthers() {
    world.camera();
    sprite(world.object("Background"), "menu_bg", -10);
    machine = &world.object("Machine");
    machine->transform().set_local_position({2, 0, 0});
    sprite(*machine, "machine", 1);
    // A scrolled belt: its picture wraps around, in two pieces, each scaled; clipped, a scaled
    // piece would be scaled again from a rounded part, so it is drawn whole.
    SceneObject& belt = world.object("Belt");
    belt.transform().set_local_position({-1, 0.2f, 0});
    sprite(belt, "belt", 0).textureOffset = {0.37f, 0};
    // Mirrored.
    SceneObject& bunny = world.object("Bunny");
    bunny.transform().set_local_position({-3, -1, 0});
    sprite(bunny, "bunny_happy", 3).flipX = true;
    good = &world.object("Good");
    good->transform().set_local_position({-6, 0, 0});
    sprite(*good, "chocolate1", 2).color = {1, 1, 1, 0.8f};
    world.frames(1);
    draw(Drawn::whole, "the first picture");
  }
  SpriteRenderer& sprite(SceneObject& o, const char* name, int order) {
    auto& s = world.add<SpriteRenderer>(o);
    s.sprite = Sprite::named(name);
    s.sortingOrder = order;
    return s;
  }
  SceneObject* machine = nullptr;
  SceneObject* good = nullptr;
};

// The good slides under the bunny and over the machine, a step a frame: each step is drawn in
// parts, the bunny and the machine drawn again where it passes.
TEST_F(ThingsOverOthers, AThingMovingAcrossOthersIsDrawnInParts) {
  for (int step = 1; step <= 30; ++step) {
    good->transform().set_local_position({-6 + step * 0.3f, 0.1f * (step % 3), 0});
    world.frames(1);
    draw(Drawn::areas, "a step");
  }
  good->transform().set_local_euler_angles({0, 0, 30});  // turned on top of the machine
  world.frames(1);
  draw(Drawn::areas, "turned");
  draw(Drawn::nothing, "nothing moved");
}

TEST_F(ThingsOverOthers, AThingThatGoesAwayLeavesWhatWasUnderIt) {
  good->transform().set_local_position({2, 0.5f, 0});  // over the machine
  world.frames(1);
  draw(Drawn::areas, "over the machine");
  good->set_active(false);
  world.frames(1);
  draw(Drawn::areas, "gone");
  machine->set_active(false);
  world.frames(1);
  draw(Drawn::areas, "the machine gone too");
}

// A score written over the machine, longer and shorter: each text's old and new places.
TEST_F(ThingsOverOthers, AChangingTextIsDrawnInParts) {
  SceneObject& canvas = world.object("Canvas");
  world.add<Canvas>(canvas);
  SceneObject& score = world.object("Score", &canvas);
  score.transform().set_position({2, 0.5f, 0});
  UIText& text = world.add<UIText>(score);
  text.fontSize = 0.8f;
  text.color = {0.3f, 0.1f, 0.1f, 0.9f};
  for (const char* shown : {"1", "12", "12345", "7", "100"}) {
    text.text = shown;
    world.frames(1);
    draw(Drawn::areas, shown);
  }
}

TEST_F(ThingsOverOthers, ALargeChangeIsDrawnWhole) {
  world.get("Background").transform().set_local_position({0.05f, 0, 0});
  world.frames(1);
  draw(Drawn::whole, "the background moved");
  machine->transform().set_local_scale({4, 4, 1});  // now covers most of the picture
  world.frames(1);
  draw(Drawn::whole, "the machine grew");
}

}  // namespace
}  // namespace bw
