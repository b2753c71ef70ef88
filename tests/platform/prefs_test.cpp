#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <variant>

#include "platform/log.h"
#include "platform/prefs_fixture.h"
#include "support/file_text.h"
#include "support/full_disk.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();

using test::Rows;

void write_file(const std::string& path, const std::string& bytes) {
  // Replaces what the file held. The temporary stream closes at the end of this statement, so the
  // bytes are in place before a store opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Matches the level exactly, so a warning does not show up in a check for errors. The lines keep
// the order in which they were logged.
std::vector<std::string> logged(LogLevel level) {
  std::vector<std::string> lines;
  for (const LogEntry& entry : Log::captured()) {
    if (entry.level == level) lines.push_back(entry.text);
  }
  return lines;
}

std::string random_bytes(size_t size) {
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Tests may not include SQLite, so a foreign database is written byte by byte: 512-byte pages,
// page 1 holds the schema row of one WITHOUT ROWID table whose rows fill page 2.
namespace sqlite_file {

using Cell = std::variant<int64_t, std::string>;
// leaf_page neither splits nor checks its cells, so the rows of a test must fit in one page
// together with its header and pointers.
constexpr size_t page_size = 512;

// Fills from the last byte back, so 512 in two bytes becomes 02 00. The bytes must already exist
// in `out`, and higher bits that do not fit are dropped.
void put_big_endian(std::string& out, size_t at, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) out[at + i] = static_cast<char>(value & 0xff);
}

void append_varint(std::string& out, uint64_t value) {
  std::string groups;
  do {
    // Seven bits per byte, highest group first, with the top bit set on each byte but the last.
    // 300 gives 0x2c first, then 0x82 is put in front of it: 82 2c. The loop tests at its end so
    // that zero still takes one byte.
    groups.insert(groups.begin(), static_cast<char>((value & 0x7f) | (groups.empty() ? 0 : 0x80)));
    value >>= 7;
  } while (value != 0);
  out += groups;
}

// A SQLite record is a header of type codes followed by the values in the same order, so both
// strings are built side by side and joined at the end.
std::string record(const std::vector<Cell>& cells) {
  std::string header, body;
  for (const Cell& cell : cells) {
    if (const auto* number = std::get_if<int64_t>(&cell)) {
      header += '\x06';  // 8-byte integer
      body += std::string(8, '\0');
      // The cast keeps the two's complement bits, so negative numbers need no case of their own:
      // -1 is stored as eight ff bytes.
      put_big_endian(body, body.size() - 8, static_cast<uint64_t>(*number), 8);
    } else {
      const auto& text = std::get<std::string>(cell);
      // Odd codes from 13 up mean text and carry its length: "bunny" has 5 bytes, so its code is
      // 23.
      append_varint(header, 13 + 2 * text.size());
      body += text;
    }
  }
  std::string out;
  // Adding 1 is right only while the size itself fits in one varint byte, that is, for up to 126
  // bytes of type codes.
  append_varint(out, header.size() + 1);  // the size counts itself
  return out + header + body;
}

// Cells are packed from the end of the page towards the front, while their two-byte pointers grow
// forward from behind the 8-byte page header. `header_at` is 100 on page 1, where the file header
// comes first, and 0 elsewhere.
std::string leaf_page(char type, const std::vector<std::string>& cells, size_t header_at) {
  std::string page(page_size, '\0');
  size_t content = page_size;
  for (size_t i = 0; i < cells.size(); ++i) {
    // The first cell ends at the end of the page: one of 20 bytes starts at 492, and a second of
    // 30 bytes at 462.
    content -= cells[i].size();
    page.replace(content, cells[i].size(), cells[i]);
    put_big_endian(page, header_at + 8 + 2 * i, content, 2);
  }
  page[header_at] = type;
  put_big_endian(page, header_at + 3, cells.size(), 2);
  // After the loop `content` is the start of the lowest cell, which the page header must give as
  // the start of the content area.
  put_big_endian(page, header_at + 5, content, 2);
  return page;
}

// `rows` must be sorted by their first cell.
std::string database(const std::string& table, const std::string& create_sql,
                     const std::vector<std::vector<Cell>>& rows) {
  std::string schema_cell;
  // The 2 is the root page of the table and must match the place of the page appended at the end.
  const std::string schema = record({"table", table, table, int64_t{2}, create_sql});
  append_varint(schema_cell, schema.size());
  append_varint(schema_cell, 1);  // rowid
  std::string file = leaf_page('\x0d', {schema_cell + schema}, 100);

  // The explicit length keeps the closing zero, which belongs to the 16-byte signature. The next
  // string needs its length too, because it has a zero inside.
  file.replace(0, 16, std::string("SQLite format 3\0", 16));
  put_big_endian(file, 16, page_size, 2);
  file.replace(18, 6, std::string("\x01\x01\x00\x40\x20\x20", 6));
  put_big_endian(file, 24, 1, 4);  // change counter
  put_big_endian(file, 28, 2, 4);  // pages
  put_big_endian(file, 40, 1, 4);  // schema cookie
  put_big_endian(file, 44, 4, 4);  // schema format
  put_big_endian(file, 56, 1, 4);  // UTF-8
  put_big_endian(file, 92, 1, 4);  // the page count is valid for change 1
  put_big_endian(file, 96, 3040001, 4);

  // Pointers follow the order of `rows`, and SQLite searches a page by halves, so keys out of
  // order might not be found.
  std::vector<std::string> cells;
  for (const auto& row : rows) {
    std::string cell;
    const std::string payload = record(row);
    append_varint(cell, payload.size());
    cells.push_back(cell + payload);
  }
  // A WITHOUT ROWID table is stored like an index, hence a page type other than the schema's and
  // cells with no rowid before the payload.
  return file + leaf_page('\x0a', cells, 0);
}

}  // namespace sqlite_file

class PrefsTest : public test::PrefsFolderTest {
 protected:
  // Writes `rows`, closes the store and returns what a fresh open reads.
  Rows round_trip(const Rows& rows) {
    const std::string path = file("prefs.sqlite");
    {
      // The scope closes this store before the next open, so the result can only come from the
      // file. If a key is repeated in `rows`, its last value wins.
      auto prefs = Prefs::open(path);
      for (const auto& [key, value] : rows) prefs->set(key, value);
    }
    return Prefs::open(path)->all();
  }
};

// std::string compares bytes as unsigned, which is the order all() is expected to give.
Rows sorted(Rows rows) {
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_F(PrefsTest, MissingKeyReadsTheFallbackAndAStoredZeroIsPresent) {
  auto prefs = Prefs::open(file("prefs.sqlite"));
  EXPECT_FALSE(prefs->has("SoundOff"));
  EXPECT_EQ(prefs->get("SoundOff"), 0);
  EXPECT_EQ(prefs->get("bunnyItem2", 66), 66);

  prefs->set("SoundOff", 0);
  prefs->set("bunnyItem2", 12);
  EXPECT_TRUE(prefs->has("SoundOff"));
  // A fallback other than 0 tells a stored zero from a missing key.
  EXPECT_EQ(prefs->get("SoundOff", 5), 0);
  EXPECT_EQ(prefs->get("bunnyItem2", 66), 12);
  // "bunny" is only the beginning of a stored key, so this fails if keys are matched by prefix.
  EXPECT_FALSE(prefs->has("bunny"));
}

TEST_F(PrefsTest, SetOverwritesAndAllIsSortedBytewise) {
  const std::string path = file("prefs.sqlite");
  // Capitals come before small letters, "b-10" before "b-2" since '1' is below '2', and the key
  // starting with byte c3 comes last, which fails if bytes are compared as signed.
  const Rows expected = {
      {"SceneCounter", 4}, {"UnlockMarket", 1}, {"b-10", 1}, {"b-2", 1}, {"\xc3\x84pfel", 9}};
  {
    auto prefs = Prefs::open(path);
    for (const char* key : {"b-2", "SceneCounter", "\xc3\x84pfel", "b-10", "UnlockMarket"}) {
      prefs->set(key, 1);
    }
    prefs->set("SceneCounter", 4);
    prefs->set("\xc3\x84pfel", 9);
    EXPECT_EQ(prefs->all(), expected);
  }
  EXPECT_EQ(Prefs::open(path)->all(), expected);
}

// Keys set into the room reserved for them (short, empty, longer than the room, and more keys
// than were reserved) behave as any other; the room itself is no key.
TEST_F(PrefsTest, KeysSetIntoReservedRoomAreStoredLikeAnyOther) {
  const std::string path = file("prefs.sqlite");
  const std::string long_key(80, 'k');
  Rows expected = {{"", 5}, {"Customer1Item2", 66}, {"b-2", 1}, {long_key, 7}, {"z", 2}};
  {
    auto prefs = Prefs::open(path);
    prefs->reserve_keys(3);
    EXPECT_TRUE(prefs->all().empty());
    EXPECT_FALSE(prefs->has("0"));
    for (const auto& [key, value] : expected) prefs->set(key, value);
    prefs->set("b-2", 1);
    EXPECT_EQ(prefs->all(), expected);
  }
  EXPECT_EQ(Prefs::open(path)->all(), expected);
}

// A watcher hears every set, with its key and value, after the value reads back.
TEST_F(PrefsTest, EachSetIsHeardWithItsKeyAndValue) {
  auto prefs = Prefs::open(":memory:");
  Rows heard;
  Subscription sub = prefs->sets().subscribe([&](std::string_view key, int32_t value) {
    EXPECT_EQ(prefs->get(key, -1), value);
    heard.emplace_back(std::string(key), value);
  });
  prefs->set("b-2", 1);
  prefs->set("b-2", 1);
  prefs->set("Customer1", 0);
  sub.reset();
  prefs->set("b-3", 1);
  EXPECT_EQ(heard, (Rows{{"b-2", 1}, {"b-2", 1}, {"Customer1", 0}}));
}

TEST_F(PrefsTest, ExtremeValuesSurviveReopening) {
  const Rows rows = {{"zero", 0},           {"one", 1},         {"minus one", -1},
                     {"min", int32_min},    {"max", int32_max}, {"min plus one", int32_min + 1},
                     {"no second good", 66}};
  EXPECT_EQ(round_trip(rows), sorted(rows));
  EXPECT_TRUE(Log::captured().empty());
}

// Keys must come back byte for byte, whatever they mean in SQL or as a C string. The explicit
// length of 10 builds the key with a zero in the middle; a bare literal would end at "nul".
TEST_F(PrefsTest, UnusualKeysSurviveReopening) {
  const Rows rows = {{"it's", 1},
                     {"say \"hi\"", 2},
                     {"'); DROP TABLE prefs; --", 3},
                     {"m\xc3\xb6hre-\xd0\xbc\xd0\xbe\xd1\x80\xd0\xba\xd0\xbe\xd0\xb2\xd1\x8c-"
                      "\xf0\x9f\x90\xb0",
                      4},
                     {"", 5},
                     {std::string("nul\0inside", 10), 6},
                     {"?1 %s \\n", 7}};
  const Rows read = round_trip(rows);
  EXPECT_EQ(read, sorted(rows));
  EXPECT_TRUE(Log::captured().empty());
}

TEST_F(PrefsTest, SetIsCommittedInAWriteAheadJournalWhenItReturns) {
  const std::string path = file("prefs.sqlite");
  {
    auto writer = Prefs::open(path);
    writer->set("b-3", 1);
    // A second connection sees only committed transactions.
    EXPECT_EQ(Prefs::open(path)->get("b-3"), 1);
  }
  const std::string header = test::file_text(path).substr(18, 2);
  EXPECT_EQ(header, std::string("\x02\x02", 2));  // file format versions 2: WAL
}

// The fixture's folder starts empty, so both levels of the path have to be made by the open.
TEST_F(PrefsTest, FoldersAreCreated) {
  const std::string path = file("data/bunnyworks/prefs.sqlite");
  auto prefs = Prefs::open(path);
  prefs->set("b-1", 1);
  EXPECT_EQ(prefs->path(), path);
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_TRUE(logged(LogLevel::error).empty());
}

TEST_F(PrefsTest, InMemoryStoreLeavesNoFile) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);  // a ":memory:" file would appear here
  std::unique_ptr<Prefs> stores[] = {Prefs::in_memory(), Prefs::open(":memory:")};
  for (const auto& prefs : stores) {
    prefs->set("b-1", 1);
    EXPECT_EQ(prefs->get("b-1"), 1);
    EXPECT_EQ(prefs->path(), ":memory:");
  }
  // Must come before TearDown removes dir_, or the process would be left in a deleted folder.
  fs::current_path(previous);
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(Log::captured().empty());
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  const std::string made = file("made.sqlite");
  {
    auto prefs = Prefs::open(made);
    for (int i = 0; i < 200; ++i)
      prefs->set("a key long enough to fill pages " + std::to_string(i), i);
  }
  const std::string whole = test::file_text(made);
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"random bytes", random_bytes(4096), "file is not a database"},
      {"text", "not a store", "file is not a database"},
      {"store cut in half", whole.substr(0, whole.size() / 2), "database disk image is malformed"},
      {"store cut inside its header", whole.substr(0, 20), "file is not a database"},
      {"one byte", "S", "file is not a database"},
      {"one byte short of a page", std::string(511, 'x'), "file is not a database"},
      {"database without our table",
       sqlite_file::database(
           "scores", "CREATE TABLE scores (name TEXT PRIMARY KEY, points INTEGER) WITHOUT ROWID",
           {{"bunny", int64_t{3}}}),
       "it has no table 'prefs'"},
      {"value column of type text",
       sqlite_file::database("prefs",
                             "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID",
                             {{"b-1", "1"}}),
       "table 'prefs' has columns (key TEXT PRIMARY KEY, value TEXT), expected (key TEXT PRIMARY "
       "KEY, value INTEGER)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(std::string(c.name) + ".sqlite");
    write_file(path, c.bytes);
    Log::clear_captured();
    auto prefs = Prefs::open(path);
    EXPECT_EQ(logged(LogLevel::error),
              std::vector<std::string>{"prefs: '" + path + "' is not a readable store (" +
                                       c.reason + "); moved it to '" + path +
                                       ".damaged' and started an empty store"});
    EXPECT_TRUE(prefs->all().empty());
    EXPECT_EQ(prefs->path(), path);
    EXPECT_EQ(test::file_text(path + ".damaged"), c.bytes);

    prefs->set("b-1", 1);
    prefs.reset();
    EXPECT_EQ(Prefs::open(path)->get("b-1"), 1);
    EXPECT_EQ(logged(LogLevel::error).size(), 1u);
  }
}

