// The Amazon build's cloud key-value store on the desktop: typed values, kept in its own file once
// synchronised, and a broken file that costs nothing but persistence.
#include <filesystem>
#include <fstream>

#include "StandInTest.h"
#include "host/DesktopHost.h"
#include "host/Log.h"

namespace {

namespace fs = std::filesystem;
using standin::StandInTest;

// Runs the desktop cloud store against a real file in a temporary folder. The first tests open the
// store directly, write one value of each type and read it back, using a second store on the same
// path as the next launch; cloudSyncData is called before the first one closes. The last two go
// through DesktopHost, which picks the store platform from the package name and keeps its files in
// the folder it is given. Trace lines are collected so that a test can tell that a problem was
// reported.
class CloudStoreTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folder.
    dir = fs::temp_directory_path() / ("gushmore-cloud-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run under the same name would make the store start with old
    // values.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / host::kCloudStoreFileName).string();
    host::setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is taken away before the fixture is destroyed.
    host::setTraceSink(nullptr);
    fs::remove_all(dir);
    StandInTest::TearDown();
  }
  static void writeAll(host::GameCircle& cloud) {
    cloud.cloudSetBoolForKey("HasStateOnCloud", true);
    // The smallest int, written as a subtraction because 2147483648 doesn't fit an int literal.
    cloud.cloudSetIntegerForKey("Cash", -2147483647 - 1);
    cloud.cloudSetFloatForKey("Capacity", 0.1f);
    cloud.cloudSetDoubleForKey("LastSave", 1767000000.123456);
    // Too large for 64 bits, so it survives only as text.
    cloud.cloudSetStringForKey("Oil", "98765432109876543210");
    // The length of 32 is given so that the zero byte and "tail" are included; without it the
    // string would end after 27 characters. The quotes and the semicolon must come back as plain
    // data.
    cloud.cloudSetStringForKey("FBUserId", std::string("it's \"quoted\"; DROP TABLE x\0tail", 32));
  }
  static void expectAll(host::GameCircle& cloud) {
    EXPECT_EQ(cloud.cloudGetBoolForKey("HasStateOnCloud", false), true);
    EXPECT_EQ(cloud.cloudGetIntegerForKey("Cash", 0), -2147483647 - 1);
    // Floats and doubles are compared exactly, so a store that rounded them on the way would fail.
    EXPECT_EQ(cloud.cloudGetFloatForKey("Capacity", 0), 0.1f);
    EXPECT_EQ(cloud.cloudGetDoubleForKey("LastSave", 0), 1767000000.123456);
    EXPECT_EQ(cloud.cloudGetStringForKey("Oil", ""), std::string("98765432109876543210"));
    EXPECT_EQ(cloud.cloudGetStringForKey("FBUserId", ""),
              std::string("it's \"quoted\"; DROP TABLE x\0tail", 32));
  }
  fs::path dir;
  std::string path;
  std::vector<std::string> traces;
};

TEST_F(CloudStoreTest, TypedValuesRoundTripAndSurviveARestart) {
  {
    // The inner block destroys this store before the second one opens the same file.
    host::DesktopGameCircle cloud(path);
    ASSERT_TRUE(cloud.persistent());
    EXPECT_EQ(cloud.cloudGetBoolForKey("HasStateOnCloud", false), false);  // a fresh store
    writeAll(cloud);
    expectAll(cloud);
    EXPECT_TRUE(cloud.cloudSyncData());
  }
  host::DesktopGameCircle again(path);
  expectAll(again);
  // Types are kept: a key read as another type gives the caller's default.
  EXPECT_EQ(again.cloudGetIntegerForKey("Oil", 7), 7);
  // Capacity was written as a float, and even a read as double counts as another type.
  EXPECT_EQ(again.cloudGetDoubleForKey("Capacity", 2.5), 2.5);
  EXPECT_EQ(again.cloudGetStringForKey("Absent", "def"), std::string("def"));
}

