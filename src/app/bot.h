// `bunnyworks bot`: plays the game headless as a young child would, seed after seed, and says
// what it met. See docs/bot.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bw {

struct BotOptions {
  int seeds = 64;
  uint64_t first_seed = 1;
  int jobs = 1;                         // seeds played at once, each in a process of its own
  std::vector<std::string> scene_dirs;  // before the shipped scenes
  bool no_shipped_scenes = false;       // the scene_dirs alone
  std::string scene = "MainMenu";
  std::string prefs;            // a store file copied for each seed (never changed); empty: none
  double seconds = 2400;        // game time per seed
  double stuck_seconds = 60;    // no scene or store change for this long counts as stuck
  std::string out = "bot-out";  // per seed: its input script, log and findings
  bool trace = false;           // the script also tells, as comments, what the bot saw
};

// Plays every seed and prints the report; the process exit code.
int run_bot(const BotOptions& options);

}  // namespace bw
