// The store shared with other programs: copies of the game starting together, a program that
// holds a lock, a game killed while it writes, a file the game may not write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/prefs_fixture.h"
#include "support/child_process.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using test::Rows;

class PrefsSharingTest : public test::PrefsFolderTest {};

// The lines the store wrote from `least` up, one per line with its level.
std::string logged(LogLevel least = LogLevel::warning) {
  std::string lines;
  for (const LogEntry& e : Log::captured())
    if (e.level >= least) lines += std::string(log_level_name(e.level)) + " " + e.text + "\n";
  return lines;
}

TEST_F(PrefsSharingTest, GamesStartedTogetherOnANewStoreAllKeepTheirProgress) {
  for (const int games : {2, 4, 8}) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(std::to_string(games) + " games, round " + std::to_string(round));
      const std::string path =
          file("together-" + std::to_string(games) + "-" + std::to_string(round) + "/prefs.sqlite");
      int start[2];
      ASSERT_EQ(pipe(start), 0);
      std::vector<std::unique_ptr<test::ChildProcess>> children;
      for (int g = 0; g < games; ++g) {
        children.push_back(std::make_unique<test::ChildProcess>([&, g](int out) {
          close(start[1]);
          char go;
          (void)read(start[0], &go, 1);  // returns when the parent closes its end: all at once
          Log::clear_captured();
          {
            auto prefs = Prefs::open(path);
            prefs->set("sounds", 1);
            prefs->set("game-" + std::to_string(g), g + 1);
          }
          test::write_all(out, logged());
        }));
      }
      close(start[0]);
      close(start[1]);
      for (auto& child : children) EXPECT_EQ(child->read_all(), "");
      Rows expected = {{"sounds", 1}};
      for (int g = 0; g < games; ++g) expected.emplace_back("game-" + std::to_string(g), g + 1);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Prefs::open(path)->all(), expected);
    }
  }
}

// Another program's lock on the store, taken the way SQLite takes it (POSIX record locks).
struct Lock {
  const char* name;
  const char* suffix;  // of the locked file
  off_t start, length;
};
// The whole lock range of the database file (an exclusive lock: no one may even read), and the
// write lock of the write-ahead journal's shared memory (another writer is at work).
constexpr Lock exclusive_lock{"an exclusive lock on the file", "", 0x40000000, 512};
constexpr Lock writer_lock{"a writer at work", "-shm", 120, 1};

// Holds `lock` for a second, a long time for a frame, then lets go by exiting.
std::unique_ptr<test::ChildProcess> hold(const std::string& path, const Lock& lock) {
  auto holder = std::make_unique<test::ChildProcess>([&](int out) {
    const int fd = ::open((path + lock.suffix).c_str(), O_RDWR);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = lock.start;
    range.l_len = lock.length;
    test::write_all(out, fd >= 0 && fcntl(fd, F_SETLK, &range) == 0 ? "locked\n" : "failed\n");
    sleep(1);
  });
  std::string line;
  EXPECT_TRUE(holder->read_line(line));
  EXPECT_EQ(line, "locked");
  return holder;
}

