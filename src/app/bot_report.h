// The bot's report: each seed's road and findings, the coverage table over all seeds, and
// whether the run passes.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <set>
#include <vector>

#include "app/bot_seed.h"

namespace bw {

// Writes the report; returns false when a seed crashed or met a sanitizer, an error line came
// that the game does not write on purpose, or a scene was entered that no seed could leave
// (one seed at least stayed there `stuck_seconds` to the end). `failing` gets the seeds
// concerned.
bool write_report(std::ostream& out, const std::vector<SeedResult>& results, double stuck_seconds,
                  std::set<uint64_t>& failing);

}  // namespace bw
