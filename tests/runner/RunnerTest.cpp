// The program end to end: options, script errors, settings across restarts and crashes, and what the
// reporting commands print. Every run gets a fresh data folder and runs the engine's demo application.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Json.h"
#include "tests/support/ProgramRun.h"

namespace {

using Lines = std::vector<std::string>;

struct BadLine {
  const char* line;
};
// Test names show the line itself.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.line; }

class BadScriptLineTest : public ::testing::TestWithParam<BadLine> {};

// The bad line is line 4 (after a comment and a blank line); what comes after it never runs, the
// program exits 2 and says which line it was.
TEST_P(BadScriptLineTest, StopsWithStatusTwoNamingTheLine) {
  ScratchFolder folder;
  std::string script = std::string("# a comment\n\necho before\n") + GetParam().line + "\necho after\n";
  ProgramRun run = runScript(script, folder);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(run.out, "before\n");
  EXPECT_NE(run.err.find("script line 4:"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptLineTest,
    ::testing::Values(BadLine{"bogus"}, BadLine{"Frames 1"}, BadLine{"frames"}, BadLine{"frames x"},
                      BadLine{"frames 1 abc"}, BadLine{"frames -1"}, BadLine{"frames 1.5"},
                      BadLine{"frames 0x10"}, BadLine{"frames 1 2 3"}, BadLine{"frames 2 -0.5"},
                      BadLine{"frames 1 inf"}, BadLine{"seconds"}, BadLine{"seconds 1e"},
                      BadLine{"seconds nan"}, BadLine{"sleep -1"}, BadLine{"sleep"}, BadLine{"touch down 1"},
                      BadLine{"touch sideways 1 2"}, BadLine{"touch down 1 2 x"}, BadLine{"touch up 1 2 3 4"},
                      BadLine{"tap 1"}, BadLine{"tap a b"}, BadLine{"tap 1e300 5"}, BadLine{"press 0"},
                      BadLine{"press x 1"}, BadLine{"press 0 1.5"}, BadLine{"press 0 99"},
                      BadLine{"press 7 1"}, BadLine{"get"}, BadLine{"get a b"}, BadLine{"set k"},
                      BadLine{"set k int"}, BadLine{"set k int 1.5"}, BadLine{"set k int 99999999999"},
                      BadLine{"set k bool maybe"}, BadLine{"set k float abc"}, BadLine{"set k float 1e39"},
                      BadLine{"set k double 0x10"}, BadLine{"set k long 1"}, BadLine{"set k int 1 2"},
                      BadLine{"menus 1"}, BadLine{"tree 1 2"}, BadLine{"tree x"}, BadLine{"tree 7"},
                      BadLine{"background now"}, BadLine{"foreground 1"}, BadLine{"restart 1"},
                      BadLine{"crash now"}, BadLine{"screenshot"}, BadLine{"clock 1"}));

// A bad line's message shows at most 200 characters of it, with bytes that do not print escaped.
TEST(Runner, ABadLineIsShownShortAndPrintable) {
  ScratchFolder folder;
  const std::string huge(1 << 20, 'z');
  for (const std::string& word : {huge, std::string("bo\x01gus\x7f\xff")}) {
    ProgramRun run = runScript(word + "\n", folder);
    EXPECT_EQ(run.status, 2);
    std::vector<std::string> message = linesStartingWith(run.err, "gushmore: script line 1:");
    ASSERT_EQ(message.size(), 1u) << run.err.substr(0, 300);
    EXPECT_LT(message[0].size(), 300u);
    for (unsigned char c : message[0]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
  }
  ProgramRun run = runScript("bo\x01gus\n", folder);
  EXPECT_NE(run.err.find("bo\\x01gus"), std::string::npos) << run.err;
}

// A line longer than the runner reads (1 MiB) stops the script with its own message, however long
// it goes on; the lines before it ran.
TEST(Runner, AScriptLineLongerThanOneMebibyteStops) {
  ScratchFolder folder;
  ProgramRun run = runScript("echo before\n" + std::string(3 << 20, 'z') + "\necho after\n", folder);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "before\n");
  std::vector<std::string> message = linesStartingWith(run.err, "gushmore: script line 2:");
  ASSERT_EQ(message.size(), 1u) << run.err.substr(0, 300);
  EXPECT_NE(message[0].find("longer than"), std::string::npos) << message[0];
}

TEST(Runner, PressOfAMissingTagSaysSoAndStops) {
  ScratchFolder folder;
  ProgramRun run = runScript("frames 1\npress 0 1\npress 0 99\necho after\n", folder);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(lines(run.err).at(0), "press: no node");
  EXPECT_NE(run.err.find("script line 3:"), std::string::npos) << run.err;
}

TEST(Runner, EveryTypeRoundTripsThroughTheSettingsOnDiskAcrossARestart) {
  ScratchFolder folder;
  ProgramRun run = runScript(
      "set b bool true\n"
      "set b0 bool 0\n"
      "set i int -123\n"
      "set f float 0.1\n"
      "set big float 3.4e38\n"
      "set d double 2.5\n"
      "set s string two words  inside\n"
      "set i int 2147483647\n"
      "get i\n"
      "restart\n"
      "get b\nget b0\nget i\nget f\nget big\nget d\nget s\nget missing\n",
      folder);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines(run.out),
            (Lines{"i=2147483647", "b=true", "b0=false", "i=2147483647", "f=0.100000001",
                   "big=3.39999995e+38", "d=2.500000", "s=two words  inside", "missing=<absent>"}));

  // A second run on the same folder still sees them.
  ProgramRun again = runScript("get s\n", folder);
  EXPECT_EQ(again.out, "s=two words  inside\n");
}

TEST(Runner, CrashKeepsOnlyWhatTheApplicationFlushed) {
  // The demo counts presses in its settings and flushes on background and on quit.
  ScratchFolder folder;
  ProgramRun run = runScript(
      "frames 1\n"
      "press 0 1\n"
      "get demo.presses\n"  // not flushed yet
      "background\n"
      "get demo.presses\n"  // flushed by the background
      "foreground\n"
      "press 0 1\n"
      "crash\n"
      "get demo.presses\n"  // the second press died with the crash
      "frames 1\n"
      "press 0 1\n"
      "restart\n"
      "get demo.presses\n"  // quitting flushed it
      "frames 1\n"
      "press 0 1\n",
      folder);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines(run.out),
            (Lines{"demo.presses=<absent>", "demo.presses=1", "demo.presses=1", "demo.presses=2"}));
  // The end of the script quits as the application does.
  EXPECT_EQ(runScript("get demo.presses\n", folder).out, "demo.presses=3\n");
}

TEST(Runner, TouchesDownWhenGoingToTheBackgroundAreCancelled) {
  // The button sits at the centre of the 768x1024 window. A finger lost with the background must not
  // press it on its way up, nor leave the menu holding a touch.
  ScratchFolder folder;
  ProgramRun run = runScript(
      "frames 1\n"
      "touch down 384 512 3\n"
      "background\n"
      "foreground\n"
      "touch up 384 512 3\n"
      "frames 1\n"
      "restart\n"
      "get demo.presses\n"
      "frames 1\n"
      "touch down 384 512\n"
      "touch move 390 520\n"
      "touch up 390 520\n"
      "press 0 1\n"
      "restart\n"
      "get demo.presses\n",
      folder);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines(run.out), (Lines{"demo.presses=<absent>", "demo.presses=2"}));
}

