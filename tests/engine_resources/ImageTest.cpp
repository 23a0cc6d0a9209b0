/*
 * Checks that pictures survive being saved and read back, and that unusable input is refused. Most
 * tests start from a small RGBA gradient in memory, save it to a temporary folder and decode it
 * again from the path or from its bytes. Saved files come back with three channels, so pixel
 * comparisons step by 3 in the result and by 4 in the source. PNG must match exactly, JPEG only
 * within a tolerance.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestAssets.h"
#include "engine/Files.h"
#include "engine/Image.h"

using engine::Image;

namespace {

// A gradient with varying alpha, so dropped alpha and swapped channels both show.
Image gradient(int w, int h) {
  // Both sides must be at least 2, since the ramps divide by w - 1 and h - 1. At width 17, red
  // runs from 0 through 15 to 255. Odd columns have alpha 0, so colours multiplied by alpha on
  // saving would turn black there.
  std::vector<uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.insert(px.end(),
                {uint8_t(x * 255 / (w - 1)), uint8_t(y * 255 / (h - 1)), 128, uint8_t(x % 2 ? 0 : 200)});
  Image img;
  // EXPECT, not ASSERT, because ASSERT can only be used in functions returning void.
  EXPECT_TRUE(img.initRaw(w, h, 4, px.data()));
  return img;
}

}  // namespace

TEST(Image, SavedPngReloadsAsRgbWithSamePixels) {
  testassets::TempDir dir;
  Image src = gradient(17, 9);
  for (const char* name : {"capture.png", "CAPTURE.PNG"}) {
    ASSERT_TRUE(src.save(dir / name)) << name;
    Image back;
    ASSERT_TRUE(back.loadFile(dir / name)) << name;
    EXPECT_EQ(back.width(), 17);
    EXPECT_EQ(back.height(), 9);
    ASSERT_EQ(back.channels(), 3);  // no alpha: 3 bytes per pixel
    ASSERT_EQ(back.data().size(), 17u * 9 * 3);
    for (int i = 0; i < 17 * 9; ++i) {
      ASSERT_EQ(back.data()[i * 3 + 0], src.data()[i * 4 + 0]) << i;
      ASSERT_EQ(back.data()[i * 3 + 1], src.data()[i * 4 + 1]) << i;
      ASSERT_EQ(back.data()[i * 3 + 2], src.data()[i * 4 + 2]) << i;
    }
  }
}

TEST(Image, SavedJpegReloadsAsRgbCloseToTheOriginal) {
  testassets::TempDir dir;
  Image src = gradient(32, 24);
  for (const char* name : {"fb_profile_picture_7.jpg", "p.jpeg"}) {
    ASSERT_TRUE(src.save(dir / name));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::readFileAtPath(dir / name, bytes));
    Image back;
    // Decoding from bytes gives the loader no file name, so the format must be found from the
    // content.
    ASSERT_TRUE(back.loadBytes(bytes));
    ASSERT_EQ(back.channels(), 3);
    EXPECT_EQ(back.width(), 32);
    EXPECT_EQ(back.height(), 24);
    int worst = 0;
    for (int i = 0; i < 32 * 24; ++i)
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(back.data()[i * 3 + c] - src.data()[i * 4 + c]));
    EXPECT_LT(worst, 40);  // lossy, but the same picture
  }
}

TEST(Image, RgbaRoundTripKeepsColoursAndAddsOpaqueAlpha) {
  uint8_t px[] = {1, 2, 3, 4, 5, 6};
  Image img;
  ASSERT_TRUE(img.initRaw(2, 1, 3, px));
  EXPECT_EQ(img.rgba(), (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(Image, RefusesWhatItCannotHandle) {
  testassets::TempDir dir;
  Image img = gradient(4, 4);
  EXPECT_FALSE(img.save(dir / "capture.bmp"));
  EXPECT_FALSE(img.save(dir / "noextension"));
  EXPECT_FALSE(img.save(dir / "missing-folder/x.png"));
  EXPECT_FALSE(Image().save(dir / "empty.png"));

  // Twelve bytes are more than these sizes need, so a refusal comes from the zero width, the
  // channel count or the null pointer.
  uint8_t px[12] = {};
  Image raw;
  EXPECT_FALSE(raw.initRaw(0, 1, 3, px));
  EXPECT_FALSE(raw.initRaw(1, 1, 2, px));
  EXPECT_FALSE(raw.initRaw(1, 1, 3, nullptr));

  // Truncated and garbled files fail cleanly.
  ASSERT_TRUE(img.save(dir / "ok.png"));
  ASSERT_TRUE(img.save(dir / "ok.jpg"));
  for (const char* name : {"ok.png", "ok.jpg"}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::readFileAtPath(dir / name, bytes));
    // Half the file keeps the start but loses later picture data, so a decoder that accepted
    // partial pictures would fail here.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    Image broken;
    EXPECT_FALSE(broken.loadBytes(cut)) << name;
    EXPECT_TRUE(broken.empty());
    int w = 0, h = 0;
    EXPECT_TRUE(Image::readSize(bytes.data(), bytes.size(), w, h)) << name;
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
  }
  const uint8_t junk[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  Image other;
  EXPECT_FALSE(other.loadBytes(junk, sizeof junk));
  EXPECT_FALSE(other.loadBytes(nullptr, 0));
  EXPECT_FALSE(other.loadFile(dir / "nothing.png"));
}

TEST(Image, PngDataUnderAPvrNameDecodes) {
  testassets::TempDir dir;
  std::string p = dir.writePng("graphics/sky.pvr", 3, 2, 200, 100, 50);
  Image img;
  ASSERT_TRUE(img.loadFile(p));
  EXPECT_EQ(img.width(), 3);
  EXPECT_EQ(img.data()[0], 200);
}
