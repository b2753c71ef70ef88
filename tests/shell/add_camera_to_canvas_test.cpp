/*
 * Checks which camera AddCameraToCanvas gives to the canvas on "SoundBtnCanvas", and what it does
 * when the canvas or the SpriteCamera is absent. Each test runs a frame before looking at the
 * result.
 */
#include "shell/add_camera_to_canvas.h"

#include <gtest/gtest.h>

#include "shell_support.h"

namespace bw::test {
namespace {

// Looked up on each call, so no reference is kept across a scene change. The object must carry a
// Canvas, as the pointer is not checked.
Canvas& sound_canvas(TestWorld& world) {
  return *world.get("SoundBtnCanvas").get_component<Canvas>();
}

TEST(AddCameraToCanvas, EachSceneHandsTheSurvivingCanvasToItsCamera) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  EXPECT_EQ(sound_canvas(world).renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(sound_canvas(world).worldCamera.get(),
            world.get("Main Camera").get_component<Camera>());

  world.engine().load_scene("ShellNext");
  world.frames(1);
  // Fetched after the change, so a canvas still tied to the first scene's camera fails.
  Camera* next_camera = world.get("Main Camera").get_component<Camera>();
  EXPECT_EQ(sound_canvas(world).worldCamera.get(), next_camera);
}

TEST(AddCameraToCanvas, TakesTheSpriteCamerasScreenCamera) {
  TestWorld world;
  SceneObject& ui_camera = world.object("UI Camera");
  Camera& screen = world.add<Camera>(ui_camera);
  SceneObject& cam = world.object("Main Camera");
  world.add<Camera>(cam);
  // The screen camera sits on another object, so linking the Camera beside the SpriteCamera would
  // fail the test.
  world.add<SpriteCamera>(cam).screenCamera = Ref<Camera>(&screen);
  Canvas& canvas = world.add<Canvas>(world.object("SoundBtnCanvas"));
  world.add<AddCameraToCanvas>(world.object("Link"))._Camera = cam.ref();
  world.frames(1);
  EXPECT_EQ(canvas.renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas.worldCamera.get(), &screen);
}

TEST(AddCameraToCanvas, WithoutTheCanvasNothingHappens) {
  TestWorld world;
  world.load("ShellNext");  // started on its own: no surviving canvas
  world.frames(1);
  EXPECT_EQ(world.find("SoundBtnCanvas"), nullptr);
  // A missing canvas is a normal case and must not log even a warning.
  EXPECT_TRUE(Log::captured().empty());
}

TEST(AddCameraToCanvas, ACameraObjectWithoutSpriteCameraIsReported) {
  TestWorld world;
  Canvas& canvas = world.add<Canvas>(world.object("SoundBtnCanvas"));
  world.add<AddCameraToCanvas>(world.object("Link"))._Camera = world.object("Plain").ref();
  world.frames(1);
  // The refused link must leave the canvas in overlay mode, not half switched.
  EXPECT_EQ(canvas.renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_TRUE(world.logged("AddCameraToCanvas on 'Link': _Camera carries no SpriteCamera"));
}

}  // namespace
}  // namespace bw::test
