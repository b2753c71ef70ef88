/*
 * Prints the kRoad table as plain text, leaving out empty entries of leads_to.
 */
#include "app/road_command.h"

#include "common/road.h"

namespace bw {

void write_road(std::ostream& out) {
  for (const RoadStop& stop : kRoad) {
    out << stop.scene;
    for (std::string_view next : stop.leads_to)
      if (!next.empty()) out << ' ' << next;
    out << '\n';
  }
}

}  // namespace bw
