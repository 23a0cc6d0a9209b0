// The option parser itself: values, defaults and the store platform a package name selects.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

bool parse(std::vector<const char*> args, Options& options, std::string& error,
           HomeLookup passwordHome = passwordDatabaseHome) {
  args.insert(args.begin(), "gushmore");
  return parseOptions(static_cast<int>(args.size()), args.data(), options, error, passwordHome);
}

// An environment variable, put back as it was when the scope ends.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    had_ = value != nullptr;
    if (had_) value_ = value;
  }
  ~SavedVariable() {
    if (had_)
      setenv(name_, value_.c_str(), 1);
    else
      unsetenv(name_);
  }
  SavedVariable(const SavedVariable&) = delete;
  SavedVariable& operator=(const SavedVariable&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string value_;
};

TEST(Options, ValuesInBothSpellings) {
  Options o;
  std::string error;
  ASSERT_TRUE(parse({"--headless", "--script=-", "--data", "/tmp/x", "--frame=640x1136", "--clock", "12.5",
                     "--seed", "-7", "--package", "com.example.game"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.frameWidth, 640);
  EXPECT_EQ(o.frameHeight, 1136);
  EXPECT_TRUE(o.hasClock);
  EXPECT_EQ(o.clock, 12.5);
  EXPECT_TRUE(o.hasSeed);
  EXPECT_EQ(o.seed, -7);
  EXPECT_EQ(o.package, "com.example.game");
}

TEST(Options, DefaultsWhenNothingIsGiven) {
  Options o;
  std::string error;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string saved = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", "/somewhere", 1);
  ASSERT_TRUE(parse({}, o, error));
  EXPECT_EQ(o.dataDir, "/somewhere/gushmore");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
  EXPECT_EQ(defaultDataDir(), std::string(std::getenv("HOME")) + "/.local/share/gushmore");
  if (xdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  EXPECT_EQ(o.frameWidth, 768);
  EXPECT_EQ(o.frameHeight, 1024);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.hasClock);
  EXPECT_FALSE(o.hasSeed);
  EXPECT_EQ(o.storePlatform(), 1);
}

std::string recordedHome() { return "/home/recorded"; }
std::string noEntry() { return ""; }

// Without a HOME (unset or empty) the home folder comes from the password database, never from the
// folder the game was started in. Without an entry there either nothing is guessed: the options are
// refused with a message that names --data, which still works, as --help does.
TEST(Options, WithoutAHomeTheDataFolderIsInThePasswordDatabasesHome) {
  SavedVariable savedHome("HOME"), savedXdg("XDG_DATA_HOME");
  for (const char* home : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(home ? "HOME empty" : "HOME unset");
    if (home) {
      setenv("HOME", home, 1);
      setenv("XDG_DATA_HOME", "", 1);
    } else {
      unsetenv("HOME");
      unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(defaultDataDir(recordedHome), "/home/recorded/.local/share/gushmore");
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--seed", "1"}, o, error, recordedHome)) << error;
    EXPECT_EQ(o.dataDir, "/home/recorded/.local/share/gushmore");

    EXPECT_EQ(defaultDataDir(noEntry), "");
    EXPECT_EQ(defaultDataDir(nullptr), "");
    EXPECT_FALSE(parse({"--seed", "1"}, o, error, noEntry));
    EXPECT_NE(error.find("--data"), std::string::npos) << error;
    EXPECT_EQ(o.dataDir, "");
    error.clear();
    ASSERT_TRUE(parse({"--data", "/somewhere/data"}, o, error, noEntry)) << error;
    EXPECT_EQ(o.dataDir, "/somewhere/data");
    EXPECT_TRUE(parse({"--help"}, o, error, noEntry)) << error;

    // And the user's own entry, when there is one.
    const struct passwd* user = getpwuid(getuid());
    if (user && user->pw_dir && *user->pw_dir) {
      EXPECT_EQ(defaultDataDir(), std::string(user->pw_dir) + "/.local/share/gushmore");
    }
  }
}

TEST(Options, PackageNameSelectsTheStorePlatform) {
  struct Case {
    const char* package;
    int platform;
  };
  for (Case c :
       {Case{"", 1}, Case{"com.gushmore.game", 1}, Case{"com.gushmore.amazon", 2},
        Case{"com.samsung.gushmore", 3}, Case{"com.gushmore.opera", 4}, Case{"com.samsung.amazon", 2},
        Case{"com.opera.samsung", 3}, Case{"com.gushmore.Amazon", 1}}) {
    Options o;
    o.package = c.package;
    EXPECT_EQ(o.storePlatform(), c.platform) << c.package;
  }
}

}  // namespace
