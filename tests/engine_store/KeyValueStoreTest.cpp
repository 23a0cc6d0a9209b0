#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/KeyValueStore.h"
#include "tests/engine_store/HeldWriter.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Rows = std::map<std::string, std::string>;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "gushmore-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = (dir_ / "settings.sqlite").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::unique_ptr<KeyValueStore> reopen() { return KeyValueStore::open(path_); }

  // Names in the folder starting with "settings.sqlite.broken-".
  std::vector<fs::path> brokenFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      std::string n = e.path().filename().string();
      if (n.rfind("settings.sqlite.broken-", 0) == 0 && n.find("-wal") == std::string::npos &&
          n.find("-shm") == std::string::npos)
        out.push_back(e.path());
    }
    return out;
  }

  static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void writeFile(const std::string& bytes) { writeFileAt(path_, bytes); }
  static void writeFileAt(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  void sql(const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
  }

  fs::path dir_;
  std::string path_;
};

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(StoreTest, TypedValuesRoundTripExactlyAcrossReopen) {
  const std::vector<float> floats = {
      0.1f,   3.4e38f,  -0.0f,       FLT_MAX,   FLT_MIN,
      1e-45f, 1.0f / 3, 16777217.0f, -123.456f, std::numeric_limits<float>::infinity()};
  const std::vector<double> doubles = {0.1, 1e-300, DBL_MAX, -0.0, 1234567890.123456, 1.0 / 3};
  const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const std::vector<std::string> strings = {"",
                                            "plain",
                                            "caf\xc3\xa9 \xf0\x9f\x9b\xa2",
                                            std::string("nul\0inside", 10),
                                            "'); DROP TABLE settings; --",
                                            std::string(100000, 'x')};
  {
    auto s = reopen();
    for (size_t i = 0; i < floats.size(); ++i) s->setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < doubles.size(); ++i) s->setDouble("d" + std::to_string(i), doubles[i]);
    for (size_t i = 0; i < ints.size(); ++i) s->setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < strings.size(); ++i) s->setString("s" + std::to_string(i), strings[i]);
    s->setBool("yes", true);
    s->setBool("no", false);
    s->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s->setString("key with 'quotes' and \xc3\xbc", "v");
    ASSERT_TRUE(s->flush());
  }
  auto s = reopen();
  for (size_t i = 0; i < floats.size(); ++i)
    EXPECT_TRUE(sameBits(s->getFloat("f" + std::to_string(i), 7.0f), floats[i])) << floats[i];
  for (size_t i = 0; i < doubles.size(); ++i)
    EXPECT_TRUE(sameBits(s->getDouble("d" + std::to_string(i), 7.0), doubles[i])) << doubles[i];
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(s->getInt("i" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < strings.size(); ++i)
    EXPECT_EQ(s->getString("s" + std::to_string(i), "?"), strings[i]);
  EXPECT_TRUE(s->getBool("yes", false));
  EXPECT_FALSE(s->getBool("no", true));
  EXPECT_TRUE(std::isnan(s->getFloat("nan", 0)));
  EXPECT_EQ(s->getString("key with 'quotes' and \xc3\xbc", ""), "v");
  ASSERT_TRUE(s->find("i0").has_value());
  EXPECT_EQ(s->find("i0")->index(), 1u);
}