TEST(Runner, EchoMenusAndCommentsPrintAsDocumented) {
  ScratchFolder folder;
  ProgramRun run = runScript(
      "echo hello   world\n"
      "  echo   indented # and a comment\n"
      "   # only a comment\n"
      "echo\n"
      "echo a#b\n"
      "menus\n",
      folder);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines(run.out), (Lines{"hello   world", "indented", "", "a#b", "menus full=-1 overlay=-1"}));
  // No message from the runner (standard error may also carry the application's trace lines).
  EXPECT_EQ(run.err.find("gushmore:"), std::string::npos) << run.err;
}

TEST(Runner, FramesAndSleepMoveTheClockTheyOwn) {
  ScratchFolder folder;
  ProgramRun run = runScript(
      "clock\n"
      "frames 60\n"
      "clock\n"
      "sleep 5\n"
      "seconds 0.5\n"
      "frames 2 0.25\n"
      "clock\n"
      "background\n"
      "frames 6 0.5\n"  // no frame runs in the background, but time passes
      "foreground\n"
      "clock\n",
      folder);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(lines(run.out),
            (Lines{"clock=1000.000000", "clock=1001.000000", "clock=1007.000000", "clock=1010.000000"}));
}

TEST(Runner, TreeLinesAreJsonObjectsWithEveryField) {
  ASSERT_FALSE(parseJsonObject("{\"a\":1,}"));  // the checker itself refuses bad JSON
  ScratchFolder folder;
  ProgramRun run = runScript("frames 1\ntree\npress 0 1\necho --\ntree 0\n", folder);
  ASSERT_EQ(run.status, 0) << run.err;
  Lines out = lines(run.out);
  auto split = std::find(out.begin(), out.end(), "--");
  ASSERT_NE(split, out.end());
  Lines whole(out.begin(), split), screen(split + 1, out.end());
  ASSERT_GE(whole.size(), 4u);  // scene, screen, menu, button (and its images)
  EXPECT_EQ(whole.size(), screen.size() + 1);

  bool sawButton = false, sawLabel = false;
  std::map<std::string, std::string> button;
  for (const Lines* dump : {&whole, &screen}) {
    for (size_t i = 0; i < dump->size(); ++i) {
      auto object = parseJsonObject((*dump)[i]);
      ASSERT_TRUE(object) << (*dump)[i];
      for (const char* key :
           {"depth", "type", "tag", "position", "size", "scale", "visible", "opacity", "anchor", "box"})
        EXPECT_TRUE(object->count(key)) << key << " in " << (*dump)[i];
      if (i == 0) {
        EXPECT_EQ(object->at("depth"), "0");
      }
      if (object->at("type") == "\"Button\"" && dump == &screen) {
        sawButton = true;
        EXPECT_EQ(object->at("tag"), "1");
        EXPECT_EQ(object->at("scale"), "[1.1,1.1]");  // pressed once
        EXPECT_EQ(object->at("visible"), "true");
        button = *object;
      }
      if (object->at("type") == "\"Label\"" && dump == &screen) {
        sawLabel = true;
        EXPECT_EQ(object->at("text"), "\"Presses: 1\"");
      }
    }
  }
  EXPECT_TRUE(sawButton);
  EXPECT_TRUE(sawLabel);
  // The button's box is its content grown by the press about its anchor, which the box keeps at its
  // middle.
  {
    auto numbers = [](const std::string& list) {
      std::vector<float> out;
      std::istringstream in(list.substr(1));
      for (float v; in >> v; in.ignore()) out.push_back(v);
      return out;
    };
    std::vector<float> size = numbers(button["size"]), anchor = numbers(button["anchor"]),
                       box = numbers(button["box"]);
    ASSERT_EQ(size.size(), 2u);
    ASSERT_EQ(anchor.size(), 2u);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_NEAR(box[2] - box[0], size[0] * 1.1f, 0.01f);
    EXPECT_NEAR(box[3] - box[1], size[1] * 1.1f, 0.01f);
    EXPECT_NEAR((box[0] + box[2]) / 2, anchor[0], 0.01f);
    EXPECT_NEAR((box[1] + box[3]) / 2, anchor[1], 0.01f);
  }
  EXPECT_EQ(parseJsonObject(whole[0])->at("type"), "\"Scene\"");
  EXPECT_EQ(parseJsonObject(screen[0])->at("tag"), "0");
}

