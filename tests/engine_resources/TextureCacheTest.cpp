/*
 * Checks which texture a name yields, where its size and pixels come from, how long the cache
 * keeps it, and when asynchronous loads call back. Each test has its own cache over its own Files
 * and manifest, so only the MainQueue is shared. While the cache is headless, textures have sizes
 * but no pixels; turning that off makes it read files or make placeholders. An asynchronous load
 * needs two drains of the queue before its callback runs, which the tests drive by hand as frames.
 */
#include <gtest/gtest.h>

#include "TestAssets.h"
#include "engine/AssetManifest.h"
#include "engine/Files.h"
#include "engine/MainQueue.h"
#include "engine/Ref.h"
#include "engine/TextureCache.h"

using engine::RefPtr;
using engine::Texture;
using engine::TextureCache;

class TextureCacheTest : public ::testing::Test {
 protected:
  // The names cover the cases apart: on_disk.png has a row and a file, only_file.png just a file,
  // btn_back_normal.png and bg_sky.pvr just a row. on_disk.png is pure red so that its first byte
  // can be recognised after decoding.
  void SetUp() override {
    files.setRoots({root.path()});
    files.addSearchPath("graphics");
    manifest.loadFromString(
        "btn_back_normal.png\tpicture\t60\t58\n"
        "bg_sky.pvr\tpicture\t384\t512\n"
        "on_disk.png\tpicture\t4\t2\n"
        "worldoil_africa_east.png\tframe\t750\t750\tworldoil_africa.plist\n");
    root.writePng("graphics/on_disk.png", 4, 2, 255, 0, 0);
    root.writePng("graphics/only_file.png", 6, 5);
    engine::MainQueue::shared().drain();  // nothing left over from other tests
  }
  // One engine frame as far as async loads are concerned.
  static void frame() { engine::MainQueue::shared().drain(); }

  testassets::TempDir root;
  engine::Files files;
  engine::AssetManifest manifest;
  // Declared last because it is given pointers to files and manifest; as the last member it is
  // also destroyed before them.
  TextureCache cache{&files, &manifest};
};

TEST_F(TextureCacheTest, SameTextureWhileCachedWithManifestSizesHeadless) {
  ASSERT_TRUE(cache.isHeadless());
  Texture* back = cache.addImage("btn_back_normal.png");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(cache.addImage("btn_back_normal.png"), back);
  EXPECT_EQ(cache.textureForKey("btn_back_normal.png"), back);
  EXPECT_EQ(back->getName(), "btn_back_normal.png");
  EXPECT_EQ(back->getPixelsWide(), 60);
  EXPECT_EQ(back->getPixelsHigh(), 58);
  EXPECT_EQ(back->getContentSize(), engine::Size(120, 116));  // points = pixels / 0.5
  EXPECT_FALSE(back->hasPixels());

  // The manifest wins over the file headless; files without a row are sized from their header.
  EXPECT_EQ(cache.addImage("on_disk.png")->getPixelsWide(), 4);
  Texture* onlyFile = cache.addImage("only_file.png");
  // 6 x 5 can only come from the PNG itself, yet no pixels are kept: headless, the size is all
  // that is needed.
  EXPECT_EQ(onlyFile->getPixelSize(), engine::Size(6, 5));
  EXPECT_EQ(onlyFile->getFullPath(), root / "graphics/only_file.png");
  EXPECT_FALSE(onlyFile->hasPixels());
  EXPECT_TRUE(cache.unknownNames().empty());
}

TEST_F(TextureCacheTest, PvrNameKeepsItsKeyAndFindsThePng) {
  root.writePng("graphics/loading.png", 8, 8);
  Texture* t = cache.addImage("loading.pvr");
  // The texture goes by the name that was asked for, even though the file found is a PNG. Asking
  // for loading.png is therefore a separate key, not yet cached.
  EXPECT_EQ(t->getName(), "loading.pvr");
  EXPECT_EQ(t->getFullPath(), root / "graphics/loading.png");
  EXPECT_EQ(cache.textureForKey("loading.pvr"), t);
  EXPECT_EQ(cache.textureForKey("loading.png"), nullptr);
  EXPECT_EQ(cache.addImage("bg_sky.pvr")->getPixelsWide(), 384);
}

TEST_F(TextureCacheTest, UnknownNamesGetAStandInAndAreListedOnce) {
  Texture* a = cache.addImage("nowhere.png");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getPixelSize(), engine::Size(32, 32));
  EXPECT_TRUE(a->isPlaceholder());
  EXPECT_EQ(cache.addImage("nowhere.png"), a);
  EXPECT_EQ(cache.addImageIfKnown("also_nowhere.png"), nullptr);
  EXPECT_EQ(cache.addImageIfKnown("also_nowhere.png"), nullptr);
  // Sheet frames are not pictures of their own.
  EXPECT_EQ(cache.addImageIfKnown("worldoil_africa_east.png"), nullptr);
  EXPECT_EQ(cache.unknownNames(),
            (std::vector<std::string>{"nowhere.png", "also_nowhere.png", "worldoil_africa_east.png"}));
  EXPECT_FALSE(cache.isKnown("nowhere.png"));
  EXPECT_TRUE(cache.isKnown("only_file.png"));
  EXPECT_TRUE(cache.isKnown("btn_back_normal.png"));
  EXPECT_EQ(cache.addImage(""), nullptr);
  EXPECT_EQ(cache.addImage("../escape.png")->getPixelsWide(), 32);
}