TEST_F(StoreTest, DefaultsForAbsentKeysAndOtherTypes) {
  auto s = reopen();
  EXPECT_TRUE(s->getBool("missing", true));
  EXPECT_EQ(s->getInt("missing", 42), 42);
  EXPECT_EQ(s->getFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(s->getDouble("missing", -1.5), -1.5);
  EXPECT_EQ(s->getString("missing", "dflt"), "dflt");
  EXPECT_FALSE(s->find("missing").has_value());

  s->setInt("n", 5);
  s->setString("text", "12");
  s->setBool("flag", true);
  EXPECT_EQ(s->getString("n", "dflt"), "dflt");
  EXPECT_EQ(s->getFloat("n", 9.0f), 9.0f);
  EXPECT_FALSE(s->getBool("n", false));
  EXPECT_EQ(s->getInt("text", 3), 3);
  EXPECT_EQ(s->getInt("flag", 3), 3);
  EXPECT_EQ(s->getInt("n", 0), 5);

  // Setting another type replaces the key's type.
  s->setString("n", "five");
  EXPECT_EQ(s->getInt("n", -1), -1);
  EXPECT_EQ(s->getString("n", ""), "five");
}

TEST_F(StoreTest, OnlyChangedValuesCountAndOnlyChangedKeysAreWritten) {
  auto s = reopen();
  s->setInt("a", 1);
  s->setInt("b", 2);
  s->setInt("a", 1);  // same
  s->setFloat("f", 0.0f);
  s->setFloat("f", -0.0f);  // other sign: a change
  s->setFloat("f", -0.0f);
  s->setDouble("nan", std::nan(""));
  s->setDouble("nan", std::nan(""));  // NaN never equals itself
  s->setBool("a", true);              // another type: a change
  s->setBool("a", true);
  s->remove("nothing");
  EXPECT_EQ(s->writeCount(), 7);
  ASSERT_TRUE(s->flush());

  // Someone else changes "b" in the file; our next save touches only what we changed.
  sql("UPDATE settings SET value = 77 WHERE key = 'b'");
  s->setInt("b", 2);  // unchanged in memory: not written
  s->setString("c", "new");
  s->remove("nan");
  EXPECT_EQ(s->writeCount(), 9);
  ASSERT_TRUE(s->flush());
  ASSERT_TRUE(s->flush());  // nothing pending

  auto r = reopen();
  EXPECT_EQ(r->getInt("b", 0), 77);
  EXPECT_EQ(r->getString("c", ""), "new");
  EXPECT_TRUE(r->getBool("a", false));
  EXPECT_FALSE(r->find("nan").has_value());
  EXPECT_TRUE(std::signbit(r->getFloat("f", 1)));
}

TEST_F(StoreTest, NothingReachesDiskWithoutFlush) {
  {
    auto s = reopen();
    s->setInt("kept", 1);
    ASSERT_TRUE(s->flush());
    s->setInt("lost", 2);
    s->setInt("kept", 3);
  }
  auto r = reopen();
  EXPECT_EQ(r->getInt("kept", 0), 1);
  EXPECT_FALSE(r->find("lost").has_value());
}

TEST_F(StoreTest, MissingFolderIsCreatedAndSecondOpenerSeesFlushes) {
  path_ = (dir_ / "a" / "b" / "settings.sqlite").string();
  auto s = reopen();
  s->setString("where", "deep");
  ASSERT_TRUE(s->flush());
  EXPECT_TRUE(fs::exists(path_));
  // A second store on the same file while the first is open (the runner's "get" does this).
  auto other = reopen();
  EXPECT_EQ(other->getString("where", ""), "deep");
  other->setInt("from_other", 1);
  EXPECT_TRUE(other->flush());
  s->setInt("again", 2);
  EXPECT_TRUE(s->flush());
}

TEST_F(StoreTest, InMemoryStoreKeepsValuesAndFlushes) {
  auto s = KeyValueStore::inMemory();
  s->setDouble("t", 12.5);
  EXPECT_TRUE(s->flush());
  EXPECT_EQ(s->getDouble("t", 0), 12.5);
  EXPECT_EQ(s->writeCount(), 1);
}

TEST_F(StoreTest, UnreadableRowsAreIgnoredButKept) {
  sql("CREATE TABLE settings (\"key\" TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
      "INSERT INTO settings VALUES ('good', 1, 9), ('badtype', 17, 1), ('intastext', 1, 'x'),"
      "('huge', 1, 99999999999)");
  {
    testing::internal::CaptureStderr();
    auto s = reopen();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ignored 3"), std::string::npos) << err;
    EXPECT_EQ(s->getInt("good", 0), 9);
    EXPECT_FALSE(s->find("badtype").has_value());
    EXPECT_EQ(s->getInt("huge", -1), -1);
    s->setInt("good", 10);
    ASSERT_TRUE(s->flush());
  }
  EXPECT_TRUE(brokenFiles().empty());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 4);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Files that are not our settings: each is moved aside whole, with a message, and a new game starts.
class BrokenFileTest : public StoreTest, public ::testing::WithParamInterface<int> {
 public:
  // clang-format off
  static constexpr const char* kValueTypes[] = {
      "TEXT",
      "INTEGER",
      "REAL",
      "NUMERIC",
      "BLOB",
      "ANY",
  };
  // clang-format on
  static constexpr int kKinds = 5 + static_cast<int>(std::size(kValueTypes));

  void makeRandomBytes() {
    std::mt19937 rng(1234);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    writeFile(bytes);
  }
  void makeOtherTable() {
    sql("CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 3)");
  }
  void makeOtherColumns() {
    sql("CREATE TABLE settings (name TEXT, data BLOB); INSERT INTO settings VALUES ('x', 1)");
  }
  // Without its key's uniqueness every save would add rows instead of replacing them.
  void makeTableWithoutKey() {
    sql("CREATE TABLE settings (\"key\" TEXT, type INTEGER, value); INSERT INTO settings VALUES "
        "('Timestamp', 4, "
        "'5.000000'); INSERT INTO settings VALUES ('Timestamp', 4, '9.000000')");
  }
  // Any declared type of the value column converts what is stored (TEXT keeps every number as text,
  // INTEGER, REAL and NUMERIC turn number-like texts into numbers): the values no longer read back.
  void makeTypedValueColumn(const char* type) {
    sql(std::string(
            "CREATE TABLE settings (\"key\" TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ") +
        type + "); INSERT INTO settings VALUES ('key0', 1, 250), ('Oil', 4, '100')");
  }
  void makeDamagedDatabase() {
    {
      auto s = reopen();
      for (int i = 0; i < 500; ++i) s->setString("key" + std::to_string(i), std::string(200, 'v'));
      ASSERT_TRUE(s->flush());
    }
    // Scribble over the pages after the header; the header still says "SQLite format 3".
    std::string bytes = readAll(path_);
    ASSERT_GT(bytes.size(), 8192u);
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    writeFile(bytes);
  }
};

TEST_P(BrokenFileTest, IsMovedAsideAndNewSettingsStart) {
  switch (GetParam()) {
    case 0:
      makeRandomBytes();
      break;
    case 1:
      makeOtherTable();
      break;
    case 2:
      makeOtherColumns();
      break;
    case 3:
      makeDamagedDatabase();
      break;
    case 4:
      makeTableWithoutKey();
      break;
    default:
      makeTypedValueColumn(kValueTypes[GetParam() - 5]);
  }
  const std::string original = readAll(path_);

  testing::internal::CaptureStderr();
  auto s = reopen();
  std::string err = testing::internal::GetCapturedStderr();

  std::vector<fs::path> broken = brokenFiles();
  ASSERT_EQ(broken.size(), 1u) << err;
  EXPECT_EQ(readAll(broken[0]), original);
  EXPECT_NE(err.find("not a settings database"), std::string::npos) << err;
  EXPECT_NE(err.find(broken[0].filename().string()), std::string::npos) << err;
  std::string suffix = broken[0].filename().string().substr(std::strlen("settings.sqlite.broken-"));
  EXPECT_FALSE(suffix.empty());
  EXPECT_EQ(suffix.find_first_not_of("0123456789"), std::string::npos) << suffix;

  EXPECT_FALSE(s->find("key0").has_value());
  s->setInt("fresh", 1);
  ASSERT_TRUE(s->flush());
  s.reset();
  testing::internal::CaptureStderr();
  auto r = reopen();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(r->getInt("fresh", 0), 1);
  EXPECT_EQ(brokenFiles().size(), 1u);
}

std::string brokenKindName(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"RandomBytes", "OtherTable", "OtherColumns", "DamagedPages",
                                       "TableWithoutKey"};
  if (info.param < 5) return kNames[info.param];
  std::string type = BrokenFileTest::kValueTypes[info.param - 5];
  return "ValueDeclared" + type;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenFileTest, ::testing::Range(0, BrokenFileTest::kKinds), brokenKindName);

