// Builds scene objects from a scene file's text. Internal to the engine (scene.cpp, tests).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Engine;
class SceneObject;

class SceneLoader {
 public:
  SceneLoader(Engine& engine, std::string file_label);
  ~SceneLoader();

  // Parses, validates and builds every object, inactive and out of sight. On failure the
  // built objects are destroyed again and errors() says what and where.
  bool build(std::string_view text);
  // Makes the built objects part of the scene and activates them: every component is created,
  // then every one enabled. Returns the new top-level objects.
  std::vector<SceneObject*> activate();
  const std::vector<std::string>& errors() const;
  // Every top-level object built (the scene's and the templates').
  std::vector<SceneObject*> built_roots() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace bw
