// Offscreen drawing with SDL's software renderer: where quads land, tint, opacity, flips, clamped
// texture rects, clips and draw order, checked on a few pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ScreenCapture.h"
#include "engine/Texture.h"
#include "engine/Window.h"
#include "engine/sdl/Offscreen.h"

namespace {

using engine::Affine;
using engine::Color3B;
using engine::Node;
using engine::Quad;
using engine::Rect;
using engine::RefPtr;
using engine::Renderer;
using engine::Size;
using engine::Texture;
using engine::Vec2;

// A 384x512 frame: 4 design points per pixel, the design 1536 x 2048.
constexpr int kW = 384, kH = 512;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A node that draws one quad of its content size.
class QuadNode : public Node {
 public:
  using Node::init;
  bool init(const Texture* texture, Rect texRect, Size size) {
    texture_ = texture;
    texRect_ = texRect;
    setContentSize(size);
    return true;
  }
  void draw(Renderer& r, const Affine& toWorld) override {
    Quad q;
    q.texture = texture_;
    q.texRect = texRect_;
    q.size = getContentSize();
    q.toWorld = toWorld;
    q.color = getColor();
    q.opacity = getOpacity() / 255.0f;
    q.flipX = flipX;
    q.flipY = flipY;
    r.drawQuad(q);
  }
  bool flipX = false, flipY = false;

 private:
  const Texture* texture_ = nullptr;
  Rect texRect_;
};

class ClipRectNode : public Node {
 public:
  using Node::init;
  bool init(Rect worldRect) {
    rect_ = worldRect;
    return true;
  }
  bool clipsChildren() const override { return true; }
  Rect clipRectInWorld() const override { return rect_; }

