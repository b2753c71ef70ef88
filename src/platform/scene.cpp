/*
 * Finds scene files by name in the configured folders and swaps the running scene for another. A
 * request is only noted; apply_pending_load() later passes it to load_now(), which builds the new
 * scene beside the old one, unloads the old one and then activates the new. A failure before the
 * unload leaves the current scene as it was.
 */
#include "platform/scene.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/detail/scene_loader.h"
#include "platform/detail/text_file.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace bw {

namespace fs = std::filesystem;

namespace {
// A scene name is a plain name, never a path.
bool plain_name(std::string_view name) {
  // Refusing both separators keeps a name such as "a/b" from reaching into another folder.
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name != "." && name != "..";
}
}  // namespace

std::string SceneManager::locate(std::string_view name) const {
  if (!plain_name(name)) return {};
  for (const std::string& dir : engine_.config().scene_dirs) {
    fs::path p = fs::path(dir) / (std::string(name) + ".json");
    // With an error code a missing folder counts as not found instead of throwing. The first
    // folder in configured order that has the file wins.
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::vector<std::string> SceneManager::scene_names() const {
  std::vector<std::string> names;
  for (const std::string& dir : engine_.config().scene_dirs) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // A scene can lie in several folders, and unique() removes only neighbouring duplicates, so the
  // sort comes first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Has to accept the same files as locate(), or a request would be taken that load_now() then
// refuses.
bool SceneManager::holds(std::string_view name) const {
  if (!plain_name(name)) return false;
  for (const std::string& dir : engine_.config().scene_dirs) {
    probe_.assign(dir).append("/").append(name).append(".json");
    struct stat st;
    if (::stat(probe_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
  }
  return false;
}

void SceneManager::refuse_unknown(std::string_view name) const {
  const std::vector<std::string> names = scene_names();
  // The views point into `names`, which must outlive them and the suggestion.
  const std::vector<std::string_view> views(names.begin(), names.end());
  std::string text = "no scene named '" + std::string(name) + "'";
  if (auto near = closest_name(name, views))
    text += " (did you mean '" + std::string(*near) + "'?)";
  text += "; staying in '" + active_ + "'";
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  text += list.empty() ? "; the scene folders hold no scenes" : "; the scenes there are: " + list;
  Log::error(text);
}

bool SceneManager::request(std::string_view name) {
  // Game code hands the loader an empty name where it means to stay; the next button's own
  // loader names the scene.
  if (name.empty()) return false;
  if (!holds(name)) {
    refuse_unknown(name);
    return false;
  }
  // A later request replaces an earlier one that has not loaded yet.
  pending_.assign(name);
  has_pending_ = true;
  return true;
}

void SceneManager::apply_pending_load() {
  if (!has_pending_) return;
  // Cleared before loading, so a failed load is not tried again each frame and a request made
  // while the new scene activates is kept.
  has_pending_ = false;
  load_now(pending_);
}

bool SceneManager::load_now(std::string_view name) {
  std::string path = locate(name);
  if (path.empty()) {
    refuse_unknown(name);
    return false;
  }
  std::optional<std::string> text = read_text_file(path);
  if (!text) {
    Log::error("cannot read scene file '" + path + "'");
    return false;
  }
  SceneLoader loader(engine_, fs::path(path).filename().string());
  if (!loader.build(*text)) {
    for (const std::string& e : loader.errors()) Log::error(e);
    Log::error("scene '" + std::string(name) + "' not loaded; staying in '" + active_ + "'");
    return false;
  }
  // The new roots, templates included, are passed along so that the unload can spare them.
  engine_.unload_scene_objects(loader.built_roots());
  // An empty name means that no scene was replaced, so the first load leaves the time at -1.
  if (!active_.empty()) changed_at_ = engine_.clock().time();
  engine_.prepare_for_play();
  // Name and count are set before activate(), so code that runs on activation sees the new
  // scene's.
  active_ = std::string(name);
  ++loads_;
  loader.activate();
  return true;
}

SceneLoadResult SceneManager::load_text(std::string_view text, std::string_view file_label) {
  SceneLoader loader(engine_, std::string(file_label));
  SceneLoadResult result;
  result.ok = loader.build(text);
  result.errors = loader.errors();
  if (result.ok) result.roots = loader.activate();
  return result;
}

}  // namespace bw
