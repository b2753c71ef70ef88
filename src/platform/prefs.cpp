#include "platform/prefs.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace bw {
namespace {

constexpr const char* memory_path = ":memory:";
constexpr int busy_timeout_ms = 2000;  // another running copy of the game may hold the lock briefly

constexpr const char* create_table_sql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* expected_columns = "key TEXT PRIMARY KEY, value INTEGER";
constexpr const char* upsert_sql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalize {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;
using Values = std::map<std::string, int32_t, std::less<>>;

struct Problem {
  bool damaged = false;  // the file is not a store (rather than the location being unusable)
  std::string reason;
};

Problem sqlite_problem(sqlite3* db, int code) {
  const int primary = code & 0xff;
  return {primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT, sqlite3_errmsg(db)};
}

std::string column_text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

Statement prepare(sqlite3* db, const char* sql, Problem& problem) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) problem = sqlite_problem(db, rc);
  return rc == SQLITE_OK ? std::move(statement) : nullptr;
}

// Runs `sql`, handing each result row to `on_row`.
template <class OnRow>
bool query(sqlite3* db, const char* sql, Problem& problem, OnRow on_row) {
  Statement statement = prepare(db, sql, problem);
  if (!statement) return false;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) on_row(statement.get());
  if (rc == SQLITE_DONE) return true;
  problem = sqlite_problem(db, rc);
  return false;
}

bool query(sqlite3* db, const char* sql, Problem& problem) {
  return query(db, sql, problem, [](sqlite3_stmt*) {});
}

bool check_integrity(sqlite3* db, Problem& problem) {
  std::string verdict;
  if (!query(db, "PRAGMA quick_check(1)", problem,
             [&](sqlite3_stmt* s) { verdict = column_text(s, 0); }))
    return false;
  if (verdict == "ok") return true;
  problem = {true, "integrity check failed: " + verdict};
  return false;
}

bool use_wal(sqlite3* db, Problem& problem) {
  std::string mode;
  if (!query(db, "PRAGMA journal_mode = WAL", problem,
             [&](sqlite3_stmt* s) { mode = column_text(s, 0); }))
    return false;
  if (mode != "wal") {
    problem = {false, "cannot use a write-ahead journal (journal mode stays '" + mode + "')"};
    return false;
  }
  return query(db, "PRAGMA synchronous = FULL", problem);
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Reads without writing, so a file that turns out to be foreign is moved aside unchanged.
bool check_shape(sqlite3* db, bool& empty, Problem& problem) {
  int objects = 0;
  if (!query(db, "SELECT count(*) FROM sqlite_schema", problem,
             [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); }))
    return false;
  empty = objects == 0;  // a new file, or one that never got as far as a table
  if (empty) return true;

  std::string columns;
  if (!query(db, "PRAGMA table_info(prefs)", problem, [&](sqlite3_stmt* s) {
        if (!columns.empty()) columns += ", ";
        columns += column_text(s, 1) + " " + upper(column_text(s, 2));
        if (sqlite3_column_int(s, 5) != 0) columns += " PRIMARY KEY";
      }))
    return false;
  if (columns == expected_columns) return true;
  problem.damaged = true;
  problem.reason = columns.empty() ? "it has no table 'prefs'"
                                   : "table 'prefs' has columns (" + columns + "), expected (" +
                                         expected_columns + ")";
  return false;
}

// Rows a foreign or damaged file may hold that are not 32-bit integers are left in the file.
bool load_rows(sqlite3* db, const std::string& path, Values& values, Problem& problem) {
  return query(db, "SELECT key, value FROM prefs", problem, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      Log::warning("prefs: skipped a row in '" + path + "' whose key is not text");
      return;
    }
    std::string key = column_text(s, 0);
    const std::string skipped = "prefs: skipped key '" + key + "' in '" + path + "': ";
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
      Log::warning(skipped + "its value is not an integer");
      return;
    }
    const sqlite3_int64 value = sqlite3_column_int64(s, 1);
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
      Log::warning(skipped + "its value " + std::to_string(value) + " does not fit in 32 bits");
      return;
    }
    values.insert_or_assign(std::move(key), static_cast<int32_t>(value));
  });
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
  Log::error("prefs: cannot use the store at '" + path + "' (" + reason +
             "); using an in-memory store, changes will not be kept");
  return Prefs::in_memory();
}

}  // namespace

struct PrefsConnection {
  Db db;
  Statement upsert;  // declared after db: finalized before the database closes
};

namespace {

std::unique_ptr<PrefsConnection> connect(const std::string& path, Values& values,
                                         Problem& problem) {
  values.clear();
  auto connection = std::make_unique<PrefsConnection>();
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  connection->db.reset(db);  // a handle comes back even on failure and must be closed
  if (rc != SQLITE_OK) {
    problem = sqlite_problem(db, rc);
    return nullptr;
  }
  sqlite3_busy_timeout(db, busy_timeout_ms);
  bool empty = false;
  if (check_integrity(db, problem) && check_shape(db, empty, problem) && use_wal(db, problem) &&
      (!empty || query(db, create_table_sql, problem)) && load_rows(db, path, values, problem)) {
    connection->upsert = prepare(db, upsert_sql, problem);
    if (connection->upsert) return connection;
  }
  values.clear();
  return nullptr;
}

}  // namespace

Prefs::Prefs(std::string path, std::unique_ptr<PrefsConnection> connection, Values values)
    : path_(std::move(path)), connection_(std::move(connection)), values_(std::move(values)) {}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::in_memory() {
  return std::unique_ptr<Prefs>(new Prefs(memory_path, nullptr, {}));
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

  Values values;
  Problem problem;
  if (auto connection = connect(path, values, problem)) {
    return std::unique_ptr<Prefs>(new Prefs(path, std::move(connection), std::move(values)));
  }
  if (!problem.damaged) return fall_back(path, problem.reason);

  const std::string aside = move_aside(path, error);
  if (error) {
    return fall_back(path, "not a readable store: " + problem.reason +
                               "; moving it aside failed: " + error.message());
  }
  const std::string moved = "prefs: '" + path + "' is not a readable store (" + problem.reason +
                            "); moved it to '" + aside + "'";
  Problem fresh;
  auto connection = connect(path, values, fresh);
  if (!connection) {
    Log::error(moved + " but cannot start a new store there (" + fresh.reason +
               "); using an in-memory store, changes will not be kept");
    return in_memory();
  }
  Log::error(moved + " and started an empty store");
  return std::unique_ptr<Prefs>(new Prefs(path, std::move(connection), std::move(values)));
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

bool Prefs::has(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int32_t Prefs::get(std::string_view key, int32_t fallback) const {
  const auto found = values_.find(key);
  return found == values_.end() ? fallback : found->second;
}

void Prefs::set(std::string_view key, int32_t value) {
  if (auto found = values_.find(key); found != values_.end()) {
    found->second = value;
  } else {
    values_.emplace(std::string(key), value);
  }
  if (!connection_) return;

  sqlite3_stmt* upsert = connection_->upsert.get();
  int rc = sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
  // Autocommit: a completed step is one committed, synced transaction.
  if (rc != SQLITE_DONE) {
    Log::error("prefs: could not save key '" + std::string(key) + "' in '" + path_ + "' (" +
               sqlite3_errmsg(connection_->db.get()) + "); the value holds until the game closes");
  }
  sqlite3_reset(upsert);
}

std::vector<std::pair<std::string, int32_t>> Prefs::all() const {
  return {values_.begin(), values_.end()};
}

}  // namespace bw
