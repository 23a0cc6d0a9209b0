/*
 * Checks how sprites get their picture, size and quads from textures, sheet frames and animations,
 * and how a clip rectangle follows its node. Names pass through the shared TextureCache and
 * SpriteFrameCache, which read a temporary folder and a small test manifest; what a sprite would
 * show is then read from its getters or from a renderer that records quads. Manifest and sheet
 * numbers are pixels while sprites work in points, two to a pixel here, so most expected sizes are
 * doubled. The caches are shared by the whole process, so the fixture empties them before and
 * after each of its tests.
 */
#include <gtest/gtest.h>

#include "TestAssets.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/ClipNode.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrames.h"
#include "engine/TextureCache.h"

using engine::Animate;
using engine::Animation;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::Vec2;

namespace {

// Keeps a copy of each quad in draw order so a test can inspect it after draw(). Clips are
// ignored, since these tests only look at quads.
struct RecordingRenderer : engine::Renderer {
  std::vector<engine::Quad> quads;
  void drawQuad(const engine::Quad& q) override { quads.push_back(q); }
  void pushClip(const Rect&) override {}
  void popClip() override {}
};

// Sizes are in pixels: the 60 x 58 button becomes a sprite of 120 x 116 points. The four poses
// differ in size, so a content size alone tells which one is shown. No files exist for these rows,
// map.plist included.
const char* kManifest =
    "empty_texture.png\tpicture\t8\t8\n"
    "btn_back_normal.png\tpicture\t60\t58\n"
    "pose_a.png\tpicture\t10\t20\n"
    "pose_b.png\tpicture\t30\t40\n"
    "pose_c.png\tpicture\t50\t60\n"
    "pose_d.png\tpicture\t70\t80\n"
    "map.plist\tsheet\t0\t0\tmap.png\n"
    "map_north.png\tframe\t100\t80\tmap.plist\n"
    "map_south.png\tframe\t120\t60\tmap.plist\n";

// Sprites use the shared caches: point them at a temporary root and empty them around each test.
class SpriteTest : public ::testing::Test {
 protected:
  SpriteTest() : assets(root.path(), kManifest) {}
  void SetUp() override { reset(); }
  // The pool is drained after the caches are emptied, so that objects it still holds from this
  // test are not carried into the next.
  void TearDown() override {
    reset();
    engine::ReleasePool::shared().drain();
  }
  // The list of unknown names needs its own clearing, because tests compare the whole list and a
  // name left by an earlier test would break them.
  static void reset() {
    TextureCache::shared().removeAllTextures();
    TextureCache::shared().clearUnknownNames();
    SpriteFrameCache::shared().removeAll();
    engine::AnimationCache::shared().removeAll();
  }

  // Must stay above assets: the constructor passes root.path() on, so the folder has to exist
  // first. Destruction runs the other way round, which restores the shared Files before the folder
  // is deleted.
  testassets::TempDir root;
  testassets::SharedAssets assets;
};

}  // namespace

TEST_F(SpriteTest, CreateFromKnownNamesOnly) {
  // This picture has no manifest row, so its size can only come from the file: 5 x 7 pixels give
  // 10 x 14 points.
  root.writePng("graphics/phone/sd/file_only.png", 5, 7);
  Sprite* back = Sprite::create("btn_back_normal.png");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getContentSize(), Size(120, 116));
  EXPECT_EQ(back->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(back->getTexture(), TextureCache::shared().addImage("btn_back_normal.png"));
  EXPECT_EQ(back->typeName(), std::string("Sprite"));
  EXPECT_EQ(back->describeContent(), "btn_back_normal.png");

  Sprite* fileOnly = Sprite::create("file_only.png");
  ASSERT_NE(fileOnly, nullptr);
  EXPECT_EQ(fileOnly->getContentSize(), Size(10, 14));

  EXPECT_EQ(Sprite::create("not_anywhere.png"), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("not_a_frame.png"), nullptr);
  // The list is compared whole: a missing picture is noted, a missing sheet frame is not.
  EXPECT_EQ(TextureCache::shared().unknownNames(), std::vector<std::string>{"not_anywhere.png"});

  Sprite* empty = Sprite::create();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getTexture(), nullptr);
  EXPECT_EQ(empty->getContentSize(), Size(0, 0));
  RecordingRenderer r;
  empty->draw(r, {});
  EXPECT_TRUE(r.quads.empty());  // nothing to show yet
}