// A path that holds no file at all: a folder, a FIFO (reading it would block), a link to nothing,
// a link to a device (writes would vanish). Each is moved aside as it is, and a real file starts.
TEST_F(StoreTest, APathThatIsNotAFileIsMovedAside) {
  struct Kind {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Kind kinds[] = {
      {"folder", [](const std::string& p) { fs::create_directory(p); }},
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"dangling link", [](const std::string& p) { fs::create_symlink(p + ".nowhere/x", p); }},
      {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path(), ec);
    kind.make(path_);
    const fs::file_type before = fs::symlink_status(path_).type();
    testing::internal::CaptureStderr();
    auto s = reopen();
    std::string err = testing::internal::GetCapturedStderr();
    std::vector<fs::path> broken = brokenFiles();
    ASSERT_EQ(broken.size(), 1u) << err;
    EXPECT_EQ(fs::symlink_status(broken[0]).type(), before);
    EXPECT_NE(err.find("moved it to"), std::string::npos) << err;
    EXPECT_TRUE(s->savesReachDisk());
    s->setInt("fresh", 1);
    ASSERT_TRUE(s->flush());
    s.reset();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path_)));
    EXPECT_EQ(reopen()->getInt("fresh", 0), 1);
  }
}

// A path that cannot be used at all (its folder is a file): the game plays in memory, says that
// nothing is saved, tries again at every flush and, once the path is usable, writes everything.
TEST_F(StoreTest, AnUnusablePathIsTriedAgainAtEveryFlush) {
  const std::string blocker = (dir_ / "data").string();
  writeFileAt(blocker, "not a folder");
  path_ = blocker + "/settings.sqlite";
  testing::internal::CaptureStderr();
  auto s = reopen();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("progress is not being saved"), std::string::npos) << err;
  EXPECT_FALSE(s->savesReachDisk());
  s->setInt("Cash", 250);
  s->setString("Oil", "100");
  EXPECT_FALSE(s->flush());
  EXPECT_FALSE(s->savesReachDisk());
  fs::remove(blocker);
  fs::create_directory(blocker);
  s->setInt("Cash", 251);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(s->flush());
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s->savesReachDisk());
  auto r = reopen();
  EXPECT_EQ(r->getInt("Cash", 0), 251);
  EXPECT_EQ(r->getString("Oil", ""), "100");
}

