// `bunnyworks road`: the game's road (common/road.h) for the tools outside the program.
#pragma once

#include <ostream>

namespace bw {

// One line a scene in play order: its name, then the scenes it leads to, separated by blanks.
void write_road(std::ostream& out);

}  // namespace bw
