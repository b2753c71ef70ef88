// Prints std::to_chars and std::from_chars of many floats and doubles, in every form the game
// uses: built natively and for the browser (with its compatibility <charconv>), the two outputs
// must be the same bytes (the browser build's charconv test compares them).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

uint64_t state = 0x9E3779B97F4A7C15ull;
uint64_t next() {  // xorshift64*: the same numbers on every platform
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 2685821657736338717ull;
}

template <class T, class... Style>
void print(T value, Style... style) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, style...);
  std::fwrite(buffer, 1, ec == std::errc() ? static_cast<size_t>(end - buffer) : 0, stdout);
  std::fputc(' ', stdout);
}

template <class T>
void read_back(std::string_view text) {
  T value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  char buffer[64];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Error numbers differ between C libraries: the error by name.
  const char* error = ec == std::errc()                      ? "ok"
                      : ec == std::errc::invalid_argument    ? "invalid"
                      : ec == std::errc::result_out_of_range ? "out-of-range"
                                                             : "other";
  std::printf("[%d %s %.*s] ", static_cast<int>(end - text.data()), error,
              static_cast<int>(printed.ptr - buffer), buffer);
}

template <class T>
void line(T value) {
  print(value);
  print(value, std::chars_format::fixed, 1);
  print(value, std::chars_format::scientific, 3);
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  read_back<T>(std::string_view(buffer, ec == std::errc() ? end - buffer : 0));
  std::fputc('\n', stdout);
}

}  // namespace

int main() {
  std::vector<double> doubles = {0.0,
                                 -0.0,
                                 1,
                                 2.5,
                                 0.1,
                                 1e16,
                                 1e-7,
                                 123456789012345678.0,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::infinity(),
                                 -1.0 / 3};
  for (double d : doubles) line(d);
  for (double d : doubles) line(static_cast<float>(d));
  for (int i = 0; i < 20000; ++i) {
    double d;
    const uint64_t bits = next();
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isnan(d)) line(d);
    line(static_cast<double>(static_cast<int64_t>(next() % 2000000) - 1000000) / 1000);
    float f;
    const uint32_t fbits = static_cast<uint32_t>(next());
    std::memcpy(&f, &fbits, sizeof f);
    if (!std::isnan(f)) line(f);
    line(static_cast<float>(next() % 100000) / 997.0f);
  }
  // Texts that are not plain numbers.
  for (std::string_view text :
       {"", "+1", " 1", "0x10", "1e999", "1e-999", "inf", "-nan", "1.5x", ".5", "5.", "-", "e5"}) {
    read_back<double>(text);
    read_back<float>(text);
    std::fputc('\n', stdout);
  }
}
