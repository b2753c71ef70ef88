// One seed of the bot: the game played from the options' scene, and what came of it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "app/bot.h"

namespace bw {

struct SceneVisit {
  std::string name;
  double time = 0;
  int level = 0;  // the market level chosen to enter it, or 0
};

struct SeedResult {
  uint64_t seed = 0;
  std::vector<SceneVisit> visits;  // every scene entered, in order, from the first
  std::vector<std::string> keys;   // "key=value" at the end
  std::vector<std::string> lines;  // warnings and errors: "TIME LEVEL TEXT"
  std::vector<std::string> stuck;  // where nothing changed for long with something to press
  std::set<std::string> pressed;   // "SCENE|PATH" of what its presses reached
  std::set<std::string> buttons;   // "SCENE|PATH" of every button of the scenes it entered
  double end_time = 0;
  bool finished = false;  // the process ran to its end
  std::string failure;    // how the process ended when it did not (signal, exit status)
};

// Where one seed's files go.
struct SeedFiles {
  std::string script, log, errors, result, store;
  std::string keys;  // the store's keys at the end, "key=value" a line
  static SeedFiles in(const std::string& dir, uint64_t seed);
};

// Plays one seed in this process: writes the script as it goes, the log to standard output,
// the result at the end. Returns the exit code of the run.
int play_seed(const BotOptions& options, uint64_t seed, const SeedFiles& files);

void write_result(std::ostream& out, const SeedResult& r);
SeedResult read_result(std::istream& in);

}  // namespace bw
