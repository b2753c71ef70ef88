// `bunnyworks eases`: every easing curve as a table or as a picture, for looking at the curves.
#pragma once

#include <ostream>
#include <string>

namespace bw {

// Writes `name,t,value` and then, for every EaseType in enumeration order and t = i / 100 for i
// from 0 to 100, one line `name,t,value`: t with two decimals, the value with six significant
// digits (shortest form, as printf's %.6g). Locale-independent. 33 * 101 + 1 lines in all.
void write_eases_csv(std::ostream& out);

// Writes an SVG sheet of all the curves to the file at path (replacing it): a grid of small plots,
// each with its frame, dashed lines at 0 and 1, the curve and its name. On failure returns false
// and, when error is not null, sets it to a message naming the path and the reason.
bool write_eases_svg(const std::string& path, std::string* error);

}  // namespace bw
