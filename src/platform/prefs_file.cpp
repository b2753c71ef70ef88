#include "platform/prefs_file.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <thread>

#include "platform/log.h"

namespace bw {
namespace {

using Kind = PrefsProblem::Kind;

// The table is created inside an immediate transaction, so two copies of the game starting on a
// new file at once do not both try: the second finds it there.
constexpr const char* create_table_sql =
    "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value "
    "INTEGER NOT NULL) WITHOUT ROWID; COMMIT";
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

PrefsProblem sqlite_problem(sqlite3* db, int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Kind::busy, sqlite3_errmsg(db)};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return {Kind::damaged, sqlite3_errmsg(db)};
    case SQLITE_READONLY:
      return {Kind::read_only, sqlite3_errmsg(db)};
    default:
      return {Kind::unwritable, sqlite3_errmsg(db)};
  }
}

std::string column_text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

Statement prepare(sqlite3* db, const char* sql, PrefsProblem& problem) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (rc != SQLITE_OK) problem = sqlite_problem(db, rc);
  return rc == SQLITE_OK ? std::move(statement) : nullptr;
}

// Runs `sql`, handing each result row to `on_row`.
template <class OnRow>
bool query(sqlite3* db, const char* sql, PrefsProblem& problem, OnRow on_row) {
  Statement statement = prepare(db, sql, problem);
  if (!statement) return false;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) on_row(statement.get());
  if (rc == SQLITE_DONE) return true;
  problem = sqlite_problem(db, rc);
  return false;
}

bool query(sqlite3* db, const char* sql, PrefsProblem& problem) {
  return query(db, sql, problem, [](sqlite3_stmt*) {});
}

// Several statements; a transaction left open by a failure is rolled back.
bool execute(sqlite3* db, const char* sql, PrefsProblem& problem) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  problem = sqlite_problem(db, rc);
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool check_integrity(sqlite3* db, PrefsProblem& problem) {
  std::string verdict;
  if (!query(db, "PRAGMA quick_check(1)", problem,
             [&](sqlite3_stmt* s) { verdict = column_text(s, 0); }))
    return false;
  if (verdict == "ok") return true;
  problem = {Kind::damaged, "integrity check failed: " + verdict};
  return false;
}

// With a write-ahead journal, NORMAL keeps every committed transaction across a crash of the
// program and never corrupts on power loss; FULL would wait for the disk on every set.
bool use_wal(sqlite3* db, PrefsProblem& problem) {
  std::string mode;
  if (!query(db, "PRAGMA journal_mode = WAL", problem,
             [&](sqlite3_stmt* s) { mode = column_text(s, 0); }))
    return false;
  if (mode != "wal") {
    problem = {Kind::unwritable,
               "cannot use a write-ahead journal (journal mode stays '" + mode + "')"};
    return false;
  }
  return query(db, "PRAGMA synchronous = NORMAL", problem);
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Reads without writing, so a file that turns out to be foreign is moved aside unchanged.
bool check_shape(sqlite3* db, bool& empty, PrefsProblem& problem) {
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
  problem.kind = Kind::damaged;
  problem.reason = columns.empty() ? "it has no table 'prefs'"
                                   : "table 'prefs' has columns (" + columns + "), expected (" +
                                         expected_columns + ")";
  return false;
}

// Rows a foreign or damaged file may hold that are not 32-bit integers are left in the file.
bool load_rows(sqlite3* db, const std::string& path, PrefsValues& values, PrefsProblem& problem) {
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

// Waits for another program's lock in short naps, until the deadline of the current call.
int wait_for_lock(void* deadline, int) {
  const auto now = std::chrono::steady_clock::now();
  const PrefsDeadline until = *static_cast<const PrefsDeadline*>(deadline);
  if (now >= until) return 0;
  std::this_thread::sleep_for(
      std::min<std::chrono::steady_clock::duration>(until - now, std::chrono::microseconds(200)));
  return 1;
}

// "file:" URI of `path`, every byte that could read as URI syntax escaped.
std::string immutable_uri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      uri += {'%', hex[c >> 4], hex[c & 15]};
    }
  }
  return uri + "?immutable=1";
}

// SQLite takes a file shorter than its header for a new, empty store and writes over it. The
// smallest store is one page of 512 bytes; an empty file is a store that is being created.
bool too_short(const std::string& path, PrefsProblem& problem) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0 || size >= 512) return false;
  problem = {Kind::damaged, "file is not a database"};
  return true;
}

bool open_db(const std::string& name, int flags, Db& db, PrefsProblem& problem) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  db.reset(raw);  // a handle comes back even on failure and must be closed
  if (rc == SQLITE_OK) return true;
  problem = sqlite_problem(raw, rc);
  return false;
}

