/*
 * Turns the results of many seeds into one text and a verdict. write_report goes through the
 * results once, printing a section for each seed while Coverage gathers which seeds got to which
 * scene and market level. The coverage tables follow, then the failures: crashes, error lines that
 * are not expected, and scenes that held their seeds. The last two are judged over the seeds
 * together, so they wait until the loop is done.
 */
#include "app/bot_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "common/road.h"

namespace bw {
namespace {

// A step forward on the road; any way out of a scene off the road leads on.
bool forward(const std::string& from, const std::string& to) {
  const RoadStop* stop = road_stop(from);
  if (!stop) return true;
  // An empty `to` is refused before the search, so it cannot match an empty entry in leads_to.
  return !to.empty() &&
         std::find(stop->leads_to.begin(), stop->leads_to.end(), to) != stop->leads_to.end();
}

// Error lines that the game writes on purpose: a video that failed to show.
bool expected_error(const std::string& line) {
  return line.find("Video failed to show") != std::string::npos;
}

// "TIME LEVEL TEXT" -> LEVEL and TEXT.
std::pair<std::string, std::string> level_and_text(const std::string& line) {
  // Only the first two spaces split, so the text keeps its own: "12.500 error no such key" gives
  // "error" and "no such key". A line with fewer than two spaces comes back whole with an empty
  // level, and so cannot count as an error in write_report.
  const size_t a = line.find(' ');
  const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
  if (b == std::string::npos) return {"", line};
  return {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
}

std::string road_text(const std::vector<SceneVisit>& visits) {
  std::string out;
  for (size_t i = 0; i < visits.size();) {
    // Visits in a row to one scene are joined: two to MarketScene at level 5 read "MarketScene
    // (level 5) x2". The level shown is that of the first visit in the row, and level 0 is left
    // out.
    size_t j = i;
    while (j < visits.size() && visits[j].name == visits[i].name) ++j;
    if (!out.empty()) out += ", ";
    out += visits[i].name;
    if (visits[i].level) out += " (level " + std::to_string(visits[i].level) + ")";
    if (j - i > 1) out += " x" + std::to_string(j - i);
    i = j;
  }
  return out;
}

std::string seed_list(const std::set<uint64_t>& seeds) {
  std::string out = seeds.size() == 1 ? "seed" : "seeds";
  size_t shown = 0;
  for (uint64_t s : seeds) {
    // The thirteenth seed ends the list, and the brackets give the whole count: for seeds 1 to 15
    // it names 1 to 12, then "... (15)".
    if (++shown > 12) return out + " ... (" + std::to_string(seeds.size()) + ")";
    out += " " + std::to_string(s);
  }
  return out;
}

// Holds sets of seeds rather than counters, so a seed that comes through a scene five times still
// counts once.
struct Coverage {
  std::map<std::string, std::set<uint64_t>> entered, left, left_forward;
  std::map<int, std::set<uint64_t>> played, paid;
  std::set<uint64_t> final_reached, home_pressed;
  std::set<std::string> buttons, pressed;

  void add(const SeedResult& r) {
    buttons.insert(r.buttons.begin(), r.buttons.end());
    pressed.insert(r.pressed.begin(), r.pressed.end());
    for (size_t i = 0; i < r.visits.size(); ++i) {
      const SceneVisit& v = r.visits[i];
      entered[v.name].insert(r.seed);
      if (v.name == "FinalScene") final_reached.insert(r.seed);
      // The last visit has no successor: it makes the scene entered but not left. write_report
      // relies on this to find scenes that hold the child.
      if (i + 1 >= r.visits.size()) continue;
      const SceneVisit& next = r.visits[i + 1];
      left[v.name].insert(r.seed);
      if (forward(v.name, next.name)) left_forward[v.name].insert(r.seed);
      // A served market is a MarketScene visit with PayOutScene right after it, a completed
      // pay-out has FinalScene right after that. Both are filed under the level of the market
      // visit: level 3 with both following adds the seed to played[3] and paid[3].
      if (v.name == "MarketScene" && next.name == "PayOutScene") {
        played[v.level].insert(r.seed);
        if (i + 2 < r.visits.size() && r.visits[i + 2].name == "FinalScene")
          paid[v.level].insert(r.seed);
      }
      if (v.name == "FinalScene" && next.name == "MainSelection") home_pressed.insert(r.seed);
    }
  }
};

size_t count_in(const std::set<std::string>& keys, const std::string& scene) {
  // The bar is part of the prefix, so a scene does not pick up buttons of another whose name
  // merely begins the same.
  return std::count_if(keys.begin(), keys.end(),
                       [&](const std::string& k) { return k.rfind(scene + "|", 0) == 0; });
}

void write_coverage(std::ostream& out, const Coverage& c, size_t seeds) {
  std::vector<std::string> scenes;
  // Scenes on the road come first and are listed even when no seed entered them, so that gaps show
  // as zeros.
  for (const RoadStop& stop : kRoad) scenes.emplace_back(stop.scene);
  for (const auto& [name, _] : c.entered)
    if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) scenes.push_back(name);
  out << "\n## Coverage over " << seeds << " seeds\n\n"
      << "| scene | entered | left forward | left at all | buttons pressed |\n"
      << "|---|---|---|---|---|\n";
  // Uses find because the maps are const here and an absent key has to count as zero.
  auto n = [](const auto& map, const auto& key) {
    auto it = map.find(key);
    return it == map.end() ? size_t{0} : it->second.size();
  };
  std::set<std::string> pressed_buttons;
  // `pressed` also holds targets that are not buttons, so only keys in both sets count.
  // set_intersection needs sorted input, which std::set provides.
  std::set_intersection(c.buttons.begin(), c.buttons.end(), c.pressed.begin(), c.pressed.end(),
                        std::inserter(pressed_buttons, pressed_buttons.begin()));
  for (const std::string& s : scenes)
    out << "| " << s << " | " << n(c.entered, s) << " | " << n(c.left_forward, s) << " | "
        << n(c.left, s) << " | " << count_in(pressed_buttons, s) << " of " << count_in(c.buttons, s)
        << " |\n";
  out << "\n| market level | played (served, on to the pay-out) | pay-out completed |\n"
      << "|---|---|---|\n";
  for (int level = 1; level <= 5; ++level)
    out << "| " << level << " | " << n(c.played, level) << " | " << n(c.paid, level) << " |\n";
  out << "\nfinal scene reached on " << c.final_reached.size() << " of " << seeds
      << " seeds; its home button pressed on " << c.home_pressed.size() << "\n";
  std::string never;
  for (const std::string& b : c.buttons)
    if (!pressed_buttons.count(b)) never += "  " + b + "\n";
  if (!never.empty()) out << "buttons no seed pressed:\n" << never;
}

}  // namespace

bool write_report(std::ostream& out, const std::vector<SeedResult>& results, double stuck_seconds,
                  std::set<uint64_t>& failing) {
  // `failing` is only added to; what the caller had in it stays.
  Coverage coverage;
  std::vector<std::string> failures;
  std::map<std::string, std::set<uint64_t>> unexpected;  // error text -> seeds
  out << "# bunnyworks bot\n";
  for (const SeedResult& r : results) {
    coverage.add(r);
    out << "\n## seed " << r.seed << "\n";
    if (!r.failure.empty()) {
      out << "CRASH: " << r.failure << "\n";
      failures.push_back("seed " + std::to_string(r.seed) + " crashed: " + r.failure);
      failing.insert(r.seed);
    }
    char end[64];
    std::snprintf(end, sizeof end, "%.1f", r.end_time);
    const bool final_reached =
        std::any_of(r.visits.begin(), r.visits.end(),
                    [](const SceneVisit& v) { return v.name == "FinalScene"; });
    out << "played " << end << " s of game time"
        << (final_reached ? ", reached the final scene" : "")
        << (r.stuck.empty() ? "" : "; stuck " + std::to_string(r.stuck.size()) + "x")
        << "\nscenes: " << road_text(r.visits) << "\n"
        << "stored at the end: " << r.keys.size() << " keys (seed-" << r.seed << ".keys)\n";
    // Lines that differ only in time are folded into one, shown with the time of the first: "error
    // no sound" at 1.000, 2.000 and 3.000 prints as "3x 1.000 error no sound". The map orders them
    // by level and text, not by time.
    std::map<std::string, std::pair<int, std::string>> lines;  // level + text -> count, first
    for (const std::string& l : r.lines) {
      const auto [level, text] = level_and_text(l);
      auto& entry = lines[level + " " + text];
      if (entry.first++ == 0) entry.second = l;
      if (level == "error" && !expected_error(text)) unexpected[text].insert(r.seed);
    }
    for (const auto& [_, entry] : lines)
      out << (entry.first > 1 ? std::to_string(entry.first) + "x " : "") << entry.second << "\n";
    for (const std::string& s : r.stuck) out << "stuck " << s << "\n";
  }
  write_coverage(out, coverage, results.size());
  // One failure for each error text, however many seeds met it.
  for (const auto& [text, seeds] : unexpected) {
    failures.push_back("error on " + seed_list(seeds) + ": " + text);
    failing.insert(seeds.begin(), seeds.end());
  }
  // A scene that no seed left, where one spent long enough to leave it, holds the child.
  for (const auto& [scene, seeds] : coverage.entered) {
    if (coverage.left.count(scene)) continue;
    std::set<uint64_t> held;
    // No seed left this scene, so for a seed that entered it the last visit is this one, and
    // back() gives the time it came in. With stuck_seconds 60, a seed that came in at 200 s and
    // ended at 250 s is not held; one that ended at 260 s is.
    for (const SeedResult& r : results)
      if (seeds.count(r.seed) && r.end_time - r.visits.back().time >= stuck_seconds)
        held.insert(r.seed);
    if (held.empty()) continue;
    failures.push_back("no seed could leave " + scene + " (" + seed_list(held) +
                       " stayed there to the end)");
    failing.insert(held.begin(), held.end());
  }
  out << "\n";
  for (const std::string& f : failures) out << "FAIL " << f << "\n";
  out << (failures.empty() ? "PASS\n" : "");
  return failures.empty();
}

}  // namespace bw