// Another process holding the file's lock: a save during play gives up within a few milliseconds
// (the frame goes on) and keeps its changes; a lock that stays is reported; the save on the way out
// waits for a lock that goes within its allowance.
TEST_F(StoreTest, ALockedFileHoldsNoFrameAndIsSavedOnceFree) {
  auto s = reopen();
  s->setInt("Cash", 1);
  ASSERT_TRUE(s->flush());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  s->setInt("Cash", 2);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s->flush());
    testing::internal::GetCapturedStderr();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    // One busy save point is a blip; the second in a row is a lasting failure.
    EXPECT_EQ(s->savesReachDisk(), attempt == 0);
  }
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  s->setLockWait(KeyValueStore::kLockWaitOnTheWayOutMs);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(s->flush());
  testing::internal::GetCapturedStderr();
  release.join();
  sqlite3_close(other);
  EXPECT_TRUE(s->savesReachDisk());
  s.reset();
  EXPECT_EQ(reopen()->getInt("Cash", 0), 2);
}

// Another process holding the file under an exclusive lock, with a commit of its own still in its
// log: the launch waits at most its 2 s and then plays on what it could read (the notice up); the
// saves during play give up at once; once the lock goes the next save writes the keys changed since
// the load, and only those, so the other process's newer value is not overwritten.
TEST_F(StoreTest, AnExclusiveLockIsWaitedForOnlyAtLaunchAndTheKeysChangedSinceAreSavedOnceItGoes) {
  {
    auto s = reopen();
    s->setInt("Cash", 1);
    s->setString("Oil", "100");
    ASSERT_TRUE(s->flush());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; PRAGMA wal_autocheckpoint=0;"
                         "UPDATE settings SET value = '200' WHERE \"key\" = 'Oil'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  testing::internal::CaptureStderr();
  auto s = reopen();
  std::string err = testing::internal::GetCapturedStderr();
  // One launch wait of 2 s, not one per way of reading (bounds wide enough for a loaded machine).
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(3900)) << err;
  EXPECT_FALSE(s->savesReachDisk());
  EXPECT_EQ(s->getInt("Cash", 0), 1) << err;
  s->setInt("Cash", 2);
  for (int save = 0; save < 3; ++save) {
    start = Clock::now();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s->flush());
    testing::internal::GetCapturedStderr();
    // The play wait of a few ms, not the launch's 2 s.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500)) << "save " << save;
  }
  sqlite3_close(other);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(s->flush());
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s->savesReachDisk());
  s.reset();
  auto r = reopen();
  EXPECT_EQ(r->getInt("Cash", 0), 2);
  EXPECT_EQ(r->getString("Oil", ""), "200");
}