TEST_F(TextureCacheTest, PixelsFromFilesOrPlaceholdersOfManifestSize) {
  Texture* early = cache.addImage("on_disk.png");  // headless: no pixels yet
  // Textures made while headless get their pixels now, in the same object, so pointers handed out
  // earlier stay good.
  cache.setHeadless(false);
  ASSERT_TRUE(early->hasPixels());  // same object, now with pixels
  // Pixels are stored as four bytes each even though the file has three channels: 4 x 2 x 4 = 32
  // bytes, with the alpha byte filled in as 255.
  EXPECT_EQ(early->getPixels().size(), 4u * 2 * 4);
  EXPECT_EQ(early->getPixels()[0], 255);
  EXPECT_EQ(early->getPixels()[3], 255);  // opaque
  EXPECT_FALSE(early->isPlaceholder());

  Texture* back = cache.addImage("btn_back_normal.png");  // no file: placeholder
  EXPECT_TRUE(back->isPlaceholder());
  EXPECT_EQ(back->getPixels().size(), 60u * 58 * 4);

  root.write("graphics/broken.png", "not a picture");
  Texture* broken = cache.addImage("broken.png");
  EXPECT_TRUE(broken->isPlaceholder());
  // The file exists but cannot be decoded and has no manifest row to give a size, so the 32-pixel
  // default applies.
  EXPECT_EQ(broken->getPixelsWide(), 32);
  EXPECT_TRUE(broken->hasPixels());
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesHeldElsewhere) {
  RefPtr<Texture> held = cache.addImage("btn_back_normal.png");
  Texture* dropped = cache.addImage("bg_sky.pvr");
  (void)dropped;
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.textureForKey("bg_sky.pvr"), nullptr);
  EXPECT_EQ(cache.textureForKey("btn_back_normal.png"), held.get());
  EXPECT_EQ(cache.addImage("btn_back_normal.png"), held.get());  // identity survives the purge
  // One reference is the cache's and one is held's. A purge drops textures that only the cache
  // refers to, so after held.reset() this one goes too.
  EXPECT_EQ(held->referenceCount(), 2);

  held.reset();
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsArriveInALaterFrameInOrder) {
  std::vector<std::pair<std::string, Texture*>> got;
  auto record = [&](const std::string& tag) { return [&got, tag](Texture* t) { got.emplace_back(tag, t); }; };
  cache.addImageAsync("btn_back_normal.png", record("back"));
  cache.addImageAsync("nowhere.png", record("unknown"));
  cache.addImageAsync("btn_back_normal.png", record("again"));
  // Requests for the same name are counted and answered one by one, not merged.
  EXPECT_EQ(cache.asyncInFlight(), 3u);
  frame();  // the frame that asked: nothing yet
  EXPECT_TRUE(got.empty());
  frame();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].first, "back");
  ASSERT_NE(got[0].second, nullptr);
  EXPECT_EQ(got[0].second->getName(), "btn_back_normal.png");
  EXPECT_EQ(got[1].first, "unknown");
  // Unlike addImage(), the asynchronous path reports an unknown name with null.
  EXPECT_EQ(got[1].second, nullptr);
  EXPECT_EQ(got[2].second, got[0].second);
  EXPECT_EQ(cache.textureForKey("btn_back_normal.png"), got[0].second);
  EXPECT_EQ(cache.asyncInFlight(), 0u);
}

// Each callback adds a different power of ten, so the total shows which of them ran: 1000 means
// only the load with the other owner.
TEST_F(TextureCacheTest, CancelledAsyncLoadsNeverCallBack) {
  int calls = 0;
  int owner = 0, other = 0;
  auto ticket = cache.addImageAsync("btn_back_normal.png", [&](Texture*) { calls += 1; });
  cache.addImageAsync(
      "bg_sky.pvr", [&](Texture*) { calls += 10; }, &owner);
  cache.addImageAsync(
      "bg_sky.pvr", [&](Texture*) { calls += 100; }, &owner);
  cache.addImageAsync(
      "on_disk.png", [&](Texture*) { calls += 1000; }, &other);
  frame();
  cache.cancelAsync(ticket);  // after the first hop: still in time
  cache.cancelAsyncFor(&owner);
  frame();
  frame();
  EXPECT_EQ(calls, 1000);

  // A cache destroyed with loads in flight leaves harmless work in the queue.
  {
    // The callback would set calls to -1, so a load that outlived its cache could not go
    // unnoticed.
    TextureCache doomed(&files, &manifest);
    doomed.addImageAsync("btn_back_normal.png", [&](Texture*) { calls = -1; });
    frame();
  }
  frame();
  frame();
  EXPECT_EQ(calls, 1000);
}

TEST_F(TextureCacheTest, AsyncRequestMadeInsideACallbackWaitsItsOwnFrames) {
  std::vector<int> order;
  cache.addImageAsync("btn_back_normal.png", [&](Texture*) {
    order.push_back(1);
    // Asked for during the second drain, so it must not be answered in that same drain: after two
    // frames the list is still {1}. A null texture would add -2 instead of 2.
    cache.addImageAsync("bg_sky.pvr", [&](Texture* t) { order.push_back(t ? 2 : -2); });
  });
  frame();
  frame();
  EXPECT_EQ(order, (std::vector<int>{1}));
  frame();
  frame();
  frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