TEST_F(SpriteTest, TextureRectLargerThanThePictureFillsAndSetTextureResetsIt) {
  Sprite* band = Sprite::create("empty_texture.png");
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->getContentSize(), Size(16, 16));
  band->setColor({10, 20, 30});
  // The rect is in points and becomes the content size even where it exceeds the 16 x 16 picture,
  // so a tiny texture can fill a 1536 x 300 band.
  band->setTextureRect(Rect(0, 0, 1536, 300));
  EXPECT_EQ(band->getContentSize(), Size(1536, 300));

  RecordingRenderer r;
  engine::Affine at;
  // Only the x translation is set, to see that draw() passes the given transform on to the quad.
  at.tx = 5;
  band->draw(r, at);
  ASSERT_EQ(r.quads.size(), 1u);
  const engine::Quad& q = r.quads[0];
  EXPECT_EQ(q.texture, band->getTexture());
  EXPECT_EQ(q.texRect, Rect(0, 0, 1536, 300));  // the renderer clamps beyond the 16x16 picture
  EXPECT_EQ(q.size, Size(1536, 300));
  EXPECT_EQ(q.toWorld.tx, 5);
  EXPECT_EQ(q.color, (engine::Color3B{10, 20, 30}));
  EXPECT_FLOAT_EQ(q.opacity, 1);

  // A bar that shows the lower part of its picture.
  band->setTextureRect(Rect(0, 8, 16, 8));
  EXPECT_EQ(band->getContentSize(), Size(16, 8));

  // New picture: the whole of it, whatever rect was set before.
  band->setTexture("btn_back_normal.png");
  // The 16 x 8 rect set before is gone: 60 x 58 pixels give the full 120 x 116 points.
  EXPECT_EQ(band->getTextureRect(), Rect(0, 0, 120, 116));
  EXPECT_EQ(band->getContentSize(), Size(120, 116));
  band->setTexture(TextureCache::shared().addImage("pose_a.png"));
  EXPECT_EQ(band->getContentSize(), Size(20, 40));
  EXPECT_EQ(band->describeContent(), "pose_a.png");

  Sprite* cut = Sprite::createWithTexture(TextureCache::shared().addImage("pose_b.png"), Rect(2, 4, 6, 8));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->getContentSize(), Size(6, 8));
  // An explicit rect is taken in points as it stands, without doubling.
  EXPECT_EQ(cut->getTextureRect(), Rect(2, 4, 6, 8));
}

TEST_F(SpriteTest, FlipMirrorsThePictureOnlyAndOpacityIncludesAncestors) {
  RefPtr<engine::Node> parent = engine::Node::create();
  Sprite* s = Sprite::create("pose_a.png");
  parent->addChild(s);
  parent->setOpacity(128);
  s->setOpacity(255);
  s->setFlippedX(true);
  EXPECT_EQ(s->getContentSize(), Size(20, 40));
  EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
  RecordingRenderer r;
  // Opacity is multiplied down the tree: 128 / 255 from the parent times 255 / 255 from the sprite
  // gives about 0.502. Flipping appears only as a flag on the quad, so size and anchor stay as
  // they were.
  s->draw(r, s->nodeToWorld());
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_TRUE(r.quads[0].flipX);
  EXPECT_FALSE(r.quads[0].flipY);
  EXPECT_NEAR(r.quads[0].opacity, 128 / 255.0f, 1e-6);
}