 private:
  Rect rect_;
};

// Pictures of solid columns, left to right.
RefPtr<Texture> picture(std::vector<Rgb> columns, int rows = 1) {
  int w = static_cast<int>(columns.size());
  auto* t = new Texture("test.png", "", w, rows);
  std::vector<uint8_t> px;
  for (int y = 0; y < rows; ++y)
    for (const Rgb& c : columns) px.insert(px.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
  t->setPixels(std::move(px));
  RefPtr<Texture> held(t);
  t->release();
  return held;
}

class OffscreenTest : public ::testing::Test {
 protected:
  OffscreenTest() : root(Node::create()) {}
  // Nodes made by create() wait in the release pool, as they would until a frame's end.
  void TearDown() override { engine::ReleasePool::shared().drain(); }
  QuadNode* add(const Texture* t, Rect texRect, Size size, Vec2 pos, Node* parent = nullptr) {
    auto* n = engine::makeNode<QuadNode>(t, texRect, size);
    n->setPosition(pos);
    (parent ? parent : root.get())->addChild(n);
    return n;
  }
  void render() { ASSERT_TRUE(engine::renderOffscreen(root.get(), kW, kH, rgb)); }
  // The pixel under a design point.
  Rgb at(float x, float y) const {
    int px = static_cast<int>(x / 4), py = kH - 1 - static_cast<int>(y / 4);
    const uint8_t* p = &rgb[(size_t(py) * kW + size_t(px)) * 3];
    return {p[0], p[1], p[2]};
  }
  RefPtr<Node> root;
  std::vector<uint8_t> rgb;
  RefPtr<Texture> white = picture({{255, 255, 255}});
};

constexpr Rgb kBlack{0, 0, 0};

TEST_F(OffscreenTest, SolidTextureRectFarBeyondThePictureFillsWithTheTint) {
  // A white 1-px picture cut to 800 x 400 points, tinted: a solid bar from the bottom-left.
  QuadNode* bar = add(white.get(), {0, 0, 800, 400}, {800, 400}, {100, 200});
  bar->setColor({200, 40, 10});
  render();
  EXPECT_EQ(rgb.size(), size_t(kW) * kH * 3);
  EXPECT_EQ(at(110, 210), (Rgb{200, 40, 10}));
  EXPECT_EQ(at(890, 590), (Rgb{200, 40, 10}));
  EXPECT_EQ(at(500, 400), (Rgb{200, 40, 10}));
  EXPECT_EQ(at(90, 400), kBlack);   // left of it
  EXPECT_EQ(at(910, 400), kBlack);  // right
  EXPECT_EQ(at(500, 190), kBlack);  // below: y grows upwards
  EXPECT_EQ(at(500, 610), kBlack);  // above
}

TEST_F(OffscreenTest, OpacityBlendsOverWhatIsBelow) {
  add(white.get(), {0, 0, 1536, 2048}, {1536, 2048}, {0, 0})->setColor({0, 0, 200});
  QuadNode* top = add(white.get(), {0, 0, 400, 400}, {400, 400}, {400, 400});
  top->setColor({255, 255, 255});
  top->setOpacity(128);
  QuadNode* gone = add(white.get(), {0, 0, 400, 400}, {400, 400}, {1000, 400});
  gone->setOpacity(0);
  render();
  Rgb mixed = at(600, 600);
  EXPECT_NEAR(mixed.r, 128, 3);
  EXPECT_NEAR(mixed.b, 228, 3);
  EXPECT_EQ(at(1200, 600), (Rgb{0, 0, 200}));
}

TEST_F(OffscreenTest, TransformsRotationScaleAnchorAndFlips) {
  // Left column red, right column green: 2 px = 4 points wide.
  RefPtr<Texture> rg = picture({{255, 0, 0}, {0, 255, 0}});
  const Rect whole{0, 0, 4, 2};
  // Plain, scaled up 100x: red on the left, green on the right.
  QuadNode* plain = add(rg.get(), whole, {4, 2}, {200, 1600});
  plain->setScale(100, 100);
  // Flipped: green left.
  QuadNode* flipped = add(rg.get(), whole, {4, 2}, {800, 1600});
  flipped->setScale(100, 100);
  flipped->flipX = true;
  // Mirrored by a negative scale: green left as well.
  QuadNode* mirrored = add(rg.get(), whole, {4, 2}, {1400, 1200});
  mirrored->setScale(-100, 100);
  // Rotated 90 degrees clockwise about its centre anchor: red ends up on top.
  QuadNode* turned = add(rg.get(), whole, {4, 2}, {400, 800});
  turned->setAnchorPoint({0.5f, 0.5f});
  turned->setScale(100, 100);
  turned->setRotation(90);
  render();
  EXPECT_EQ(at(250, 1700), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(550, 1700), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(850, 1700), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(1150, 1700), (Rgb{255, 0, 0}));
  // The mirrored one covers x 1000..1400, y 1200..1400.
  EXPECT_EQ(at(1050, 1300), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(1350, 1300), (Rgb{255, 0, 0}));
  // The turned quad covers x 300..500, y 600..1000.
  EXPECT_EQ(at(400, 950), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(400, 650), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(250, 800), kBlack);
}

TEST_F(OffscreenTest, TurnedAndShearedQuads) {
  // A bar scaled 2:1 and turned 45 degrees clockwise: its long axis runs down-right.
  QuadNode* bar = add(white.get(), {0, 0, 200, 200}, {200, 200}, {500, 1500});
  bar->setAnchorPoint({0.5f, 0.5f});
  bar->setScale(2, 1);
  bar->setRotation(45);
  bar->setColor({250, 200, 0});
  // A square turned 45 degrees inside a parent squashed 2:1: a diamond twice as wide as high, which
  // no rotated rectangle can show (drawn through triangles).
  Node* squashed = Node::create();
  squashed->setPosition(1000, 600);
  squashed->setScale(2, 1);
  root->addChild(squashed);
  QuadNode* diamond = add(white.get(), {0, 0, 200, 200}, {200, 200}, {0, 0}, squashed);
  diamond->setAnchorPoint({0.5f, 0.5f});
  diamond->setRotation(45);
  diamond->setColor({0, 200, 250});
  render();
  EXPECT_EQ(at(500, 1500), (Rgb{250, 200, 0}));
  EXPECT_EQ(at(500 + 120, 1500 - 120), (Rgb{250, 200, 0}));  // along the long axis
  EXPECT_EQ(at(500 + 120, 1500 + 120), kBlack);              // across it
  EXPECT_EQ(at(1000, 600), (Rgb{0, 200, 250}));
  EXPECT_EQ(at(1000 + 200, 600), (Rgb{0, 200, 250}));  // wide
  EXPECT_EQ(at(1000, 600 + 120), (Rgb{0, 200, 250}));
  EXPECT_EQ(at(1000, 600 + 170), kBlack);  // but not high
  EXPECT_EQ(at(1000 + 200, 600 + 100), kBlack);
}

TEST_F(OffscreenTest, TextureRectBeyondAPictureRepeatsItsEdges) {
  // Red | green picture (4 x 2 points); the rect starts 4 points left of it and ends 4 points right.
  RefPtr<Texture> rg = picture({{255, 0, 0}, {0, 255, 0}});
  QuadNode* wide = add(rg.get(), {-4, 0, 12, 2}, {12, 2}, {0, 1000});
  wide->setScale(100, 100);  // 1200 x 200 points: each texture point is 100 design points
  render();
  EXPECT_EQ(at(100, 1100), (Rgb{255, 0, 0}));   // outside left: the red edge
  EXPECT_EQ(at(500, 1100), (Rgb{255, 0, 0}));   // the picture's red half
  EXPECT_EQ(at(700, 1100), (Rgb{0, 255, 0}));   // its green half
  EXPECT_EQ(at(1100, 1100), (Rgb{0, 255, 0}));  // outside right: the green edge
}

TEST_F(OffscreenTest, TextureRectPicksTheLowerPartOfAPicture) {
  // Two rows: top red, bottom blue (a 1 x 2 px picture = 2 x 4 points). Rect y counts from the top.
  auto* t = new Texture("rows.png", "", 1, 2);
  t->setPixels({255, 0, 0, 255, 0, 0, 255, 255});
  RefPtr<Texture> rows(t);
  t->release();
  QuadNode* lower = add(rows.get(), {0, 2, 2, 2}, {2, 2}, {0, 0});
  lower->setScale(200, 200);
  QuadNode* whole = add(rows.get(), {0, 0, 2, 4}, {2, 4}, {800, 0});
  whole->setScale(200, 200);
  render();
  EXPECT_EQ(at(200, 200), (Rgb{0, 0, 255}));
  EXPECT_EQ(at(1000, 100), (Rgb{0, 0, 255}));  // bottom of the whole picture
  EXPECT_EQ(at(1000, 700), (Rgb{255, 0, 0}));  // its top
}

TEST_F(OffscreenTest, ClipsCutChildrenAndNest) {
  auto* outer = engine::makeNode<ClipRectNode>(Rect{200, 200, 800, 800});
  root->addChild(outer);
  add(white.get(), {0, 0, 1536, 2048}, {1536, 2048}, {0, 0}, outer)->setColor({255, 0, 0});
  auto* inner = engine::makeNode<ClipRectNode>(Rect{600, 600, 800, 800});
  outer->addChild(inner);
  add(white.get(), {0, 0, 1536, 2048}, {1536, 2048}, {0, 0}, inner)->setColor({0, 255, 0});
  // A clip that shares nothing with its parent's draws nothing at all.
  auto* apart = engine::makeNode<ClipRectNode>(Rect{1200, 1200, 100, 100});
  outer->addChild(apart);
  add(white.get(), {0, 0, 1536, 2048}, {1536, 2048}, {0, 0}, apart)->setColor({0, 0, 255});
  // Outside every clip again once the clips are popped.
  add(white.get(), {0, 0, 100, 100}, {100, 100}, {1400, 1900})->setColor({255, 255, 0});
  render();
  EXPECT_EQ(at(100, 100), kBlack);
  EXPECT_EQ(at(300, 300), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(800, 800), (Rgb{0, 255, 0}));  // both clips
  EXPECT_EQ(at(1100, 800), kBlack);           // inner only
  EXPECT_EQ(at(1250, 1250), kBlack);          // the disjoint clip
  EXPECT_EQ(at(1450, 1950), (Rgb{255, 255, 0}));
}

TEST_F(OffscreenTest, ClipKeepsAPictureInPlaceAlsoFlipped) {
  // 64 px: 32 red, then 32 green; drawn 400 points wide, the clip cuts off a quarter on each side.
  std::vector<Rgb> columns(32, Rgb{255, 0, 0});
  columns.resize(64, Rgb{0, 255, 0});
  RefPtr<Texture> rg = picture(columns);
  auto* clip = engine::makeNode<ClipRectNode>(Rect{100, 0, 200, 2048});
  root->addChild(clip);
  const Rect whole{0, 0, 128, 2};
  add(rg.get(), whole, {128, 2}, {0, 1200}, clip)->setScale(400 / 128.0f, 100);
  QuadNode* flipped = add(rg.get(), whole, {128, 2}, {0, 600}, clip);
  flipped->setScale(400 / 128.0f, 100);
  flipped->flipX = true;
  render();
  EXPECT_EQ(at(90, 1300), kBlack);
  EXPECT_EQ(at(110, 1300), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(190, 1300), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(210, 1300), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(290, 1300), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(310, 1300), kBlack);
  EXPECT_EQ(at(110, 700), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(190, 700), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(210, 700), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(290, 700), (Rgb{255, 0, 0}));
}

TEST_F(OffscreenTest, DrawOrderFollowsTheTreeAndHiddenSubtreesAreSkipped) {
  QuadNode* under = add(white.get(), {0, 0, 600, 600}, {600, 600}, {0, 0});
  under->setColor({255, 0, 0});
  QuadNode* over = add(white.get(), {0, 0, 300, 300}, {300, 300}, {100, 100});
  over->setColor({0, 255, 0});
  // z below its parent: drawn before the parent covers it.
  QuadNode* behind = add(white.get(), {0, 0, 100, 100}, {100, 100}, {400, 400}, under);
  behind->setColor({0, 0, 255});
  under->reorderChild(behind, -1);
  QuadNode* child = add(white.get(), {0, 0, 100, 100}, {100, 100}, {0, 400}, under);
  child->setColor({255, 255, 255});
  QuadNode* hidden = add(white.get(), {0, 0, 600, 600}, {600, 600}, {0, 0});
  hidden->setColor({9, 9, 9});
  hidden->setVisible(false);
  render();
  EXPECT_EQ(at(200, 200), (Rgb{0, 255, 0}));
  EXPECT_EQ(at(450, 450), (Rgb{255, 0, 0}));
  EXPECT_EQ(at(50, 450), (Rgb{255, 255, 255}));
}

TEST_F(OffscreenTest, TextureWithoutPixelsOrFileIsAFlatTint) {
  auto* t = new Texture("nowhere_at_all.png", "", 8, 8);
  RefPtr<Texture> bare(t);
  t->release();
  add(bare.get(), {0, 0, 16, 16}, {400, 400}, {0, 0})->setColor({10, 120, 250});
  render();
  EXPECT_EQ(at(200, 200), (Rgb{10, 120, 250}));
}

TEST_F(OffscreenTest, SavesAPngWithoutAlpha) {
  add(white.get(), {0, 0, 400, 400}, {400, 400}, {0, 0})->setColor({0, 255, 0});
  std::string path = ::testing::TempDir() + "gushmore_offscreen_" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(engine::saveScreenshotPng(root.get(), 96, 128, path));
  engine::Image image;
  ASSERT_TRUE(image.loadFile(path));
  EXPECT_EQ(image.width(), 96);
  EXPECT_EQ(image.height(), 128);
  EXPECT_EQ(image.channels(), 3);
  // Bottom-left pixel is green, top-right black.
  const auto& d = image.data();
  size_t bottomLeft = (127u * 96u) * 3u, topRight = 95u * 3u;
  EXPECT_EQ((Rgb{d[bottomLeft], d[bottomLeft + 1], d[bottomLeft + 2]}), (Rgb{0, 255, 0}));
  EXPECT_EQ((Rgb{d[topRight], d[topRight + 1], d[topRight + 2]}), kBlack);
  EXPECT_FALSE(engine::saveScreenshotPng(root.get(), 0, 128, path));
  std::remove(path.c_str());
}

// The engine's capture, wired to this backend as the program wires it: the file lands in the writable
// folder, drawn at the frame size, and the completion names it.
TEST_F(OffscreenTest, ScreenCaptureDrawsTheRunningSceneAtTheFrameSize) {
  std::string name = "gushmore_capture_" + std::to_string(getpid()) + ".png";
  engine::Director& director = engine::Director::shared();
  EXPECT_FALSE(engine::captureScreenPng(engine::Files::shared().writablePathFor(name)))
      << "no scene runs yet";
  engine::Window::shared().setFrameSize({192, 256});
  engine::Scene* scene = engine::Scene::create();
  add(white.get(), {0, 0, 1536, 2048}, {1536, 2048}, {0, 0}, scene)->setColor({0, 0, 255});
  director.runWithScene(scene);
  director.runFrame(0);
  engine::setScreenCaptureFunction(engine::captureScreenPng);
  std::optional<std::pair<bool, std::string>> done;
  engine::captureScreen(name, [&](bool ok, const std::string& path) { done.emplace(ok, path); });
  director.runFrame(1.0 / 60);
  director.runFrame(2.0 / 60);  // the completion comes in the next frame
  director.end();
  engine::setScreenCaptureFunction(nullptr);
  engine::Window::shared().setFrameSize({768, 1024});
  ASSERT_TRUE(done && done->first);
  EXPECT_EQ(done->second, engine::Files::shared().writablePathFor(name));
  engine::Image image;
  ASSERT_TRUE(image.loadFile(done->second));
  EXPECT_EQ(image.width(), 192);
  EXPECT_EQ(image.height(), 256);
  EXPECT_EQ(image.channels(), 3);
  EXPECT_EQ((Rgb{image.data()[0], image.data()[1], image.data()[2]}), (Rgb{0, 0, 255}));
  std::remove(done->second.c_str());
}

}  // namespace