bool read_from(const std::string& name, int flags, const std::string& path, PrefsValues& values,
               PrefsProblem& problem) {
  Db db;
  bool empty = false;
  values.clear();
  if (open_db(name, flags, db, problem) && check_integrity(db.get(), problem) &&
      check_shape(db.get(), empty, problem) &&
      (empty || load_rows(db.get(), path, values, problem)))
    return true;
  values.clear();
  return false;
}

}  // namespace

struct PrefsConnection {
  PrefsDeadline deadline;  // of the call in progress; read by the busy handler
  Db db;
  Statement upsert;  // declared after db: finalized before the database closes
};

void PrefsConnectionDeleter::operator()(PrefsConnection* connection) const { delete connection; }

namespace {

// Some locks SQLite does not wait for (switching a new file to the journal, which two copies of
// the game starting together both do): those are tried again here, until the deadline.
template <class Attempt>
auto until_deadline(PrefsDeadline deadline, PrefsProblem& problem, Attempt attempt) {
  for (;;) {
    auto result = attempt();
    if (result || problem.kind != Kind::busy || std::chrono::steady_clock::now() >= deadline)
      return result;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

PrefsConnectionPtr try_connect(const std::string& path, PrefsDeadline deadline, PrefsValues& values,
                               PrefsProblem& problem) {
  values.clear();
  if (too_short(path, problem)) return nullptr;
  PrefsConnectionPtr connection(new PrefsConnection);
  connection->deadline = deadline;
  if (!open_db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, connection->db, problem))
    return nullptr;
  sqlite3* db = connection->db.get();
  sqlite3_busy_handler(db, wait_for_lock, &connection->deadline);
  bool empty = false;
  const bool checked = check_integrity(db, problem) && check_shape(db, empty, problem);
  // A file without write permission opens for reading only; in a read-only folder the checks
  // fail on it too, when its journal's shared memory cannot be made.
  if (sqlite3_db_readonly(db, "main") == 1 && (checked || problem.kind != Kind::damaged)) {
    problem = {Kind::read_only, "the file is read-only"};
  } else if (checked && use_wal(db, problem) &&
             (!empty || execute(db, create_table_sql, problem)) &&
             load_rows(db, path, values, problem)) {
    connection->upsert = prepare(db, upsert_sql, problem);
    if (connection->upsert) return connection;
  }
  values.clear();
  return nullptr;
}

}  // namespace

PrefsConnectionPtr connect_prefs(const std::string& path, PrefsDeadline deadline,
                                 PrefsValues& values, PrefsProblem& problem) {
  return until_deadline(deadline, problem,
                        [&] { return try_connect(path, deadline, values, problem); });
}

namespace {

// SQLite reads a write-ahead journal only with its shared-memory file beside it, which a
// read-only folder cannot take: the file and its journal are read from copies in a folder of
// their own instead.
bool read_copy_with_journal(const std::string& path, PrefsValues& values, PrefsProblem& problem) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_regular_file(path + "-wal", error)) return false;
  std::string folder = (fs::temp_directory_path(error) / "bunnyworks-store-XXXXXX").string();
  if (error || !mkdtemp(folder.data())) return false;
  const std::string copy = (fs::path(folder) / "prefs.sqlite").string();
  const bool read = fs::copy_file(path, copy, error) &&
                    fs::copy_file(path + "-wal", copy + "-wal", error) &&
                    read_from(copy, SQLITE_OPEN_READWRITE, path, values, problem);
  fs::remove_all(folder, error);
  return read;
}

}  // namespace

bool read_prefs(const std::string& path, PrefsValues& values, PrefsProblem& problem) {
  // Read-only first, which still sees a journal left by a crash; when even that needs a write
  // (its shared-memory file cannot be made), copies; without a journal, the main file alone.
  if (too_short(path, problem)) return false;
  return read_from(path, SQLITE_OPEN_READONLY, path, values, problem) ||
         read_copy_with_journal(path, values, problem) ||
         read_from(immutable_uri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, path, values,
                   problem);
}

namespace {

bool try_write(PrefsConnection& connection, const PrefsValues& values, const PrefsKeys& keys,
               PrefsProblem& problem) {
  sqlite3* db = connection.db.get();
  if (!execute(db, "BEGIN IMMEDIATE", problem)) return false;
  sqlite3_stmt* upsert = connection.upsert.get();
  for (const std::string_view key : keys) {
    const auto found = values.find(key);
    if (found == values.end()) continue;
    int rc = sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, found->second);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    if (rc != SQLITE_DONE) {
      problem = sqlite_problem(db, rc);
      execute(db, "ROLLBACK", problem);
      return false;
    }
  }
  return execute(db, "COMMIT", problem);
}

}  // namespace

bool write_prefs(PrefsConnection& connection, const PrefsValues& values, const PrefsKeys& keys,
                 PrefsDeadline deadline, PrefsProblem& problem) {
  connection.deadline = deadline;
  return until_deadline(deadline, problem,
                        [&] { return try_write(connection, values, keys, problem); });
}

}  // namespace bw
