#include "platform/prefs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/log.h"
#include "platform/prefs_file.h"

namespace fs = std::filesystem;

namespace bw {
namespace {

using Kind = PrefsProblem::Kind;

constexpr const char* memory_path = ":memory:";
// Opens and sets run on the frame thread: another program's lock is waited for this long at
// most, and what could not be written waits for the next try. Closing may wait longer.
constexpr auto frame_wait = std::chrono::milliseconds(4);
constexpr auto close_wait = std::chrono::seconds(2);

std::chrono::steady_clock::time_point after(std::chrono::steady_clock::duration wait) {
  return std::chrono::steady_clock::now() + wait;
}

bool taken(const std::string& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

// Renames `path` to the first free ".damaged" name and returns that name. Journal files SQLite
// could not remove (another process has the file open) go with it: replayed into the new store
// they would damage it.
std::string move_aside(const std::string& path, std::error_code& error) {
  std::string target = path + ".damaged";
  for (int n = 2; taken(target); ++n) target = path + ".damaged-" + std::to_string(n);
  for (const char* suffix : {"-shm", "-wal", ""}) {
    if (!taken(path + suffix)) continue;
    fs::rename(path + suffix, target + suffix, error);
    if (error) break;
  }
  return target;
}

std::unique_ptr<Prefs> fall_back(const std::string& path, const std::string& reason) {
  Log::error("prefs: cannot use the store at " + in_quotes(path) + " (" + reason +
             "); using an in-memory store, changes will not be kept");
  return Prefs::in_memory();
}

std::string changes(size_t count) {
  return std::to_string(count) + (count == 1 ? " change" : " changes");
}

}  // namespace

Prefs::Prefs(std::string path, bool keep) : path_(std::move(path)), keep_(keep) {}

Prefs::~Prefs() {
  save(after(close_wait), {});
  if (!unsaved_.empty()) {
    Log::error("prefs: " + changes(unsaved_.size()) + " could not be saved in " + in_quotes(path_) +
               " (" + trouble_ + ") and are lost");
  }
}

std::unique_ptr<Prefs> Prefs::in_memory() {
  return std::unique_ptr<Prefs>(new Prefs(memory_path, false));
}

// Connects to the file; its rows join the values, except the keys set here and not yet saved.
bool Prefs::attach(Deadline deadline, PrefsProblem& problem) {
  PrefsValues loaded;
  connection_ = connect_prefs(path_, deadline, loaded, problem);
  if (!connection_) return false;
  for (auto& [key, value] : loaded)
    if (!waiting(key)) values_.insert_or_assign(key, value);
  return true;
}

std::unique_ptr<Prefs> Prefs::open(const std::string& path) {
  if (path == memory_path) return in_memory();
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error) {
    return fall_back(path,
                     "cannot create the folder '" + folder.string() + "': " + error.message());
  }

  std::unique_ptr<Prefs> prefs(new Prefs(path, true));
  PrefsProblem problem;
  if (prefs->attach(after(frame_wait), problem)) return prefs;
  prefs->trouble_ = problem.reason;
  switch (problem.kind) {
    case Kind::busy:
      prefs->said_busy_ = true;
      Log::info("prefs: the store at " + in_quotes(path) + " is locked by another program (" +
                problem.reason +
                "); playing without it for now, changes are saved when it is free");
      return prefs;
    case Kind::unwritable: {
      PrefsProblem unread;
      if (!read_prefs(path, prefs->values_, unread)) return fall_back(path, problem.reason);
      prefs->said_ = true;
      Log::warning("prefs: the store at " + in_quotes(path) + " can be read but not written (" +
                   problem.reason +
                   "); playing from it, changes are kept in memory and saved when it can be");
      return prefs;
    }
    case Kind::damaged:
    case Kind::none:
      break;
  }

  const std::string aside = move_aside(path, error);
  if (error) {
    return fall_back(path, "not a readable store: " + problem.reason +
                               "; moving it aside failed: " + error.message());
  }
  const std::string moved = "prefs: " + in_quotes(path) + " is not a readable store (" +
                            problem.reason + "); moved it to " + in_quotes(aside);
  PrefsProblem fresh;
  if (!prefs->attach(after(frame_wait), fresh) && fresh.kind != Kind::busy) {
    Log::error(moved + " but cannot start a new store there (" + fresh.reason +
               "); using an in-memory store, changes will not be kept");
    return in_memory();
  }
  Log::error(moved + " and started an empty store");
  return prefs;
}

std::string Prefs::default_path() {
  // Relative values are invalid by the XDG rules and are ignored.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && data_home[0] == '/') {
    return (fs::path(data_home) / "bunnyworks" / "prefs.sqlite").string();
  }
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    return (fs::path(home) / ".local" / "share" / "bunnyworks" / "prefs.sqlite").string();
  }
  Log::warning("prefs: neither XDG_DATA_HOME nor HOME names a folder; the store will not be kept");
  return memory_path;
}

bool Prefs::has(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t Prefs::get(std::string_view key, int32_t fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void Prefs::set(std::string_view key, int32_t value) {
  auto found = values_.find(key);
  if (found != values_.end()) {
    found->second = value;
  } else {
    found = values_.emplace(std::string(key), value).first;
  }
  if (!keep_) return;
  if (!waiting(key)) unsaved_.emplace_back(found->first);
  save(after(frame_wait), key);
}

bool Prefs::waiting(std::string_view key) const {
  return std::find(unsaved_.begin(), unsaved_.end(), key) != unsaved_.end();
}

// Writes every waiting key in one transaction; `key` names the change in a failure message.
void Prefs::save(Deadline deadline, std::string_view key) {
  if (unsaved_.empty()) return;
  PrefsProblem problem;
  if ((connection_ || attach(deadline, problem)) &&
      write_prefs(*connection_, values_, unsaved_, deadline, problem)) {
    if (said_ || said_busy_) {
      Log::info("prefs: saved " + changes(unsaved_.size()) + " that had waited in " +
                in_quotes(path_));
    }
    unsaved_.clear();
    said_ = said_busy_ = false;
    return;
  }
  trouble_ = problem.reason;
  if (said_ || key.empty()) return;
  if (problem.kind == Kind::busy) {
    // Usually another copy of the game writing for a moment: worth a note, not an alarm.
    if (!said_busy_) {
      Log::info("prefs: the store at " + in_quotes(path_) + " is locked by another program (" +
                problem.reason + "); changes wait and are saved when it is free");
    }
    said_busy_ = true;
    return;
  }
  said_ = true;
  Log::error("prefs: could not save key '" + printable(key) + "' in " + in_quotes(path_) + " (" +
             problem.reason + "); it is kept and saved with the next change or at close");
}

std::vector<std::pair<std::string, int32_t>> Prefs::all() const {
  return {values_.begin(), values_.end()};
}

}  // namespace bw