TEST_F(CloudStoreTest, LaterWritesReplaceEarlierOnesAcrossSynchronisations) {
  {
    host::DesktopGameCircle cloud(path);
    cloud.cloudSetIntegerForKey("Cash", 1);
    cloud.cloudSyncData();
    // The integer is already in the file by now, so the second synchronisation has to replace it,
    // type included, and not add a text beside it.
    cloud.cloudSetStringForKey("Cash", "now a text");
    cloud.cloudSyncData();
  }
  host::DesktopGameCircle again(path);
  EXPECT_EQ(again.cloudGetIntegerForKey("Cash", -1), -1);
  EXPECT_EQ(again.cloudGetStringForKey("Cash", ""), std::string("now a text"));
}

TEST_F(CloudStoreTest, AFileThatIsNoDatabaseIsLeftAloneAndTheStoreStillWorks) {
  {
    std::ofstream out(path, std::ios::binary);
    out << "this is not a database file, but someone's notes\n";
  }
  {
    host::DesktopGameCircle cloud(path);
    // The store reports that it can't persist, yet the values written next are still readable,
    // even after a synchronisation.
    EXPECT_FALSE(cloud.persistent());
    writeAll(cloud);
    cloud.cloudSyncData();
    expectAll(cloud);
  }
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "this is not a database file, but someone's notes\n");
  ASSERT_FALSE(traces.empty());
}

// The Amazon game services' scores and achievements outlast the launch, in the data folder, read at
// the host's install.
TEST_F(CloudStoreTest, ScoresAndAchievementsAreKeptForTheNextLaunch) {
  const host::DesktopHostConfig amazon{"com.zelbrook.gushmore.amazon", dir.string(), false, false, ""};
  {
    host::DesktopHost desktop(amazon);
    desktop.install();
    desktop.gameCircle()->submitScore("cashboard", 1234);
    desktop.gameCircle()->updateAchievement("Cash500", 40.0f);
    // Lower than the first score, so a store that kept the highest would fail below.
    desktop.gameCircle()->submitScore("cashboard", 900);  // the service keeps the latest
  }
  EXPECT_TRUE(fs::exists(dir / host::kGameCircleScoresFileName));
  host::DesktopHost desktop(amazon);
  desktop.install();
  EXPECT_EQ(desktop.gameCircle()->scores(), (host::LocalScores::Values{{"cashboard", 900}}));
  // The percentage went in as 40.0f and is kept as the whole number 40.
  EXPECT_EQ(desktop.gameCircle()->achievements(), (host::LocalScores::Values{{"Cash500", 40}}));
}

TEST_F(CloudStoreTest, OnlyTheAmazonBuildHasTheClassAndItLivesInTheWritableFolder) {
  struct Case {
    const char* package;
    int platform;
    bool gameCircle;
  };
  // The third package contains both "samsung" and "amazon" and gets platform 2, so "amazon" takes
  // precedence. The empty package falls back to 1.
  for (const Case& c : {Case{"", 1, false}, Case{"com.zelbrook.gushmore.amazon", 2, true},
                        Case{"com.samsung.amazon.x", 2, true}, Case{"com.zelbrook.samsung", 3, false},
                        Case{"opera.gushmore", 4, false}}) {
    SCOPED_TRACE(c.package);
    // Each host lives for one turn of the loop and is gone before the next is installed.
    host::DesktopHost desktop({c.package, dir.string(), false, false, ""});
    desktop.install();
    EXPECT_EQ(desktop.storePlatform(), c.platform);
    EXPECT_EQ(desktop.gameCircle() != nullptr, c.gameCircle);
    EXPECT_EQ(host::Host::instance().gameCircle().isInitialized().has_value(), c.gameCircle);
    EXPECT_EQ(host::DesktopHost::current(), &desktop);
  }
  // Gone with its owner.
  EXPECT_EQ(host::DesktopHost::current(), nullptr);
  // With no host left, the call answers with an empty optional instead of reaching a destroyed
  // object.
  EXPECT_EQ(host::Host::instance().utilities().getAppPackageName(), std::nullopt);
  EXPECT_TRUE(fs::exists(path));
}

}  // namespace
