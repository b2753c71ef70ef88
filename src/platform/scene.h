// Scenes: loading scene files by name, the active scene's name, the scene search path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Engine;
class SceneObject;

// The outcome of reading a scene file: what went wrong, each message naming file, object,
// component and field.
struct SceneLoadResult {
  bool ok = false;
  std::vector<std::string> errors;
  std::vector<SceneObject*> roots;  // the new scene's top-level objects, in file order
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {
    probe_.reserve(256);
    pending_.reserve(64);
  }

  // Asks for a scene by name; it loads at the start of the next frame. A name that no scene
  // folder holds is refused at once with an error line, and nothing changes. An empty name is
  // no request: nothing changes and nothing is logged (a pending request stays).
  // Returns whether a request was taken.
  bool request(std::string_view name);
  // Loads the requested scene now (the frame loop calls this). A scene file that fails
  // validation is refused with its errors logged, and the current scene stays.
  void apply_pending_load();
  // Loads a scene at once, outside the frame loop (tests and the runner's first scene).
  bool load_now(std::string_view name);
  // Builds the objects of a scene file's text without changing the active scene's name
  // (tests use it for fixtures). The objects become active only when `ok`.
  SceneLoadResult load_text(std::string_view text, std::string_view file_label);

  const std::string& active_name() const { return active_; }
  // Scenes loaded so far (each load_now that succeeded), so a frame can tell it loaded one.
  uint64_t loads() const { return loads_; }
  // Game time of the last load that replaced a scene; < 0 while there was none.
  double changed_at() const { return changed_at_; }
  // The file that holds the scene, or empty when none does.
  std::string locate(std::string_view name) const;
  std::vector<std::string> scene_names() const;

 private:
  // Whether a scene folder holds the scene, building its file name in probe_ (a request
  // names a scene during play, and should not allocate).
  bool holds(std::string_view name) const;
  // Logs that no folder holds `name`, with the nearest scene name and every one there is.
  void refuse_unknown(std::string_view name) const;

  Engine& engine_;
  mutable std::string probe_;
  std::string active_;
  std::string pending_;
  bool has_pending_ = false;
  uint64_t loads_ = 0;
  double changed_at_ = -1;
};

}  // namespace bw