TEST_F(SpriteTest, SheetFramesFromAPlistInPoints) {
  // One frame per format the packing tools write: 2 (frame/offset/sourceSize), 3, 0.
  root.write("graphics/phone/sd/sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>whole.png</key><dict>
      <key>frame</key><string>{{0,0},{100,50}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{100,50}</string></dict>
    <key>trimmed.png</key><dict>
      <key>textureRect</key><string>{{100,0},{40,30}}</string><key>spriteOffset</key><string>{5,-5}</string>
      <key>spriteSourceSize</key><string>{60,50}</string><key>textureRotated</key><false/></dict>
    <key>old.png</key><dict>
      <key>x</key><integer>0</integer><key>y</key><integer>50</integer>
      <key>width</key><integer>10</integer><key>height</key><integer>12</integer>
      <key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>
      <key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>12</integer></dict>
    <key>garbage.png</key><dict><key>frame</key><string>{{1,2}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
  // The picture is just large enough for the frames: trimmed.png ends at x = 100 + 40 = 140 and
  // old.png at y = 50 + 12 = 62.
  root.writePng("graphics/phone/sd/sheet.png", 140, 62);
  auto& frames = SpriteFrameCache::shared();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
  // garbage.png has an origin but no size, so its rect cannot be read. One bad entry costs only
  // itself, and the call still returns true.
  EXPECT_EQ(frames.size(), 3u);  // the broken entry is skipped

  engine::SpriteFrame* whole = frames.getSpriteFrameByName("whole.png");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->getRect(), Rect(0, 0, 200, 100));
  EXPECT_EQ(whole->getTexture(), TextureCache::shared().textureForKey("sheet.png"));
  // The oldest format gives separate numbers instead of a rect string, but the result is doubled
  // in the same way: {0, 50, 10, 12} becomes {0, 100, 20, 24}.
  EXPECT_EQ(frames.getSpriteFrameByName("old.png")->getRect(), Rect(0, 100, 20, 24));

  engine::SpriteFrame* trimmed = frames.getSpriteFrameByName("trimmed.png");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getRect(), Rect(200, 0, 80, 60));
  // spriteSourceSize {60, 50} doubled, the size before the empty border was cut off.
  EXPECT_EQ(trimmed->getOriginalSize(), Size(120, 100));

  Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(120, 100));  // the untrimmed size
  EXPECT_EQ(s->describeContent(), "trimmed.png");
  EXPECT_TRUE(s->isFrameDisplayed(trimmed));
  RecordingRenderer r;
  s->draw(r, {});
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_EQ(r.quads[0].size, Size(80, 60));
  // Centred in the untrimmed box, then moved by the offset (10, -10 points).
  EXPECT_FLOAT_EQ(r.quads[0].toWorld.tx, 20 + 10);
  // The frame is 80 x 60 in a box of 120 x 100, so the margins are (120 - 80) / 2 = 20 and (100 -
  // 60) / 2 = 20. The offset {5, -5} doubles to 10 and -10, which puts the quad at (30, 10).
  EXPECT_FLOAT_EQ(r.quads[0].toWorld.ty, 20 - 10);

  s->setSpriteFrame("whole.png");
  EXPECT_EQ(s->getContentSize(), Size(200, 100));
  EXPECT_FALSE(s->isFrameDisplayed(trimmed));

  // Removal goes by the plist's name and takes all its frames at once. The raw frame pointers from
  // the cache are not used after this.
  frames.removeSpriteFramesFromFile("sheet.plist");
  EXPECT_EQ(frames.getSpriteFrameByName("whole.png"), nullptr);
  EXPECT_EQ(frames.size(), 0u);
  // The sprite keeps what it shows.
  EXPECT_EQ(s->getContentSize(), Size(200, 100));
  EXPECT_NE(s->getTexture(), nullptr);
}

TEST_F(SpriteTest, SheetWithoutItsPlistComesFromTheManifest) {
  auto& frames = SpriteFrameCache::shared();
  // No map.plist is on disk, so its two frames come from the manifest rows that name it in their
  // last column.
  ASSERT_TRUE(frames.addSpriteFramesWithFile("map.plist"));
  ASSERT_NE(frames.getSpriteFrameByName("map_south.png"), nullptr);
  Sprite* south = Sprite::createWithSpriteFrameName("map_south.png");
  ASSERT_NE(south, nullptr);
  EXPECT_EQ(south->getContentSize(), Size(240, 120));
  EXPECT_TRUE(TextureCache::shared().unknownNames().empty());  // no warning for the sheet picture
  frames.removeSpriteFramesFromFile("map.plist");
  EXPECT_EQ(frames.getSpriteFrameByName("map_north.png"), nullptr);
  // Neither a file nor a manifest row has this name, so nothing can be loaded and the call says
  // so.
  EXPECT_FALSE(frames.addSpriteFramesWithFile("nothing.plist"));
}

