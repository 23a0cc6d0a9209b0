// The built program with the desktop backend: a headless screenshot shows the scene, and without a
// display the window refuses with a pointer to --headless.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>

#include "engine/Image.h"
#include "tests/support/ProgramRun.h"

namespace {

struct Pixel {
  int r, g, b;
};

Pixel pixelAt(const engine::Image& image, int x, int y) {
  const uint8_t* p =
      &image.data()[(size_t(y) * size_t(image.width()) + size_t(x)) * size_t(image.channels())];
  return {p[0], p[1], p[2]};
}

TEST(ProgramTest, HeadlessScreenshotShowsTheDemoScene) {
  ScratchFolder folder;
  std::string shot = folder.path() + "/out.png";
  ProgramRun r = runScript("frames 2\nscreenshot " + shot + "\n", folder, "--frame 384x512");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("screenshot " + shot), std::string::npos) << r.out;

  engine::Image image;
  ASSERT_TRUE(image.loadFile(shot));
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

TEST(ProgramTest, WithoutADisplayTheWindowPointsToHeadless) {
  ScratchFolder folder;
  ProgramRun r = runProgram("--demo --data '" + folder.data() + "'", folder, "/dev/null",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