TEST_F(PrefsTest, EachDamagedFileGetsItsOwnNameAside) {
  const std::string path = file("prefs.sqlite");
  for (const char* bytes : {"first", "second", "third"}) {
    write_file(path, bytes);
    Prefs::open(path);
  }
  EXPECT_EQ(test::file_text(path + ".damaged"), "first");
  EXPECT_EQ(test::file_text(path + ".damaged-2"), "second");
  EXPECT_EQ(test::file_text(path + ".damaged-3"), "third");
  EXPECT_EQ(logged(LogLevel::error).size(), 3u);
  EXPECT_TRUE(Log::contains("prefs: '" + path +
                            "' is not a readable store (file is not a database); moved it to '" +
                            path + ".damaged-3' and started an empty store"));
}

TEST_F(PrefsTest, RowsThatAreNot32BitIntegersAreSkippedAndLeftInTheFile) {
  const std::string path = file("prefs.sqlite");
  // The limits are widened to 64 bits before 1 is added or taken away, since that would overflow
  // in 32. The rows are in key order, as database() needs.
  write_file(path,
             sqlite_file::database(
                 "prefs", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID",
                 {{"big", int64_t{int32_max} + 1},
                  {"kept", int64_t{7}},
                  {"low", int64_t{int32_min} - 1},
                  {"max", int64_t{int32_max}},
                  {"min", int64_t{int32_min}},
                  {"word", "bunny"}}));
  const std::string skipped = "prefs: skipped key '";
  const std::vector<std::string> warnings = {
      skipped + "big' in '" + path + "': its value 2147483648 does not fit in 32 bits",
      skipped + "low' in '" + path + "': its value -2147483649 does not fit in 32 bits",
      skipped + "word' in '" + path + "': its value is not an integer"};
  // The second open must give the same warnings, which shows that the first neither deleted nor
  // changed the skipped rows.
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open);
    Log::clear_captured();
    EXPECT_EQ(Prefs::open(path)->all(),
              (Rows{{"kept", 7}, {"max", int32_max}, {"min", int32_min}}));
    EXPECT_EQ(logged(LogLevel::warning), warnings);
    EXPECT_TRUE(logged(LogLevel::error).empty());
  }
  EXPECT_FALSE(fs::exists(path + ".damaged"));
}

