// The persistent store: signed 32-bit integers under text keys, kept in an SQLite file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bw {

struct PrefsConnection;  // the open SQLite file; defined where SQLite is included

class Prefs {
 public:
  // Opens or creates the store at `path` (folders created as needed); ":memory:" gives an
  // in-memory store. A file that is not a readable store is moved aside (to path + ".damaged",
  // or ".damaged-2", ... when taken), one error line names both paths and the reason, and an
  // empty store is used at `path`. When the location cannot be used at all, an error is logged
  // and an in-memory store is returned: the game goes on. Never returns null.
  static std::unique_ptr<Prefs> open(const std::string& path);
  static std::unique_ptr<Prefs> in_memory();
  // $XDG_DATA_HOME/bunnyworks/prefs.sqlite, else $HOME/.local/share/bunnyworks/prefs.sqlite;
  // ":memory:" (with a warning) when neither is usable.
  static std::string default_path();

  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  ~Prefs();

  // Reads come from a copy loaded at open: cheap enough to call every frame.
  bool has(std::string_view key) const;
  int32_t get(std::string_view key, int32_t fallback = 0) const;
  // Durable when it returns (one committed transaction). A failed write is logged as an error
  // naming the key; the value still holds until the store is closed.
  void set(std::string_view key, int32_t value);
  std::vector<std::pair<std::string, int32_t>> all() const;  // sorted by key, bytewise
  // The file in use; ":memory:" for an in-memory store, including a fallback one.
  const std::string& path() const { return path_; }

 private:
  Prefs(std::string path, std::unique_ptr<PrefsConnection> connection,
        std::map<std::string, int32_t, std::less<>> values);

  std::string path_;
  std::unique_ptr<PrefsConnection> connection_;         // null for an in-memory store
  std::map<std::string, int32_t, std::less<>> values_;  // less<> finds string_view keys as-is
};

}  // namespace bw
