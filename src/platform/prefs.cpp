#include "platform/prefs.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/input_file.h"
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

// Waits become fixed points in time, so connecting and writing within one save share a single
// allowance instead of each getting its own.
std::chrono::steady_clock::time_point after(std::chrono::steady_clock::duration wait) {
  return std::chrono::steady_clock::now() + wait;
}

bool taken(const std::string& path) {
  std::error_code ignored;
  // symlink_status looks at the link itself, so a link whose target is gone still occupies its
  // name.
  return fs::exists(fs::symlink_status(path, ignored));
}

// Renames `path` to the first free ".damaged" name and returns that name. Journal files SQLite
// could not remove (another process has the file open) go with it: replayed into the new store
// they would damage it.
std::string move_aside(const std::string& path, std::error_code& error) {
  std::string target = path + ".damaged";
  // Names run ".damaged", ".damaged-2", ".damaged-3" and so on, so stores set aside earlier are
  // not overwritten.
  for (int n = 2; taken(target); ++n) target = path + ".damaged-" + std::to_string(n);
  // The store itself goes last: if a journal file cannot be moved, the loop stops with the store
  // still in its place.
  for (const char* suffix : {"-shm", "-wal", ""}) {
    if (!taken(path + suffix)) continue;
    fs::rename(path + suffix, target + suffix, error);
    if (error) break;
  }
  return target;
}

std::unique_ptr<Prefs> fall_back(const std::string& path, const std::string& reason) {
  Log::error("prefs: cannot use the store at " + raw_quotes(path) + " (" + reason +
             "); using an in-memory store, changes will not be kept");
  return Prefs::in_memory();
}

std::string changes(size_t count) {
  return std::to_string(count) + (count == 1 ? " change" : " changes");
}

}  // namespace

Prefs::Prefs(std::string path, bool keep) : path_(std::move(path)), keep_(keep) {}

Prefs::~Prefs() {
  save(after(close_wait), true);
  if (!unsaved_.empty()) {
    Log::error("prefs: " + changes(unsaved_.size()) + " could not be saved in " +
               raw_quotes(path_) + " (" + trouble_ + ") and are lost");
  }
}

std::unique_ptr<Prefs> Prefs::in_memory() {
  return std::unique_ptr<Prefs>(new Prefs(memory_path, false));
}

// Connects to the file. Its rows join the values: the keys set here and not saved yet keep their
// values, unless the file could not be read before (locked since open); then the file's values
// stand, as the sets made meanwhile were made without knowing them.
bool Prefs::attach(Deadline deadline, PrefsProblem& problem) {
  PrefsValues loaded;
  connection_ = connect_prefs(path_, deadline, loaded, problem);
  if (!connection_) return false;
  if (!read_) {
    std::erase_if(unsaved_, [&](std::string_view key) { return loaded.contains(key); });
    read_ = true;
  }
  for (auto& [key, value] : loaded)
    if (!waiting(key)) values_.insert_or_assign(key, value);
  return true;
}

std::unique_ptr<Prefs> Prefs::open(const std::string& path) {
  if (path == memory_path) return in_memory();
  // SQLite would wait on a FIFO and put its journal beside a device.
  if (const std::string kind = not_a_file(path); !kind.empty())
    return fall_back(path, "it is " + kind + ", not a file");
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
      prefs->read_ = false;
      Log::info("prefs: the store at " + raw_quotes(path) + " is locked by another program (" +
                problem.reason +
                "); playing without it until it is free, then reading it and saving the changes");
      return prefs;
    case Kind::unwritable:
    case Kind::read_only: {
      PrefsProblem unread;
      if (!read_prefs(path, prefs->values_, unread)) return fall_back(path, problem.reason);
      prefs->said_ = true;
      Log::warning("prefs: the store at " + raw_quotes(path) + " can be read but not written (" +
                   problem.reason + "); playing from it, " +
                   (problem.kind == Kind::read_only
                        ? "changes will not be kept"
                        : "changes are kept in memory and saved when it can be"));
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
  const std::string moved = "prefs: " + raw_quotes(path) + " is not a readable store (" +
                            problem.reason + "); moved it to " + raw_quotes(aside);
  PrefsProblem fresh;
  prefs->read_ = false;  // another copy of the game may start the new store first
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
  // This test also passes over an empty value. With only HOME=/home/u set, the store is
  // /home/u/.local/share/bunnyworks/prefs.sqlite.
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
  } else if (!spare_.empty()) {
    Values::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key().assign(key);
    node.mapped() = value;
    found = values_.insert(std::move(node)).position;
  } else {
    found = values_.emplace(std::string(key), value).first;
  }
  if (keep_) {
    if (!waiting(key)) unsaved_.emplace_back(found->first);
    if (!in_frame_) save(after(frame_wait), false);
  }
  sets_.emit(key, value);
}

void Prefs::end_frame() {
  if (!in_frame_) return;
  in_frame_ = false;
  save(after(frame_wait), false);
}

bool Prefs::waiting(std::string_view key) const {
  return std::find(unsaved_.begin(), unsaved_.end(), key) != unsaved_.end();
}

void Prefs::save(Deadline deadline, bool quiet) {
  if (unsaved_.empty() && read_) return;
  PrefsProblem problem;
  if ((connection_ || attach(deadline, problem)) &&
      (unsaved_.empty() || write_prefs(*connection_, values_, unsaved_, deadline, problem))) {
    if ((said_ || said_busy_) && !unsaved_.empty()) {
      Log::info("prefs: saved " + changes(unsaved_.size()) + " that had waited in " +
                raw_quotes(path_));
    }
    unsaved_.clear();
    said_ = said_busy_ = false;
    return;
  }
  trouble_ = problem.reason;
  if (said_ || quiet || unsaved_.empty()) return;
  if (problem.kind == Kind::busy) {
    // Usually another copy of the game writing for a moment: worth a note, not an alarm.
    if (!said_busy_) {
      Log::info("prefs: the store at " + raw_quotes(path_) + " is locked by another program (" +
                problem.reason + "); changes wait and are saved when it is free");
    }
    said_busy_ = true;
    return;
  }
  said_ = true;
  Log::error("prefs: could not save key '" + std::string(unsaved_.front()) + "' in " +
             raw_quotes(path_) + " (" + problem.reason +
             "); it is kept and saved with the next change or at close");
}

void Prefs::reserve_keys(size_t count) {
  constexpr size_t kKeyRoom = 48;  // the longest keys the game makes fit
  unsaved_.reserve(values_.size() + count);
  Values made;
  while (spare_.size() < count) {
    std::string key;
    key.reserve(kKeyRoom);
    key.append(std::to_string(made.size()));
    spare_.push_back(made.extract(made.emplace(std::move(key), 0).first));
  }
}

std::vector<std::pair<std::string, int32_t>> Prefs::all() const {
  return {values_.begin(), values_.end()};
}

}  // namespace bw