TEST_F(SpriteTest, AnimateShowsEachFrameFromItsSplitTimeAndKeepsTheLast) {
  Animation* walk =
      Animation::createWithFiles({"pose_a.png", "pose_b.png", "pose_c.png", "pose_d.png"}, 0.1f);
  engine::AnimationCache::shared().addAnimation(walk, "walk");
  ASSERT_EQ(engine::AnimationCache::shared().getAnimation("walk"), walk);
  EXPECT_FLOAT_EQ(walk->getDuration(), 0.4f);

  RefPtr<Sprite> s = Sprite::create("btn_back_normal.png");
  RefPtr<Animate> anim = Animate::create(walk);
  ASSERT_TRUE(anim);
  EXPECT_FLOAT_EQ(anim->getDuration(), 0.4f);
  // Split times are fractions of the whole duration, not seconds: frame 2 starts at 0.2 s of 0.4
  // s, hence 0.5.
  EXPECT_EQ(anim->getSplitTimes(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));

  // Frame i is due from i x 0.1 s; steps of 0.035 s, the first counting no time.
  const char* expected[] = {"pose_a.png", "pose_a.png", "pose_a.png", "pose_b.png", "pose_b.png",
                            "pose_b.png", "pose_c.png", "pose_c.png", "pose_c.png", "pose_d.png",
                            "pose_d.png", "pose_d.png", "pose_d.png"};
  // Step i sees i x 0.035 s: step 3 is at 0.105 s and shows pose_b, step 6 at 0.21 s pose_c, step
  // 9 at 0.315 s pose_d. Step 12 reaches 0.42 s, past the 0.4 s duration, and is the first at
  // which the action is done.
  anim->start(s.get());
  for (size_t i = 0; i < std::size(expected); ++i) {
    anim->step(0.035f);
    EXPECT_EQ(s->getTexture()->getName(), expected[i]) << "step " << i;
    EXPECT_EQ(s->getContentSize(), s->getTexture()->getContentSize()) << "step " << i;
    EXPECT_EQ(anim->isDone(), i == std::size(expected) - 1) << "step " << i;
  }
  // After the last frame the next index is one past the end, while the current index stays on the
  // frame shown.
  EXPECT_EQ(anim->getNextFrameIndex(), 4);
  EXPECT_EQ(anim->getCurrentFrameIndex(), 3);
  EXPECT_EQ(s->getContentSize(), Size(140, 160));  // the last frame stays

  // Run again from the start; the animation's frames keep their textures through a purge.
  TextureCache::shared().removeUnusedTextures();
  // The sprite shows pose_d by now, so pose_b survives the purge only because the animation's
  // frames hold it.
  EXPECT_NE(TextureCache::shared().textureForKey("pose_b.png"), nullptr);
  anim->start(s.get());
  anim->step(0.035f);
  EXPECT_EQ(s->getTexture(), TextureCache::shared().addImage("pose_a.png"));
  // start() also sets the frame index back; otherwise it would still be 4 and no frame would be
  // due.
  EXPECT_EQ(anim->getNextFrameIndex(), 1);
}