TEST(Runner, ScreenshotWritesAPngOrSaysItIsNotAvailable) {
  ScratchFolder folder;
  std::string file = folder.path() + "/shot.png";
  ProgramRun run = runScript("frames 1\nscreenshot " + file + "\necho done\n", folder);
  EXPECT_EQ(run.status, 0) << run.err;
  if (run.err.find("screenshot: not available") != std::string::npos) {
    EXPECT_EQ(run.out, "done\n");
  } else {
    EXPECT_EQ(run.out, "screenshot " + file + "\ndone\n");
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  }
}

// The demo's smoke is a particle effect: with the same --seed two runs draw the same picture, with
// another seed the particles fall elsewhere.
TEST(Runner, TheSeedRepeatsTheParticles) {
  ScratchFolder folder;
  auto picture = [&](int seed, const std::string& name) {
    std::string file = folder.path() + "/" + name;
    ProgramRun run =
        runScript("frames 90\nscreenshot " + file + "\n", folder, "--seed " + std::to_string(seed));
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string first = picture(5, "a.png");
  if (first.empty()) GTEST_SKIP() << "no screenshots in this build";
  EXPECT_EQ(picture(5, "b.png"), first);
  EXPECT_NE(picture(6, "c.png"), first);
}

TEST(Runner, ScriptFromStandardInput) {
  ScratchFolder folder;
  std::string file = folder.path() + "/in.txt";
  std::ofstream(file) << "echo from stdin\n";
  ProgramRun run = runProgram("--headless --demo --data '" + folder.data() + "' --script -", folder, file);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "from stdin\n");
}

