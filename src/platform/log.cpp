#include "platform/log.h"

#include <algorithm>

namespace bw {
namespace {

struct LogState {
  double time = 0;
  Log::Sink sink;
  bool capture = true;
  std::vector<LogEntry> captured;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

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
  LogEntry entry{s.time, level, std::string(text), per_frame};
  if (s.sink) s.sink(entry);
  if (s.capture) s.captured.push_back(std::move(entry));
}

void Log::set_time(double seconds) { state().time = seconds; }

Log::Sink Log::set_sink(Sink sink) {
  Sink old = std::move(state().sink);
  state().sink = std::move(sink);
  return old;
}

const std::vector<LogEntry>& Log::captured() { return state().captured; }
void Log::clear_captured() { state().captured.clear(); }
void Log::set_capture(bool on) { state().capture = on; }

bool Log::contains(std::string_view text) { return count(text) > 0; }

int Log::count(std::string_view text) {
  const auto& c = state().captured;
  return static_cast<int>(
      std::count_if(c.begin(), c.end(), [&](const LogEntry& e) { return e.text == text; }));
}

}  // namespace bw
