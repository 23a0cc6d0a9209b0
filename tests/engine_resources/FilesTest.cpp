#include <gtest/gtest.h>

#include "TestAssets.h"
#include "engine/Files.h"

using engine::Files;
using testassets::TempDir;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.setRoots({generated.path(), committed.path()});
    for (const char* sp : {"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"})
      files.addSearchPath(sp);
  }
  TempDir generated, committed;
  Files files;
};

TEST_F(FilesTest, SearchPathsComeBeforeRoots) {
  // An earlier search path wins even from a later root; within a search path the first root wins.
  committed.write("graphics/a.png", "committed graphics");
  generated.write("graphics/phone/sd/a.png", "generated sd");
  generated.write("sounds/b.mp3", "generated");
  committed.write("sounds/b.mp3", "committed");
  committed.write("manifest.tsv", "x");
  generated.write("graphics/phone/sd/only_sd.png", "sd");

  EXPECT_EQ(files.fullPathFor("a.png"), committed / "graphics/a.png");
  EXPECT_EQ(files.fullPathFor("b.mp3"), generated / "sounds/b.mp3");
  EXPECT_EQ(files.fullPathFor("only_sd.png"), generated / "graphics/phone/sd/only_sd.png");
  EXPECT_EQ(files.fullPathFor("manifest.tsv"), committed / "manifest.tsv");  // root itself, last
  EXPECT_EQ(files.fullPathFor("graphics/a.png"), committed / "graphics/a.png");
  EXPECT_EQ(files.fullPathFor("missing.png"), "");
  EXPECT_FALSE(files.exists("missing.png"));

  std::string text;
  ASSERT_TRUE(files.readText("b.mp3", text));
  EXPECT_EQ(text, "generated");
  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_FALSE(files.readFile("missing.png", bytes));
}

TEST_F(FilesTest, PvrFallsBackToPngOfTheSameStem) {
  generated.write("graphics/sky.png", "png");
  EXPECT_EQ(files.fullPathFor("sky.pvr"), generated / "graphics/sky.png");
  // A real .pvr anywhere in the search order is preferred over the png.
  committed.write("graphics/phone/sd/sky.pvr", "pvr");
  EXPECT_EQ(files.fullPathFor("sky.pvr"), committed / "graphics/phone/sd/sky.pvr");
  // Only .pvr names fall back.
  generated.write("graphics/cloud.pvr", "pvr");
  EXPECT_EQ(files.fullPathFor("cloud.png"), "");
}

TEST_F(FilesTest, NamesCannotLeaveTheRoots) {
  generated.write("graphics/ok.png", "x");
  generated.write("secret.txt", "x");
  TempDir outside;
  outside.write("outside.txt", "x");
  for (const std::string& name :
       {std::string("../secret.txt"), std::string("graphics/../secret.txt"), std::string("./graphics/ok.png"),
        std::string("graphics//ok.png"), std::string("..\\secret.txt"), std::string(".."), std::string(""),
        "../../" + outside.path().substr(1) + "/outside.txt", outside / "outside.txt",
        generated / "graphics/../secret.txt"}) {
    EXPECT_EQ(files.fullPathFor(name), "") << name;
  }
  // Absolute paths inside a root or the writable folder are the program's own and are fine.
  EXPECT_EQ(files.fullPathFor(generated / "graphics/ok.png"), generated / "graphics/ok.png");
  ASSERT_TRUE(files.setWritablePath(outside / "data"));
  std::string written = files.writablePathFor("share.png");
  ASSERT_FALSE(written.empty());
  std::ofstream(written) << "x";
  EXPECT_EQ(files.fullPathFor(written), written);
  EXPECT_EQ(files.writablePathFor("../share.png"), "");
  EXPECT_EQ(files.writablePathFor("/etc/passwd"), "");
}

TEST_F(FilesTest, WritableFolderIsCreated) {
  // Until one is set there is none: nothing to write into, no folder guessed.
  EXPECT_EQ(files.writablePath(), "");
  EXPECT_EQ(files.writablePathFor("settings.sqlite"), "");
  EXPECT_FALSE(files.setWritablePath(""));
  EXPECT_EQ(files.writablePathFor("settings.sqlite"), "");
  std::string dir = generated / "nested/data";
  ASSERT_TRUE(files.setWritablePath(dir));
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  EXPECT_EQ(files.writablePath(), dir + "/");
  EXPECT_EQ(files.writablePathFor("screenshot.png"), dir + "/screenshot.png");
  // A path that cannot be a folder keeps the previous one.
  generated.write("plainfile", "x");
  EXPECT_FALSE(files.setWritablePath(generated / "plainfile"));
  EXPECT_EQ(files.writablePath(), dir + "/");
}

TEST(FilesSearchPaths, BadSearchPathsAreRefusedAndOrderKept) {
  Files files;
  files.addSearchPath("graphics");
  files.addSearchPath("../up");
  files.addSearchPath("/abs");
  files.addSearchPath("sounds");
  EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"graphics", "sounds"}));
}

TEST_F(FilesTest, AnInstalledProgramFindsItsDataBesideItsBinFolder) {
  generated.write("prefix/bin/gushmore", "program");
  EXPECT_EQ(Files::installedDataFolder(generated / "prefix/bin/gushmore"), "");  // no data installed
  generated.write("prefix/share/gushmore/manifest.tsv", "# rows");
  EXPECT_EQ(Files::installedDataFolder(generated / "prefix/bin/gushmore"),
            generated / "prefix/share/gushmore");
  // A program elsewhere, as in the build folder, has none.
  EXPECT_EQ(Files::installedDataFolder(generated / "prefix/gushmore"), "");
}