// Two games on one data folder would overwrite each other's progress: while one runs (across its
// restarts and crashes too) a second one says so, naming the folder, exits 2 and saves nothing.
TEST(Runner, ASecondGameOnTheSameDataFolderIsRefused) {
  ScratchFolder folder;
  WaitingProgram first(folder);
  ASSERT_TRUE(first.Run("frames 1\npress 0 1\nbackground\nforeground\n")) << first.Output();
  for (const char* between : {"", "restart\n", "crash\n"}) {
    SCOPED_TRACE(between);
    ASSERT_TRUE(first.Run(between)) << first.Output();
    ProgramRun second = runScript("frames 1\npress 0 1\npress 0 1\nbackground\n", folder);
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(lines(second.err),
              std::vector<std::string>{"gushmore: another game is using the data folder " + folder.data()});
  }
  ASSERT_TRUE(first.Run("get demo.presses\n")) << first.Output();
  EXPECT_EQ(linesStartingWith(first.Output(), "demo.presses="), std::vector<std::string>{"demo.presses=1"});
  EXPECT_EQ(first.Close(), 0);
  // Once it has ended, the folder is free.
  ProgramRun after = runScript("get demo.presses\n", folder);
  EXPECT_EQ(after.status, 0) << after.err;
  EXPECT_EQ(after.out, "demo.presses=1\n");
}

// The folder stays one game's whatever becomes of its lock file: deleted or replaced by a link while
// the first game runs, or a link planted before it starts (which does not keep the first game from
// starting, and is never followed: what it points to stays as it was, a missing target is not made).
TEST(Runner, ASecondGameIsRefusedWhateverBecomesOfTheLockFile) {
  namespace fs = std::filesystem;
  using Change = void (*)(const std::string& lock, const std::string& target);
  struct Case {
    const char* name;
    Change before;  // before the first game starts
    Change during;  // while it runs
  };
  const Change nothing = [](const std::string&, const std::string&) {};
  const Change remove = [](const std::string& lock, const std::string&) { fs::remove(lock); };
  const Change link = [](const std::string& lock, const std::string& target) {
    fs::remove(lock);
    fs::create_symlink(target, lock);
  };
  const Change linkNowhere = [](const std::string& lock, const std::string& target) {
    fs::remove(lock);
    fs::create_symlink(target + ".missing", lock);
  };
  // clang-format off
  const Case cases[] = {
      {"deleted while the first game runs", nothing, remove},
      {"a link to a file, made while the first game runs", nothing, link},
      {"a link to nothing, made while the first game runs", nothing, linkNowhere},
      {"a link to a file before the first game", link, nothing},
      {"a link to nothing before the first game", linkNowhere, nothing},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    fs::create_directories(folder.data());
    const std::string lock = folder.data() + "/gushmore.lock";
    const std::string target = folder.path() + "/target";
    std::ofstream(target) << "not the game's";
    c.before(lock, target);
    WaitingProgram first(folder);
    ASSERT_TRUE(first.Run("frames 1\npress 0 1\nbackground\nforeground\n")) << first.Output();
    c.during(lock, target);
    ProgramRun second = runScript("frames 1\npress 0 1\npress 0 1\nbackground\n", folder);
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(lines(second.err), Lines{"gushmore: another game is using the data folder " + folder.data()});
    ASSERT_TRUE(first.Run("get demo.presses\n")) << first.Output();
    EXPECT_EQ(linesStartingWith(first.Output(), "demo.presses="), Lines{"demo.presses=1"});
    // A link found at the start is replaced by a file, which older builds lock.
    if (c.before != nothing) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
    }
    EXPECT_EQ(first.Close(), 0);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".missing")));
  }
}

