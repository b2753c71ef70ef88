// The functions the page calls: start the game from the URL's options and a script's text
// (bw_start: 0, or the exit code of `bunnyworks play`), run a frame from an animation frame's
// time with the canvas's size (bw_frame: WebGame's report bits), pass the mouse (id -1) and
// touches in canvas pixels (bw_pointer: 0 down, 1 move, 2 up, 3 cancel), read the painting
// records (DrawOps), the sound events (SoundEvents), a replay's input for the page to send
// (PageReplay), the pictures to prepare ahead (PicturesAhead), the store and scene dumps, and
// close and reopen the store around the page reading another tab's writes. Texts returned stay
// valid until the next call.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/script.h"
#include "platform/detail/scene_dump.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "web/web_game.h"

namespace {

std::unique_ptr<bw::WebGame> game;
bool started = false;
std::string reply;   // the text handed to the page last; valid until the next call
int pcm_length = 0;  // samples of the last sound rendered

// The script text as a file of the page's own file system, for the session to read.
bool write_script(const char* text, std::string& path) {
  path = "/tmp/page-script.txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const std::string s(text);
  const bool ok = std::fwrite(s.data(), 1, s.size(), f) == s.size();
  return std::fclose(f) == 0 && ok;
}

const char* hand_over(std::string text) {
  reply = std::move(text);
  return reply.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int bw_start(const char* query, const char* script_text) {
  if (started) {
    std::fprintf(stderr, "bunnyworks: the game has started already\n");
    return 2;
  }
  started = true;
  std::string error;
  std::optional<bw::PageOptions> options = bw::parse_page_options(query ? query : "", error);
  if (!options) {
    std::fprintf(stderr, "bunnyworks: %s\n", error.c_str());
    return 2;
  }
  if (script_text && *script_text && !write_script(script_text, options->play.script)) {
    std::fprintf(stderr, "bunnyworks: cannot keep the script\n");
    return 2;
  }
  int code = 0;
  game = bw::WebGame::start(*options, code);
  return game ? 0 : code;
}

EMSCRIPTEN_KEEPALIVE int bw_frame(double now_ms, int canvas_width, int canvas_height) {
  return game ? game->frame(now_ms, canvas_width, canvas_height) : -1;
}

EMSCRIPTEN_KEEPALIVE void bw_resize(int canvas_width, int canvas_height) {
  if (game) game->resize(canvas_width, canvas_height);
}

EMSCRIPTEN_KEEPALIVE const float* bw_replay_events() {
  return game ? game->replay_events().data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int bw_replay_count() {
  return game ? static_cast<int>(game->replay_events().size()) / bw::PageReplay::kEventFloats : 0;
}

EMSCRIPTEN_KEEPALIVE void bw_pointer(int type, int id, double x, double y) {
  if (game && type >= 0 && type <= 3) game->pointer(type, id, x, y);
}

EMSCRIPTEN_KEEPALIVE const float* bw_draw_records() {
  return game ? game->draw_ops().records() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int bw_draw_count() { return game ? game->draw_ops().count() : 0; }
EMSCRIPTEN_KEEPALIVE const char* bw_draw_text() {
  return game ? game->draw_ops().text().data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int bw_draw_text_size() {
  return game ? static_cast<int>(game->draw_ops().text().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int bw_sprite_count() { return game ? game->draw_ops().sprite_count() : 0; }
EMSCRIPTEN_KEEPALIVE const char* bw_sprite_name(int id) {
  if (!game || id < 0 || id >= game->draw_ops().sprite_count()) return "";
  return game->draw_ops().sprite_name(id).c_str();
}
EMSCRIPTEN_KEEPALIVE const char* bw_sprite_file(int id) {
  if (!game || id < 0 || id >= game->draw_ops().sprite_count()) return "";
  return game->draw_ops().sprite_file(id).c_str();
}

// The pictures of the scenes that can follow, for the page to prepare: bw_look_ahead learns a
// little more of them (with `look` 0 it only notices a new scene), 1 when their list changed;
// the list is PicturesAhead's.
EMSCRIPTEN_KEEPALIVE int bw_look_ahead(int look) {
  return game && game->look_ahead(look != 0) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const float* bw_ahead_records() {
  return game ? game->pictures_ahead().list().data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int bw_ahead_count() { return game ? game->pictures_ahead().count() : 0; }
EMSCRIPTEN_KEEPALIVE int bw_ahead_text_count() {
  return game ? static_cast<int>(game->pictures_ahead().texts().size()) : 0;
}
EMSCRIPTEN_KEEPALIVE const char* bw_ahead_text(int i) {
  if (!game || i < 0 || i >= bw_ahead_text_count()) return "";
  return game->pictures_ahead().texts()[i].text.c_str();
}
EMSCRIPTEN_KEEPALIVE double bw_ahead_text_pixels(int i) {
  if (!game || i < 0 || i >= bw_ahead_text_count()) return 0;
  return game->pictures_ahead().texts()[i].pixels;
}
EMSCRIPTEN_KEEPALIVE int bw_ahead_mask_layers() {
  return game ? game->pictures_ahead().mask_layers() : 0;
}

EMSCRIPTEN_KEEPALIVE const float* bw_sound_events() {
  return game ? game->sounds().events() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int bw_sound_event_count() { return game ? game->sounds().count() : 0; }
EMSCRIPTEN_KEEPALIVE int bw_sound_count() { return game ? game->sounds().sound_count() : 0; }
EMSCRIPTEN_KEEPALIVE const char* bw_sound_name(int id) {
  if (!game || id < 0 || id >= game->sounds().sound_count()) return "";
  return game->sounds().sound_name(id).c_str();
}
EMSCRIPTEN_KEEPALIVE const char* bw_sound_file(int id) {
  if (!game || id < 0 || id >= game->sounds().sound_count()) return "";
  return game->sounds().sound_file(id).c_str();
}
EMSCRIPTEN_KEEPALIVE const float* bw_sound_pcm(int id, int sample_rate) {
  if (!game) return nullptr;
  const std::vector<float>& samples = game->sounds().render(id, sample_rate);
  pcm_length = static_cast<int>(samples.size());
  return samples.data();
}
EMSCRIPTEN_KEEPALIVE int bw_sound_pcm_length() { return pcm_length; }

EMSCRIPTEN_KEEPALIVE const char* bw_store_dump() {
  if (!game) return "";
  std::string out;
  for (const auto& [key, value] : game->engine().prefs().all())
    out += key + "=" + std::to_string(value) + "\n";
  return hand_over(std::move(out));
}
EMSCRIPTEN_KEEPALIVE const char* bw_scene_dump() {
  return game ? hand_over(bw::dump_scene_json(game->engine())) : "";
}
EMSCRIPTEN_KEEPALIVE const char* bw_scene_name() {
  return game ? hand_over(game->engine().active_scene_name()) : "";
}
// Asks for a scene at the next frame, as a scene button does once its veil is over (the frame
// benchmark enters scenes so); 0 when it was taken.
EMSCRIPTEN_KEEPALIVE int bw_request_scene(const char* name) {
  return game && name && game->engine().scenes().request(name) ? 0 : 1;
}
EMSCRIPTEN_KEEPALIVE double bw_game_time() { return game ? game->engine().clock().time() : 0; }
// The frames' time, held ones too: what a run's length counts.
EMSCRIPTEN_KEEPALIVE double bw_platform_time() {
  return game ? game->engine().clock().platform_time() : 0;
}
EMSCRIPTEN_KEEPALIVE double bw_frame_number() {
  return game ? static_cast<double>(game->engine().frame_count()) : 0;
}

EMSCRIPTEN_KEEPALIVE int bw_store_detach() { return game && game->detach_store() ? 0 : 1; }
EMSCRIPTEN_KEEPALIVE int bw_store_attach() { return game && game->attach_store() ? 0 : 1; }

}  // extern "C"