TEST_F(PrefsTest, UnusableLocationFallsBackToAnInMemoryStore) {
  write_file(file("plain"), "a file, not a folder");
  fs::create_directory(file("folder"));
  ASSERT_EQ(mkfifo(file("fifo").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::string path;
    std::string reason;
  } cases[] = {
      {"below a file", file("plain/prefs.sqlite"),
       "cannot create the folder '" + file("plain") +
           "': " + std::make_error_code(std::errc::not_a_directory).message()},
      {"a folder", file("folder"), "it is a folder, not a file"},
      {"a FIFO", file("fifo"), "it is a FIFO, not a file"},
      {"a device", "/dev/null", "it is a character device, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log::clear_captured();
    auto prefs = Prefs::open(c.path);
    EXPECT_EQ(
        logged(LogLevel::error),
        std::vector<std::string>{"prefs: cannot use the store at '" + c.path + "' (" + c.reason +
                                 "); using an in-memory store, changes will not be kept"});
    EXPECT_EQ(prefs->path(), ":memory:");
    prefs->set("b-1", 1);
    EXPECT_EQ(prefs->get("b-1"), 1);
  }
  EXPECT_EQ(test::file_text(file("plain")), "a file, not a folder");
  EXPECT_TRUE(fs::is_empty(file("folder")));
  EXPECT_FALSE(fs::exists(file("folder.damaged")));
  for (const char* beside : {"-journal", "-wal", "-shm", ".damaged"}) {
    EXPECT_FALSE(fs::exists(file("fifo") + beside)) << beside;
    EXPECT_FALSE(fs::exists(std::string("/dev/null") + beside)) << beside;
  }
}

TEST_F(PrefsTest, AWriteThatFailedReadsBackAndIsSavedLater) {
  const struct {
    const char* name;
    bool another_set;  // else the store is closed with the changes still waiting
    Rows saved;
  } cases[] = {
      {"by the next set", true, {{"SoundOff", 1}, {"b-4", 2}, {"b-5", 1}}},
      {"at close", false, {{"SoundOff", 1}, {"b-4", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(std::string(c.name) + ".sqlite");
    auto prefs = Prefs::open(path);
    Log::clear_captured();
    {
      test::FullDisk full_disk;
      // Three sets fail but only the first is logged, with its key. The second value for 'b-4'
      // replaces the first, so 2 is what gets saved.
      prefs->set("b-4", 1);
      prefs->set("b-4", 2);
      prefs->set("SoundOff", 1);
      EXPECT_EQ(Prefs::open(path)->all(), Rows{});  // nothing reached the file
    }
    EXPECT_EQ(logged(LogLevel::error),
              std::vector<std::string>{"prefs: could not save key 'b-4' in '" + path +
                                       "' (disk I/O error); it is kept and saved with the next "
                                       "change or at close"});
    EXPECT_EQ(prefs->get("b-4"), 2);
    if (c.another_set) {
      prefs->set("b-5", 1);
      // Read while `prefs` is still open, so it was the set that saved the waiting changes and not
      // the close.
      EXPECT_EQ(Prefs::open(path)->all(), c.saved);
    }
    prefs.reset();
    EXPECT_EQ(Prefs::open(path)->all(), c.saved);
    // Saving the waiting changes later adds no error to the one logged at the first failure.
    EXPECT_EQ(logged(LogLevel::error).size(), 1u);
  }
}

TEST_F(PrefsTest, AStoreFullAtOpenIsPlayedFromAndSavedOnceThereIsRoom) {
  const std::string path = file("prefs.sqlite");
  // The file is made while there is room, so the later open has something to read.
  Prefs::open(path)->set("b-2", 1);
  Log::clear_captured();
  // Declared outside the scope so that the same store lives on after the disk has room again.
  std::unique_ptr<Prefs> prefs;
  {
    test::FullDisk full_disk;
    prefs = Prefs::open(path);
    prefs->set("b-3", 1);
    prefs->set("SoundOff", 1);
  }
  // all() has to join the row from the file with the two changes that wait in memory.
  EXPECT_EQ(prefs->all(), (Rows{{"SoundOff", 1}, {"b-2", 1}, {"b-3", 1}}));
  EXPECT_EQ(
      logged(LogLevel::warning),
      std::vector<std::string>{"prefs: the store at '" + path +
                               "' can be read but not written (disk I/O error); playing "
                               "from it, changes are kept in memory and saved when it can be"});
  EXPECT_TRUE(logged(LogLevel::error).empty());

  // One set after the disk has room is enough to save the two waiting changes with its own.
  prefs->set("b-4", 1);
  EXPECT_EQ(Prefs::open(path)->all(), (Rows{{"SoundOff", 1}, {"b-2", 1}, {"b-3", 1}, {"b-4", 1}}));
  EXPECT_TRUE(logged(LogLevel::error).empty());
}

TEST_F(PrefsTest, ChangesThatCouldNeverBeSavedAreReportedAtClose) {
  const std::string path = file("prefs.sqlite");
  {
    // Must be declared before `prefs`: locals are destroyed in reverse order, so the store closes
    // while the disk is still full.
    test::FullDisk full_disk;
    auto prefs = Prefs::open(path);
    prefs->set("b-4", 1);
    prefs->set("b-5", 1);
    // Drops what the open and the sets logged, so that only the line written by the close is
    // compared.
    Log::clear_captured();
  }
  EXPECT_EQ(logged(LogLevel::error),
            std::vector<std::string>{"prefs: 2 changes could not be saved in '" + path +
                                     "' (disk I/O error) and are lost"});
}

// Saves the variables when made and puts them back when destroyed, also when a failed assertion
// leaves the test early. An unset variable is kept as nullopt, apart from one set to an empty
// string.
class Environment {
 public:
  Environment() {
    for (const char* name : names) saved_.push_back(value(name));
  }
  ~Environment() {
    for (size_t i = 0; i < saved_.size(); ++i) set(names[i], saved_[i]);
  }
  static std::optional<std::string> value(const char* name) {
    const char* text = std::getenv(name);
    // Copies the text, because the pointer from getenv may not stay valid once setenv changes the
    // variable.
    return text ? std::optional<std::string>(text) : std::nullopt;
  }
  static void set(const char* name, const std::optional<std::string>& text) {
    if (text) {
      setenv(name, text->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  // saved_ holds the values in this order, and the destructor pairs them by index.
  static constexpr const char* names[] = {"XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(PrefsTest, DefaultPathFollowsTheDataFolderRules) {
  // Needs a name: an unnamed temporary would restore the variables at once, before the cases
  // change them.
  const Environment restore;
  const std::optional<std::string> unset;
  const std::string in_home = "/home/bunny/.local/share/bunnyworks/prefs.sqlite";
  // Only an absolute XDG_DATA_HOME counts, with or without a slash at its end; a relative, empty
  // or unset one gives way to HOME.
  const struct {
    std::optional<std::string> data_home, home;
    std::string expected;
  } cases[] = {
      {"/data", "/home/bunny", "/data/bunnyworks/prefs.sqlite"},
      {"/data/", "/home/bunny", "/data/bunnyworks/prefs.sqlite"},
      {"relative/data", "/home/bunny", in_home},
      {"", "/home/bunny", in_home},
      {unset, "/home/bunny", in_home},
      {unset, unset, ":memory:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    Environment::set("XDG_DATA_HOME", c.data_home);
    Environment::set("HOME", c.home);
    EXPECT_EQ(Prefs::default_path(), c.expected);
  }
  // The log is not cleared between cases, so this also shows that falling back to HOME gives no
  // warning.
  EXPECT_EQ(
      logged(LogLevel::warning),
      std::vector<std::string>{
          "prefs: neither XDG_DATA_HOME nor HOME names a folder; the store will not be kept"});
}

}  // namespace
}  // namespace bw