TEST_F(PrefsSharingTest, ALockHeldByAnotherProgramDoesNotHoldTheGameAndNothingIsLost) {
  const struct {
    Lock lock;
    bool before_open;
    const char* said;  // the warning or error, after the path
  } cases[] = {
      {exclusive_lock, true,
       "info prefs: the store at '%' is locked by another program (database is locked); "
       "playing without it until it is free, then reading it and saving the changes\n"},
      {writer_lock, false,
       "info prefs: the store at '%' is locked by another program (database is locked); changes "
       "wait and are saved when it is free\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lock.name);
    const std::string path = file(std::string(c.lock.name) + ".sqlite");
    {
      auto before = Prefs::open(path);
      before->set("b-2", 1);
    }
    std::unique_ptr<Prefs> prefs = c.before_open ? nullptr : Prefs::open(path);
    Log::clear_captured();
    auto holder = hold(path, c.lock);
    if (c.before_open) prefs = Prefs::open(path);
    prefs->set("b-3", 1);
    EXPECT_TRUE(holder->running()) << "the game waited for the other program";
    EXPECT_EQ(prefs->get("b-3"), 1);
    std::string said = c.said;
    said.replace(said.find('%'), 1, path);
    EXPECT_EQ(logged(LogLevel::info), said);

    EXPECT_EQ(holder->wait(), 0);
    Log::clear_captured();
    prefs->set("b-4", 1);
    EXPECT_EQ(logged(LogLevel::info),
              "info prefs: saved 2 changes that had waited in '" + path + "'\n");
    EXPECT_EQ(prefs->all(), (Rows{{"b-2", 1}, {"b-3", 1}, {"b-4", 1}}));
    prefs.reset();
    EXPECT_EQ(Prefs::open(path)->all(), (Rows{{"b-2", 1}, {"b-3", 1}, {"b-4", 1}}));
  }
}

TEST_F(PrefsSharingTest, AGameKilledWhileItWritesKeepsEverySetItReported) {
  const std::string path = file("prefs.sqlite");
  test::ChildProcess game([&](int out) {
    auto prefs = Prefs::open(path);
    for (int i = 1;; ++i) {
      prefs->set("key-" + std::to_string(i), i);
      prefs->set("last", i);
      test::write_all(out, std::to_string(i) + "\n");
    }
  });
  int reported = 0;
  for (std::string line; reported < 2000 && game.read_line(line);) reported = std::stoi(line);
  game.kill(SIGKILL);
  EXPECT_EQ(game.wait(), 128 + SIGKILL);
  ASSERT_EQ(reported, 2000);

  auto prefs = Prefs::open(path);
  EXPECT_GE(prefs->get("last"), reported);
  int missing = 0;
  for (int i = 1; i <= reported; ++i) missing += prefs->get("key-" + std::to_string(i)) != i;
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(logged(), "");
}

// A game that may not write its store: run as an unprivileged user, since permissions do not
// stop the superuser.
TEST_F(PrefsSharingTest, AStoreThatCannotBeWrittenIsPlayedFromAndSaidOnce) {
  const struct {
    const char* name;
    bool folder_writable;
    bool journal;  // the last sets are in the write-ahead journal, with no shared memory
    const char* reason;
  } cases[] = {
      {"read-only file in a read-only folder", false, false, "the file is read-only"},
      {"read-only file", true, false, "the file is read-only"},
      {"read-only file and journal in a read-only folder", false, true, "the file is read-only"},
  };
  fs::permissions(dir_, fs::perms::all, fs::perm_options::add);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / c.name;
    const std::string path = (folder / "prefs.sqlite").string();
    if (c.journal) {
      // Copied while a game has it open: the set is in the journal only.
      const std::string open_store = file("open.sqlite");
      auto prefs = Prefs::open(open_store);
      prefs->set("b-2", 1);
      fs::create_directories(folder);
      fs::copy_file(open_store, path);
      fs::copy_file(open_store + "-wal", path + "-wal");
      fs::permissions(path + "-wal",
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    } else {
      Prefs::open(path)->set("b-2", 1);
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, c.folder_writable ? fs::perms::all : fs::perms::none,
                    fs::perm_options::replace);
    fs::permissions(folder,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::add);
    test::ChildProcess game([&](int out) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return;
      // Some sandboxes keep that user out of the temporary folder altogether.
      if (access(folder.c_str(), R_OK | X_OK) != 0) return test::write_all(out, "unreachable");
      Log::clear_captured();
      std::string seen;
      {
        auto prefs = Prefs::open(path);
        prefs->set("b-3", 1);
        prefs->set("SoundOff", 1);
        for (const auto& [key, value] : prefs->all())
          seen += key + "=" + std::to_string(value) + " ";
        test::write_all(out, seen + "\n" + logged());
        Log::clear_captured();
      }
      test::write_all(out, logged());
    });
    const std::string seen = game.read_all();
    if (seen == "unreachable") GTEST_SKIP() << "an unprivileged user cannot reach " << folder;
    EXPECT_EQ(seen, "SoundOff=1 b-2=1 b-3=1 \nwarning prefs: the store at '" + path +
                        "' can be read but not written (" + c.reason +
                        "); playing from it, changes will not be kept\n"
                        "error prefs: 2 changes could not be saved in '" +
                        path + "' (" + c.reason + ") and are lost\n");
    fs::permissions(folder, fs::perms::all, fs::perm_options::add);
    EXPECT_EQ(Prefs::open(path)->all(), (Rows{{"b-2", 1}}));
  }
}

}  // namespace
}  // namespace bw
