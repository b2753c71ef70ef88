#include "app/runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/classes.h"
#include "app/script.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/scene_dump.h"

namespace bw {

namespace fs = std::filesystem;

std::string default_scene_dir() {
  std::error_code ec;
  fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "assets" / "scenes";
  if (!ec && fs::is_directory(beside, ec)) return beside.string();
  return (fs::path(BW_SOURCE_DIR) / "assets" / "scenes").string();
}

namespace {

void print_entry(const LogEntry& e) {
  std::printf("%.3f %s %s\n", e.time, std::string(log_level_name(e.level)).c_str(), e.text.c_str());
}

bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace

int run_headless(const PlayOptions& o) {
  std::optional<std::vector<ScriptCommand>> script;
  if (!o.script.empty()) {
    std::string text, error;
    if (!read_file(o.script, text)) {
      std::fprintf(stderr, "bunnyworks: cannot read the script '%s'\n", o.script.c_str());
      return 2;
    }
    script = parse_script(text, o.script, error);
    if (!script) {
      std::fprintf(stderr, "bunnyworks: %s\n", error.c_str());
      return 2;
    }
  }
  register_all_classes();
  Log::set_capture(false);
  const bool quiet = o.quiet_per_frame;
  Log::set_sink([quiet](const LogEntry& e) {
    if (!(quiet && e.per_frame)) print_entry(e);
  });

  EngineConfig config;
  config.step = o.step;
  config.seed = o.seed;
  config.prefs_path = o.prefs.empty() ? Prefs::default_path() : o.prefs;
  config.scene_dirs =
      o.scene_dirs.empty() ? std::vector<std::string>{default_scene_dir()} : o.scene_dirs;
  int code = 0;
  {
    Engine engine(config);
    if (!engine.scenes().load_now(o.scene)) {
      code = 1;
    } else {
      ScriptPlayer player(script ? *script : std::vector<ScriptCommand>{});
      const double seconds = o.seconds.value_or(script ? 0.0 : 10.0);
      const uint64_t last = engine.clock().frame_at(seconds);
      while (!player.done() || engine.clock().frame() < last) {
        player.before_frame(engine);
        engine.frame();
      }
      if (o.dump_prefs)
        for (const auto& [key, value] : engine.prefs().all())
          std::printf("%s=%d\n", key.c_str(), value);
      if (!o.dump_scene.empty()) {
        std::ofstream out(o.dump_scene, std::ios::binary);
        out << dump_scene_json(engine);
        if (!out) {
          std::fprintf(stderr, "bunnyworks: cannot write '%s'\n", o.dump_scene.c_str());
          code = 1;
        }
      }
    }
  }
  std::fflush(stdout);
  Log::set_sink(nullptr);
  return code;
}

}  // namespace bw
