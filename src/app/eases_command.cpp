/*
 * Samples every easing curve at the same points and writes the values as CSV or as an SVG sheet.
 * The CSV goes out line by line, while the sheet needs all samples first to find one vertical
 * range, then lays the plots out in a grid. Both turn numbers into text through format().
 */
#include "app/eases_command.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "platform/ease.h"
#include "platform/whole_file.h"

namespace bw {
namespace {

// Both the table and the sheet show each curve at t = i / kSteps, i = 0 .. kSteps.
constexpr int kSteps = 100;

// Dividing the index, rather than adding up a step, lets no rounding error build up: i = 100 gives
// exactly 1.
double sample_t(int i) { return i / static_cast<double>(kSteps); }

using Samples = std::array<std::array<float, kSteps + 1>, kEaseCount>;

Samples sample_all() {
  Samples samples{};
  for (int e = 0; e < kEaseCount; ++e) {
    for (int i = 0; i <= kSteps; ++i) {
      // The cast needs EaseType to number its curves from 0 to kEaseCount - 1 without gaps.
      samples[e][i] = ease(static_cast<EaseType>(e), static_cast<float>(sample_t(i)));
    }
  }
  return samples;
}

// to_chars, unlike printf, ignores the locale: the files read the same everywhere.
template <typename Number, typename... Style>
std::string_view format(char (&buffer)[32], Number value, Style... style) {
  // to_chars writes no terminating zero, so the length comes from result.ptr. The view lies in the
  // caller's buffer and lasts until that buffer is written again.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, style...);
  return std::string_view(buffer, result.ptr - buffer);
}

void append(std::string& out, double value) {
  char buffer[32];
  out += format(buffer, value, std::chars_format::fixed, 1);
}

// Sheet layout, in SVG user units.
constexpr int kColumns = 6;
// Rounds up so a part-filled last row still counts: 33 curves give (33 + 5) / 6 = 6 rows.
constexpr int kRows = (kEaseCount + kColumns - 1) / kColumns;
constexpr double kCellWidth = 180;
constexpr double kCellHeight = 150;
constexpr double kMargin = 12;
constexpr double kLabelHeight = 22;
// 180 - 2 * 12 = 156 units wide; the height below is 150 - 22 - 12 = 116.
constexpr double kPlotWidth = kCellWidth - 2 * kMargin;
constexpr double kPlotHeight = kCellHeight - kLabelHeight - kMargin;

std::string svg_sheet() {
  const Samples samples = sample_all();
  // One vertical scale for every plot, so the 0 and 1 lines line up across the sheet.
  float low = 0;
  // Starting from 0 to 1 keeps both dashed lines inside each frame and makes span at least 1, so
  // y_of() never divides by zero. Curves that overshoot widen the range.
  float high = 1;
  for (const auto& curve : samples) {
    const auto [lo, hi] = std::minmax_element(curve.begin(), curve.end());
    low = std::min(low, *lo);
    high = std::max(high, *hi);
  }
  const double span = high - low;

  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
  append(out, kColumns * kCellWidth);
  out += "\" height=\"";
  append(out, kRows * kCellHeight);
  out += "\">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  out += "<g font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n";
  for (int e = 0; e < kEaseCount; ++e) {
    // Curve 8 falls in column 2, row 1: left = 2 * 180 + 12 = 372 and top = 150 + 22 = 172.
    const double left = (e % kColumns) * kCellWidth + kMargin;
    const double top = (e / kColumns) * kCellHeight + kLabelHeight;
    auto x_of = [&](double t) { return left + t * kPlotWidth; };
    // SVG's y grows downwards, so the value is taken from high: high lands on the frame's top edge
    // and low on its bottom edge.
    auto y_of = [&](double v) { return top + (high - v) / span * kPlotHeight; };

    out += "<text x=\"";
    append(out, left);
    out += "\" y=\"";
    append(out, top - 6);
    out += "\">";
    out += ease_name(static_cast<EaseType>(e));
    out += "</text>\n<rect x=\"";
    append(out, left);
    out += "\" y=\"";
    append(out, top);
    out += "\" width=\"";
    append(out, kPlotWidth);
    out += "\" height=\"";
    append(out, kPlotHeight);
    out += "\" fill=\"none\" stroke=\"#888\"/>\n";
    for (double level : {0.0, 1.0}) {
      out += "<line x1=\"";
      append(out, x_of(0));
      out += "\" x2=\"";
      append(out, x_of(1));
      out += "\" y1=\"";
      append(out, y_of(level));
      out += "\" y2=\"";
      append(out, y_of(level));
      out += "\" stroke=\"#bbb\" stroke-dasharray=\"4 3\"/>\n";
    }
    out += "<polyline fill=\"none\" stroke=\"#c0392b\" stroke-width=\"1.5\" points=\"";
    for (int i = 0; i <= kSteps; ++i) {
      if (i > 0) out += ' ';
      append(out, x_of(sample_t(i)));
      out += ',';
      append(out, y_of(samples[e][i]));
    }
    out += "\"/>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace

void write_eases_csv(std::ostream& out) {
  out << "name,t,value\n";
  // Two buffers, because both views are alive in the same output expression.
  char t_text[32];
  char value_text[32];
  for (int e = 0; e < kEaseCount; ++e) {
    const EaseType type = static_cast<EaseType>(e);
    const std::string_view name = ease_name(type);
    for (int i = 0; i <= kSteps; ++i) {
      const double t = sample_t(i);
      const float value = ease(type, static_cast<float>(t));
      out << name << ',' << format(t_text, t, std::chars_format::fixed, 2) << ','
          << format(value_text, value, std::chars_format::general, 6) << '\n';
    }
  }
}

bool write_eases_svg(const std::string& path, std::string* error) {
  std::string why;
  // The error string is left alone on success.
  if (write_whole_file(path, svg_sheet(), why)) return true;
  if (error) *error = "cannot write the eases sheet: " + why;
  return false;
}

}  // namespace bw
