/*
 * Keeps one process-wide record of the input being tested and prints it when the process gets into
 * trouble. A guard fills the record and its destructor marks it idle. In between, the terminate
 * handler, the signal or sanitizer hooks and a watcher thread all go through the same report
 * function, which prints at most once per input. Since there is a single record, guards must not
 * overlap: a second one would overwrite the first.
 */
#include "robustness/input_guard.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define BW_ROBUST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BW_ROBUST_ASAN 1
#endif
#endif
#ifdef BW_ROBUST_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace bw::robust {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The mutex covers the input's fields; the two atomics let the watcher poll without taking it.
struct Current {
  std::mutex mutex;
  std::string target, label, text;
  bool active = false;
  bool reported = false;  // this input's trouble has been printed
  uint64_t generation = 0;
  std::atomic<int64_t> started_ns{0};
  std::atomic<uint64_t> running{0};  // the generation under test; 0 for none
  int saved = 0;
  std::string saved_path;  // where this input was saved, once it was
};

// Never destroyed: the handlers may run while the process exits.
Current& current() {
  static Current* c = new Current;
  return *c;
}

// A total for the whole process that is never reset. Each guard subtracts the value at its start:
// 3 then and 5 now means 2 reports for its input.
std::atomic<int> g_sanitizer_reports{0};

int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
      .count();
}

std::string save_file(Current& c) {
  const char* dir = std::getenv("TMPDIR");
  // The counter is not reset between inputs, so several failures in one process get files of their
  // own, ending in -1, -2 and so on.
  const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/bunnyworks-robust-" +
                           std::to_string(getpid()) + "-" + std::to_string(++c.saved) + ".input";
  std::ofstream out(path, std::ios::binary);
  out << c.text;
  return path;
}

std::string replay_line(Current& c) {
  if (c.text.empty()) return c.label;  // a case named by its label alone
  // Saves on the first call only, so a report followed by save() names the same file.
  if (c.saved_path.empty()) c.saved_path = save_file(c);
  const std::string& path = c.saved_path;
  return "input " + c.label + " saved to " + path +
         "; replay it with BW_ROBUST_REPLAY=" + c.target + ":" + path +
         " bunnyworks_tests --gtest_filter=RobustReplay.*";
}

// Takes no lock, because the watcher calls it with the mutex already held and locking again would
// deadlock. The flag also silences the second report when abort() raises SIGABRT after a hang or
// an uncaught exception.
void report(const char* what) {
  Current& c = current();
  if (!c.active || c.reported) return;
  c.reported = true;
  const std::string line = replay_line(c);
  std::fprintf(stderr, "\nrobustness: %s on %s\n", what, line.c_str());
  if (c.text.size() <= 2000)
    std::fprintf(stderr, "--- input ---\n%s\n--- end ---\n", c.text.c_str());
  std::fflush(stderr);
}

[[noreturn]] void on_terminate() {
  report("an uncaught exception");
  std::abort();
}

#ifdef BW_ROBUST_ASAN
void on_sanitizer_death() { report("a sanitizer report"); }
#else
void on_signal(int signal) {
  report("a fatal signal");
  // Restores the default action before raising again, so the process still dies of the original
  // signal and does not re-enter this handler.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

void watch_for_hangs() {
  Current& c = current();
  while (true) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const uint64_t running = c.running.load();
    if (running == 0) continue;
    const double seconds = static_cast<double>(now_ns() - c.started_ns.load()) * 1e-9;
    if (seconds < kHangSeconds) continue;
    std::lock_guard lock(c.mutex);
    // The input may have ended, or another begun, between the first read and the lock. A changed
    // generation means the measured time is not for the current input.
    if (c.running.load() != running) continue;
    report("a hang (no end after 20 s)");
    std::abort();
  }
}

void install_once() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::set_terminate(on_terminate);
#ifdef BW_ROBUST_ASAN
    __sanitizer_set_death_callback(on_sanitizer_death);
#else
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, on_signal);
#endif
    // The loop has no end, so the thread cannot be joined.
    std::thread(watch_for_hangs).detach();
  });
}

}  // namespace

InputGuard::InputGuard(std::string_view target, std::string label, std::string_view text)
    : reports_at_start_(g_sanitizer_reports.load()) {
  install_once();
  Current& c = current();
  std::lock_guard lock(c.mutex);
  c.target = std::string(target);
  c.label = std::move(label);
  c.text = std::string(text);
  c.active = true;
  c.reported = false;
  c.saved_path.clear();
  // The start time is stored before the generation, so a watcher that sees the new generation
  // never pairs it with the previous input's start.
  c.started_ns = now_ns();
  c.running = ++c.generation;
}

InputGuard::~InputGuard() {
  Current& c = current();
  std::lock_guard lock(c.mutex);
  c.active = false;
  c.running = 0;
}

int InputGuard::sanitizer_reports() const { return g_sanitizer_reports.load() - reports_at_start_; }

std::string InputGuard::save() const {
  Current& c = current();
  std::lock_guard lock(c.mutex);
  return replay_line(c);
}

}  // namespace bw::robust

// The undefined-behaviour runtime calls this after each report it prints (a weak hook that
// does nothing by default): the test of that input then fails with the input named.
extern "C" void __ubsan_on_report() {
  // Each report is counted, though only the first for an input is printed, so the test can still
  // fail after the process carries on.
  bw::robust::g_sanitizer_reports.fetch_add(1);
  bw::robust::report("an undefined-behaviour report");
}