// An older build locks the file gushmore.lock alone: a game started while one holds it is refused,
// and while a game runs the file is locked for the older build to see.
TEST(Runner, TheLockFileIsHeldForOlderBuildsBothWays) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.data());
  const std::string lock = folder.data() + "/gushmore.lock";
  {
    int older = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(older, 0);
    ASSERT_EQ(flock(older, LOCK_EX | LOCK_NB), 0);
    ProgramRun refused = runScript("frames 1\npress 0 1\n", folder);
    close(older);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(lines(refused.err), Lines{"gushmore: another game is using the data folder " + folder.data()});
  }
  WaitingProgram game(folder);
  ASSERT_TRUE(game.Run("frames 1\n")) << game.Output();
  int older = open(lock.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(older, 0);
  EXPECT_NE(flock(older, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(errno, EWOULDBLOCK);
  close(older);
  EXPECT_EQ(game.Close(), 0);
}

struct BadOptions {
  const char* args;
};
void PrintTo(const BadOptions& c, std::ostream* os) { *os << c.args; }

class BadOptionsTest : public ::testing::TestWithParam<BadOptions> {};

TEST_P(BadOptionsTest, ExitTwoWithOneLine) {
  ScratchFolder folder;
  std::ofstream(folder.path() + "/s") << "echo never\n";
  ProgramRun run = runProgram("--data '" + folder.data() + "' " + GetParam().args, folder);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadOptionsTest,
    ::testing::Values(BadOptions{"--bogus"}, BadOptions{"--headless --script /no/such/file"},
                      BadOptions{"--headless --script /"}, BadOptions{"--frame 0x10 --headless --script s"},
                      BadOptions{"--frame 12"}, BadOptions{"--frame 10x"}, BadOptions{"--frame 10x-5"},
                      BadOptions{"--clock -5"}, BadOptions{"--clock abc"}, BadOptions{"--seed 1.5"},
                      BadOptions{"--script s"}, BadOptions{"--headless"},
                      BadOptions{"--headless=1 --script s"}, BadOptions{"--package"}));

// With no HOME and no password-database entry for the user there is no data folder to guess: the
// program exits 2 naming --data and makes nothing, in the folder it was started in least of all. It
// runs as a user id that has no entry, which needs the right to change users.
TEST(Runner, WithoutAHomeOrAPasswordEntryTheProgramAsksForTheDataFolder) {
  namespace fs = std::filesystem;
  uid_t nobody = 0;
  for (uid_t uid = 61000; uid < 61100 && nobody == 0; ++uid) {
    if (!getpwuid(uid)) nobody = uid;
  }
  if (nobody == 0) GTEST_SKIP() << "every user id tried has a password entry";
  ScratchFolder folder;
  const std::string cwd = folder.path() + "/cwd";
  fs::create_directory(cwd);
  fs::permissions(cwd, fs::perms::all);
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string script = folder.path() + "/s";
  std::ofstream(script) << "echo never\n";
  fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  const std::string id = std::to_string(nobody);
  const std::string asNobody = "cd '" + cwd + "' && env -u HOME -u XDG_DATA_HOME setpriv --reuid=" + id +
                               " --regid=" + id + " --clear-groups";
  if (runProgram("--help", folder, "/dev/null", asNobody).status != 0)
    GTEST_SKIP() << "cannot run the program as user id " << id
                 << " (setpriv needs the right to change users)";
  ProgramRun run = runProgram("--headless --demo --script '" + script + "'", folder, "/dev/null", asNobody);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  ASSERT_EQ(lines(run.err).size(), 1u) << run.err;
  EXPECT_NE(run.err.find("--data"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_empty(cwd)) << "the program made something in the folder it started in";
}

TEST(Runner, HelpIsNotAnError) {
  ScratchFolder folder;
  ProgramRun run = runProgram("--help", folder);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--headless"), std::string::npos);
}

}  // namespace