TEST_F(SpriteTest, AnimateLoopsRestartTheFramesAndLargeStepsLandOnTheLatestFrame) {
  // Two frames of 0.1 s played twice make 0.4 s.
  Animation* blink = Animation::createWithFiles({"pose_a.png", "pose_b.png"}, 0.1f, 2);
  RefPtr<Animate> anim = Animate::create(blink);
  EXPECT_FLOAT_EQ(anim->getDuration(), 0.4f);
  RefPtr<Sprite> s = Sprite::create();
  anim->start(s.get());
  std::vector<std::string> seen;
  // At 0.25 s the second loop is 0.05 s old, so pose_a is due again; at 0.35 s it is pose_b. At
  // 0.45 s the time is up and pose_b stays.
  for (float dt : {0.f, 0.15f, 0.1f, 0.1f, 0.1f}) {  // elapsed 0, .15, .25, .35, .45
    anim->step(dt);
    seen.push_back(s->getTexture()->getName());
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"pose_a.png", "pose_b.png", "pose_a.png", "pose_b.png", "pose_b.png"}));
  EXPECT_TRUE(anim->isDone());

  RefPtr<Animate> copy = anim->clone();
  // A clone has the same Animation object, not a copy of it.
  EXPECT_EQ(copy->getAnimation(), blink);
  RefPtr<Animate> jump =
      Animate::create(Animation::createWithFiles({"pose_a.png", "pose_b.png", "pose_c.png"}, 0.1f));
  jump->start(s.get());
  jump->step(0);
  // Frames are due at 0, 0.1 and 0.2 s, so at 0.25 s both of the later ones are due and the last
  // of them must be the one left showing.
  jump->step(0.25f);  // skips frame 1
  EXPECT_EQ(s->describeContent(), "pose_c.png");

  // A target that is no sprite is left alone.
  RefPtr<engine::Node> plain = engine::Node::create();
  jump->start(plain.get());
  // There is nothing to compare for a plain node; the check is that the step returns normally.
  jump->step(0);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

// Needs no textures, so it runs without the fixture and has to drain the release pool itself at
// the end.
TEST(ClipNode, ClipFollowsItsWorldTransform) {
  RefPtr<engine::Node> page = engine::Node::create();
  page->setPosition(100, 50);
  page->setScale(2);
  engine::ClipNode* clip = engine::ClipNode::create(Rect(0, 0, 50, 40));
  ASSERT_NE(clip, nullptr);
  page->addChild(clip);
  clip->setPosition(10, 10);
  EXPECT_TRUE(clip->clipsChildren());
  EXPECT_EQ(clip->typeName(), std::string("ClipNode"));
  // The page's scale applies to the clip's position and size: x = 100 + 2 x 10 = 120, y = 50 + 2 x
  // 10 = 70, and 50 x 40 grows to 100 x 80.
  EXPECT_EQ(clip->clipRectInWorld(), Rect(120, 70, 100, 80));
  page->setPositionX(-1436);  // swiped one page to the left
  // Computed afresh from the moved page: -1436 + 20 = -1416. A rect kept from the first call would
  // still say 120.
  EXPECT_EQ(clip->clipRectInWorld(), Rect(-1416, 70, 100, 80));
  clip->setClippingEnabled(false);
  EXPECT_FALSE(clip->clipsChildren());
  engine::ReleasePool::shared().drain();
}

TEST_F(SpriteTest, AnimateRunByTheActionManagerRepeatsWithoutRestoring) {
  // The derrick's pump: frame 1 again after the last, switching the sprite's own texture object.
  Animation* pump = Animation::createWithFiles({"pose_a.png", "pose_b.png", "pose_c.png"}, 0.18f);
  RefPtr<Sprite> derrick = Sprite::create("pose_d.png");
  derrick->runAction(engine::RepeatForever::create(Animate::create(pump)));
  engine::Texture* first = TextureCache::shared().addImage("pose_a.png");
  std::vector<std::string> seen;
  int firstShown = 0;
  // One round lasts 3 x 0.18 = 0.54 s. In 1.65 s three rounds end at 1.62 s, and the fourth has
  // just begun, so the list has ten entries and ends with pose_a.
  for (int frame = 0; frame < 34; ++frame) {  // 1.65 s in 0.05 s frames (the first counts no time)
    engine::ActionManager::shared().update(0.05f);
    // Only changes are recorded, which keeps the list independent of how many updates each frame
    // stays up.
    if (seen.empty() || seen.back() != derrick->describeContent()) {
      seen.push_back(derrick->describeContent());
      if (derrick->getTexture() == first) ++firstShown;
    }
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"pose_a.png", "pose_b.png", "pose_c.png", "pose_a.png", "pose_b.png",
                                      "pose_c.png", "pose_a.png", "pose_b.png", "pose_c.png", "pose_a.png"}));
  // Compares texture objects rather than names: each round must come back to the very texture the
  // cache returns for pose_a.
  EXPECT_EQ(firstShown, 4);
  derrick->stopAllActions();
  EXPECT_EQ(derrick->describeContent(), "pose_a.png");  // stopping shows no other frame
}