// Triggers and views run on the game's own writes (a trigger can wipe the save at the next flush):
// the store drops them when it opens the file and keeps every value.
TEST_F(StoreTest, TriggersAndViewsAreDroppedAndTheValuesKept) {
  {
    auto s = reopen();
    s->setInt("Cash", 250);
    s->setString("Oil", "100");
    ASSERT_TRUE(s->flush());
  }
  sql("CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END;"
      "CREATE TRIGGER \"odd \"\"name\" BEFORE UPDATE ON settings BEGIN DELETE FROM settings; END;"
      "CREATE VIEW everything AS SELECT * FROM settings;"
      "CREATE TRIGGER through INSTEAD OF INSERT ON everything BEGIN DELETE FROM settings; END;");
  testing::internal::CaptureStderr();
  auto s = reopen();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(s->getInt("Cash", 0), 250);
  s->setInt("Cash", 251);
  s->setInt("XP", 3);
  ASSERT_TRUE(s->flush());
  s.reset();
  auto r = reopen();
  EXPECT_EQ(r->getInt("Cash", 0), 251);
  EXPECT_EQ(r->getString("Oil", ""), "100");
  EXPECT_EQ(r->getInt("XP", 0), 3);
  r.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* left = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')", -1,
                               &left, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(left), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(left, 0), 0);
  sqlite3_finalize(left);
  sqlite3_close(db);
  EXPECT_TRUE(brokenFiles().empty());
}

// A trigger or a view another program adds while the game runs is not there to drop at the open: it
// never runs on the game's writes either, so the next save leaves every row.
TEST_F(StoreTest, ATriggerAddedWhileTheStoreIsOpenDoesNotRunAtTheNextSave) {
  auto s = reopen();
  s->setInt("Cash", 250);
  s->setString("Oil", "100");
  s->setInt("Gone", 1);
  ASSERT_TRUE(s->flush());
  sql("CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END;"
      "CREATE TRIGGER wipeToo AFTER DELETE ON settings BEGIN DELETE FROM settings; END;");
  s->setInt("Cash", 251);
  s->setInt("XP", 3);
  s->remove("Gone");
  ASSERT_TRUE(s->flush());
  EXPECT_EQ(RowsOnDisk(path_), (Rows{{"Cash", "251"}, {"Oil", "100"}, {"XP", "3"}}));
}

// The writer runs late (a loaded machine, slow flash): each commit still holds the values of one
// save as they were when it was handed over, never a later save's values for its keys. Saves handed
// over while the writer is busy go together into its next commit, and a key changed between two
// saves goes with the second.
TEST_F(StoreTest, EachCommitHoldsOneSaveWhenTheWriterRunsLate) {
  HeldWriter held(path_);
  engine::SqliteKeyValueStore& s = held.store();
  held.Hold();
  s.setInt("a", 1);
  s.setString("b", "1");
  s.startFlush();
  held.WaitUntilHeld();
  s.setInt("a", 2);  // handed over already, not yet written
  s.setInt("c", 2);
  s.startFlush();
  s.setString("b", "3");
  s.remove("c");
  s.startFlush();
  EXPECT_EQ(RowsOnDisk(path_), Rows{});
  held.LetThrough();
  held.WaitUntilHeld();  // the first commit is made, the second waits
  EXPECT_EQ(RowsOnDisk(path_), (Rows{{"a", "1"}, {"b", "1"}}));
  held.Free();
  s.waitForWrites();
  EXPECT_EQ(RowsOnDisk(path_), (Rows{{"a", "2"}, {"b", "3"}}));
}

