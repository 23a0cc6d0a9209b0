// The built program with the desktop backend: a headless screenshot shows the scene, and without a
// display the window refuses with a pointer to --headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Image.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("gushmore-program-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs the program through the shell with env (a prefix such as "env -u DISPLAY") and arguments.
  Outcome run(const std::string& env, const std::string& args) {
    std::string cmd = env + " '" + std::string(GUSHMORE_BINARY) + "' " + args + " >'" +
                      (dir / "out").string() + "' 2>'" + (dir / "err").string() + "' </dev/null";
    int raw = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    return r;
  }
  fs::path dir;
};

struct Pixel {
  int r, g, b;
};

Pixel pixelAt(const engine::Image& image, int x, int y) {
  const uint8_t* p =
      &image.data()[(size_t(y) * size_t(image.width()) + size_t(x)) * size_t(image.channels())];
  return {p[0], p[1], p[2]};
}

TEST_F(ProgramTest, HeadlessScreenshotShowsTheDemoScene) {
  fs::path shot = dir / "out.png";
  std::ofstream(dir / "script") << "frames 2\nscreenshot " << shot.string() << "\n";
  Outcome r = run("", "--headless --demo --frame 384x512 --data '" + (dir / "data").string() + "' --script '" +
                      (dir / "script").string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("screenshot " + shot.string()), std::string::npos) << r.out;

  engine::Image image;
  ASSERT_TRUE(image.loadFile(shot.string()));
  ASSERT_EQ(image.width(), 384);
  ASSERT_EQ(image.height(), 512);
  EXPECT_EQ(image.channels(), 3);
  // The tinted backdrop fills the top corners; the ground covers the bottom.
  for (auto [x, y] : {std::pair{2, 2}, std::pair{381, 2}}) {
    Pixel p = pixelAt(image, x, y);
    EXPECT_EQ(p.r, 30) << x << "," << y;
    EXPECT_EQ(p.g, 60) << x << "," << y;
    EXPECT_EQ(p.b, 110) << x << "," << y;
  }
  Pixel ground = pixelAt(image, 192, 508);
  EXPECT_FALSE(ground.r == 30 && ground.g == 60 && ground.b == 110);
  EXPECT_GT(ground.r, ground.b) << "brown earth";
  // The green button sits in the middle of the window.
  Pixel button = pixelAt(image, 192, 256);
  EXPECT_GT(button.g, button.r + 40);
  EXPECT_GT(button.g, button.b + 40);
  // The label's white letters are somewhere on the row band above it.
  bool white = false;
  for (int y = 170; y < 195 && !white; ++y)
    for (int x = 120; x < 264 && !white; ++x) {
      Pixel p = pixelAt(image, x, y);
      white = p.r > 220 && p.g > 220 && p.b > 220;
    }
  EXPECT_TRUE(white) << "no label text found above the button";
}

TEST_F(ProgramTest, WithoutADisplayTheWindowPointsToHeadless) {
  Outcome r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
              "--demo --data '" + (dir / "data").string() + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
