// The engine's log: plain, warning and error lines with their game time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class LogLevel { info, warning, error };

std::string_view log_level_name(LogLevel level);

// `text` safe to show: control bytes and bytes that are not UTF-8 become \xHH (a backslash
// becomes \\), so outside text can neither break a line nor send terminal codes.
std::string printable(std::string_view text);
// `text` printable and in single quotes, for naming a path, a key or a name in a message.
std::string in_quotes(std::string_view text);
// `text` in single quotes as it is, for a message that is made printable as a whole later (a
// log line, whose output shows odd bytes as \xHH; a refused option).
std::string raw_quotes(std::string_view text);

struct LogEntry {
  double time = 0;  // seconds of game time when the line was written
  LogLevel level = LogLevel::info;
  std::string text;        // verbatim
  bool per_frame = false;  // written every frame by design (may be filtered out of output)
};

// One process-wide log. Sinks see every entry as it is written; the capture keeps them all
// (tests read it). Writing never fails and never throws.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  // A line that a component writes on every frame; sinks may drop it.
  static void info_per_frame(std::string_view text);

  static void write(LogLevel level, std::string_view text, bool per_frame = false);

  // The game time stamped on new entries; the engine sets it at the start of each frame.
  static void set_time(double seconds);
  static double time();

  // Replaces the output sink (none by default). Returns the previous one.
  static Sink set_sink(Sink sink);

  // Entries written since the last clear (kept for tests and the runner).
  static const std::vector<LogEntry>& captured();
  static void clear_captured();
  static void set_capture(bool on);
  static bool capturing();
  // True when a captured entry has exactly this text (and level, when given).
  static bool contains(std::string_view text);
  static int count(std::string_view text);
};

// Keeps the log out of what runs while it lives (no sink, no capture), for work done ahead that
// plays nothing for anyone; the sink, capture and time are restored when it ends.
class LogSilence {
 public:
  LogSilence() : sink_(Log::set_sink(nullptr)), capture_(Log::capturing()), time_(Log::time()) {
    Log::set_capture(false);
  }
  ~LogSilence() {
    Log::set_sink(std::move(sink_));
    Log::set_capture(capture_);
    Log::set_time(time_);
  }
  LogSilence(const LogSilence&) = delete;
  LogSilence& operator=(const LogSilence&) = delete;

 private:
  Log::Sink sink_;
  bool capture_;
  double time_;
};

}  // namespace bw
