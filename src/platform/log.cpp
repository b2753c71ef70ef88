/*
 * Holds the process-wide log state and the helpers that make text fit to show. The level calls all
 * end in write(), which stamps a line with the time last given to set_time(), hands it to the sink
 * and then either captures it or keeps its storage for the next line. The capture is what
 * contains() and count() search, so they miss lines written while it is off or before the last
 * clear.
 */
#include "platform/log.h"

#include <algorithm>

namespace bw {
namespace {

struct LogState {
  double time = 0;
  Log::Sink sink;
  bool capture = true;
  std::vector<LogEntry> captured;
  LogEntry spare;  // a line's storage kept for the next when none is captured
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
  static LogState s = [] {
    LogState made;
    made.spare.text.reserve(256);  // so that a longer line than any before seldom allocates
    return made;
  }();
  return s;
}

// Length of the UTF-8 sequence starting at `at`, 0 when it is not one.
size_t utf8_length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  // A sequence cut off by the end of the text counts as none, which also keeps the reads below in
  // bounds.
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = at + 1; i < at + length; ++i)
    if ((byte(i) & 0xc0) != 0x80) return 0;
  const unsigned char second = byte(at + 1);
  if (lead == 0xc2 && second < 0xa0) return 0;   // C1 control codes
  if (lead == 0xe0 && second < 0xa0) return 0;   // overlong
  if (lead == 0xed && second >= 0xa0) return 0;  // surrogate
  if (lead == 0xf0 && second < 0x90) return 0;   // overlong
  if (lead == 0xf4 && second >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

}  // namespace

std::string in_quotes(std::string_view text) { return "'" + printable(text) + "'"; }
std::string raw_quotes(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string printable(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Doubled so that a backslash in the text can't be mistaken for the start of an escape written
    // below.
    if (c == '\\') {
      out += "\\\\";
      ++i;
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
    } else if (const size_t length = c >= 0x80 ? utf8_length(text, i) : 0; length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // Takes one byte only, so the scan resumes at the very next one. A line feed, 0x0a, gives
      // hex[0] and hex[10], which reads \x0a.
      out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
      ++i;
    }
  }
  return out;
}

std::string_view log_level_name(LogLevel level) {
  switch (level) {
    case LogLevel::info:
      return "info";
    case LogLevel::warning:
      return "warning";
    case LogLevel::error:
      return "error";
  }
  return "info";
}

void Log::info(std::string_view text) { write(LogLevel::info, text); }
void Log::warning(std::string_view text) { write(LogLevel::warning, text); }
void Log::error(std::string_view text) { write(LogLevel::error, text); }
void Log::info_per_frame(std::string_view text) { write(LogLevel::info, text, true); }

void Log::write(LogLevel level, std::string_view text, bool per_frame) {
  LogState& s = state();
  // Written into the kept entry, so that a line seldom allocates; taken out while in use, for a
  // sink that logs.
  LogEntry entry = std::move(s.spare);
  entry.time = s.time;
  entry.level = level;
  entry.text.assign(text);
  entry.per_frame = per_frame;
  // Runs before the entry is moved away, so a sink must copy what it wants to keep. A line that
  // the sink itself logs is captured ahead of this one.
  if (s.sink) s.sink(entry);
  if (s.capture)
    s.captured.push_back(std::move(entry));
  else
    s.spare = std::move(entry);
}

void Log::set_time(double seconds) { state().time = seconds; }
double Log::time() { return state().time; }

Log::Sink Log::set_sink(Sink sink) {
  Sink old = std::move(state().sink);
  state().sink = std::move(sink);
  return old;
}

const std::vector<LogEntry>& Log::captured() { return state().captured; }
void Log::clear_captured() { state().captured.clear(); }
void Log::set_capture(bool on) { state().capture = on; }
bool Log::capturing() { return state().capture; }

bool Log::contains(std::string_view text) { return count(text) > 0; }

// Compares the whole text whatever the level, so "load" does not match "loaded".
int Log::count(std::string_view text) {
  const auto& c = state().captured;
  return static_cast<int>(
      std::count_if(c.begin(), c.end(), [&](const LogEntry& e) { return e.text == text; }));
}

}  // namespace bw
