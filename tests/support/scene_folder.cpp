/*
 * Writes scene text into a temporary folder as JSON files, each saved under the name that a load
 * will ask for.
 */
#include "support/scene_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/detail/text_file.h"

namespace bw::test {

void SceneFolder::add_text(std::string_view scene_name, std::string_view text) {
  // The stream is a temporary, closed at the end of this statement, so the file can be loaded
  // straight after.
  std::ofstream(dir_.path() / (std::string(scene_name) + ".json")) << text;
}

void SceneFolder::add_fixture(std::string_view fixture, std::string_view scene_name) {
  add_text(scene_name, fixture_text(fixture));
}

std::string fixture_text(std::string_view fixture) {
  const std::string path = BW_TEST_FIXTURES "/scenes/" + std::string(fixture) + ".json";
  std::optional<std::string> text = read_text_file(path);
  if (!text) ADD_FAILURE() << "cannot read the fixture " << path;
  return text.value_or("");
}

}  // namespace bw::test
