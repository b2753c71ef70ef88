// The persistent store: signed 32-bit integers under text keys, kept in an SQLite file.
//
// What it promises (the file in write-ahead journal mode with synchronous=NORMAL):
// - a set that returned with the store writable is in the file; inside a frame (begin_frame to
//   end_frame) the frame's sets are committed together when it ends, so a crash or kill keeps
//   every ended frame whole and none of a frame cut short; a power loss never damages the file
//   and loses at most the last frames, each whole;
// - a set that could not be written (full disk, a lock held by another program, a read-only
//   file) still reads back for the rest of the run and is written with the next set or when the
//   store closes; one line says so;
// - no open or set waits more than a few milliseconds for another program's lock (the close
//   waits up to two seconds);
// - a readable but unwritable store is played from; a damaged file is moved aside;
// - a store another program keeps locked at open is read as soon as the lock goes (tried again
//   at the end of every frame); until then nothing is written to it, and once read its values
//   stand: of the keys set meanwhile, those it does not hold are added.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/event.h"

namespace bw {

struct PrefsConnection;  // the open SQLite file; defined where SQLite is included
struct PrefsProblem;
struct PrefsConnectionDeleter {
  void operator()(PrefsConnection* connection) const;
};

class Prefs {
 public:
  // Opens or creates the store at `path` (folders created as needed); ":memory:" gives an
  // in-memory store. A file that is not a readable store is moved aside (to path + ".damaged",
  // or ".damaged-2", ... when taken), one error line names both paths and the reason, and an
  // empty store is used at `path`. When the location cannot be used at all, an error is logged
  // and an in-memory store is returned: the game goes on. A file that can be read but not
  // written, or that another program keeps locked, is played from (or without, until the lock
  // goes) and written when it can be. Never returns null.
  static std::unique_ptr<Prefs> open(const std::string& path);
  static std::unique_ptr<Prefs> in_memory();
  // $XDG_DATA_HOME/bunnyworks/prefs.sqlite, else $HOME/.local/share/bunnyworks/prefs.sqlite;
  // ":memory:" (with a warning) when neither is usable.
  static std::string default_path();

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  // Writes what is still waiting, allowing a lock two seconds to go.
  ~Prefs();

  // Reads come from a copy loaded at open: cheap enough to call every frame.
  bool has(std::string_view key) const;
  int32_t get(std::string_view key, int32_t fallback = 0) const;
  // Reads back at once. Durable when it returns (one committed transaction, with the changes
  // still waiting), or inside a frame when the frame ends. A write that failed is logged once,
  // naming the key; the value still reads back and is written by a later commit or at close.
  void set(std::string_view key, int32_t value);
  // Raised after each set, with its key and value, so that a watcher of a key needs no
  // per-frame read.
  Event<std::string_view, int32_t>& sets() { return sets_; }
  // The engine's frame: sets between the two are committed in one transaction by end_frame,
  // which also tries again to read a store that was locked at open.
  void begin_frame() { in_frame_ = keep_; }
  void end_frame();
  std::vector<std::pair<std::string, int32_t>> all() const;  // sorted by key, bytewise
  // Room for `count` keys not yet in the store, so that their first sets reach no heap: entries
  // made ahead and kept aside (no key exists until it is set).
  void reserve_keys(size_t count);
  // The file in use; ":memory:" for an in-memory store, including a fallback one.
  const std::string& path() const { return path_; }

 private:
  using Deadline = std::chrono::steady_clock::time_point;

  Prefs(std::string path, bool keep);
  bool attach(Deadline deadline, PrefsProblem& problem);
  // Writes what waits in one transaction (reading the file first when it was not read yet);
  // `quiet` leaves a failure unsaid (at close, where the count of lost changes is said).
  void save(Deadline deadline, bool quiet);
  bool waiting(std::string_view key) const;  // in unsaved_

  std::string path_;
  bool keep_;  // the values belong in the file at path_
  std::unique_ptr<PrefsConnection, PrefsConnectionDeleter> connection_;  // null until writable
  using Values = std::map<std::string, int32_t, std::less<>>;            // less<> finds views as-is
  Values values_;
  std::vector<Values::node_type> spare_;  // see reserve_keys
  // The keys whose value is not in the file yet: views of values_'s keys (never erased), in a
  // list that keeps its storage, so that a set on a known key reaches no heap.
  std::vector<std::string_view> unsaved_;
  bool said_ = false;       // a failure was logged; quiet until a write succeeds
  bool said_busy_ = false;  // a lock held by another program was logged, likewise
  bool read_ = true;        // values_ holds the file's rows (false while locked since open)
  bool in_frame_ = false;   // between begin_frame and end_frame: sets wait for end_frame
  std::string trouble_;     // why the last write or open failed
  Signal<std::string_view, int32_t> sets_;
};

}  // namespace bw
