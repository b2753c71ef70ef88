// A temporary folder of scene files saved under names of the caller's choosing: how a test puts
// a small fixture in the place of a scene the game asks for by name, on purpose and only for
// the names it gives. Removed with the object.
#pragma once

#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace bw::test {

class SceneFolder {
 public:
  // Saves `text` as `scene_name`.json.
  void add_text(std::string_view scene_name, std::string_view text);
  // Saves a copy of tests/fixtures/scenes/`fixture`.json as `scene_name`.json.
  void add_fixture(std::string_view fixture, std::string_view scene_name);

  std::string path() const { return dir_.path().string(); }

 private:
  TempFolder dir_{"bw-scenes"};
};

// The text of tests/fixtures/scenes/`fixture`.json; fails the test when it cannot be read.
std::string fixture_text(std::string_view fixture);

}  // namespace bw::test