TEST_F(StoreTest, EmptyFileIsANewStore) {
  writeFile("");
  auto s = reopen();
  s->setInt("x", 1);
  ASSERT_TRUE(s->flush());
  EXPECT_TRUE(brokenFiles().empty());
  EXPECT_EQ(reopen()->getInt("x", 0), 1);
}

// A child process saves once, changes much more, then dies by SIGKILL before or while saving again.
// What the file holds afterwards is one whole save, never a mix.
class CrashTest : public StoreTest {
 protected:
  static constexpr int kSmall = 100;
  static constexpr int kBig = 3000;

  // delayMicros < 0: killed while waiting, before the second flush starts.
  // Returns what the file held: 1 (first save), 2 (second save) or 0 (anything else).
  int runChild(int delayMicros) {
    int toParent[2], toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
      close(toParent[0]);
      close(toChild[1]);
      auto s = KeyValueStore::open(path_);
      for (int i = 0; i < kSmall; ++i) s->setInt("a" + std::to_string(i), i);
      s->setString("stage", "first");
      s->setFloat("pi", 3.14159274f);
      bool ok = s->flush();
      char c = ok ? '1' : 'x';
      if (write(toParent[1], &c, 1) != 1) _exit(1);
      std::string payload(2000, 'p');
      for (int i = 0; i < kBig; ++i) s->setString("k" + std::to_string(i), payload);
      for (int i = 0; i < kSmall; ++i) s->setInt("a" + std::to_string(i), -i);
      s->setString("stage", "second");
      s->remove("pi");
      c = '2';
      if (write(toParent[1], &c, 1) != 1) _exit(1);
      if (delayMicros < 0) {
        char go;
        while (read(toChild[0], &go, 1) < 0) {
        }
        _exit(0);
      }
      s->flush();
      c = '3';
      if (write(toParent[1], &c, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(toParent[1]);
    close(toChild[0]);
    char c = 0;
    bool firstOk = read(toParent[0], &c, 1) == 1 && c == '1';
    bool ready = read(toParent[0], &c, 1) == 1 && c == '2';
    if (delayMicros > 0) usleep(static_cast<useconds_t>(delayMicros));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(toParent[0]);
    close(toChild[1]);
    if (!firstOk || !ready) return -1;
    return classify();
  }

  int classify() {
    auto s = KeyValueStore::open(path_);
    std::string stage = s->getString("stage", "");
    bool first = stage == "first" && s->getFloat("pi", 0) == 3.14159274f && !s->find("k0");
    bool second = stage == "second" && !s->find("pi");
    for (int i = 0; i < kSmall; ++i) {
      int v = s->getInt("a" + std::to_string(i), 1000000);
      first = first && v == i;
      second = second && v == -i;
    }
    for (int i = 0; i < kBig && second; ++i) second = s->find("k" + std::to_string(i)).has_value();
    return first ? 1 : second ? 2 : 0;
  }

  void wipe() {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix);
  }
};

TEST_F(CrashTest, KillBeforeSecondFlushKeepsFirstSave) {
  EXPECT_EQ(runChild(-1), 1);
  EXPECT_TRUE(brokenFiles().empty());
}

TEST_F(CrashTest, KillDuringSecondFlushLeavesOneWholeSave) {
  int firsts = 0, seconds = 0;
  for (int delay : {0, 50, 200, 500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 200000}) {
    wipe();
    int got = runChild(delay);
    ASSERT_TRUE(got == 1 || got == 2) << "kill after " << delay << " us left " << got;
    (got == 1 ? firsts : seconds)++;
  }
  EXPECT_TRUE(brokenFiles().empty());
  RecordProperty("first_saves", firsts);
  RecordProperty("second_saves", seconds);
}

}  // namespace
