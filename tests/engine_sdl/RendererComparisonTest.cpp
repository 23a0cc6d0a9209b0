// The GL renderer against the software one: a reference scene (sprites with tint, opacity and flips,
// a solid fill, nested clips, a particle system) drawn headless by both gives the same picture within
// a small per-pixel tolerance; a sheared sprite, which only GL samples correctly, is checked on the
// GL picture alone at its corners.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/ClipNode.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "engine/sdl/Offscreen.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Texture;

constexpr int kW = 384, kH = 512;  // 4 design points a pixel

struct Rgb {
  uint8_t r, g, b;
};

// A picture of w x h texels, colours row by row from the top.
RefPtr<Texture> picture(int w, int h, const std::vector<Rgb>& texels, uint8_t alpha = 255) {
  auto* t = new Texture("comparison.png", "", w, h);
  std::vector<uint8_t> px;
  for (const Rgb& c : texels) px.insert(px.end(), {c.r, c.g, c.b, alpha});
  t->setPixels(std::move(px));
  RefPtr<Texture> held(t);
  t->release();
  return held;
}

const Rgb kRed{220, 30, 30}, kGreen{30, 200, 60}, kBlue{40, 60, 220}, kYellow{240, 220, 40};

class RendererComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Window::shared().setFrameSize({kW, kH});
    engine::ParticleEmitter::seedRandom(7);
    quads_ = picture(2, 2, {kRed, kGreen, kBlue, kYellow});
    white_ = picture(1, 1, {{255, 255, 255}});
    root_ = Node::create();
  }
  void TearDown() override {
    root_.reset();
    engine::ReleasePool::shared().drain();  // what a frame's end would do
  }

  Sprite* sprite(Node* parent, Texture* t, float x, float y, float scale) {
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(x, y);
    s->setScale(scale);
    parent->addChild(s);
    return s;
  }

  static double differingShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
      int d = 0;
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
      if (d > tolerance) ++differing;
    }
    return double(differing) / double(a.size() / 3);
  }

  static Rgb at(const std::vector<uint8_t>& rgb, int x, int y) {
    size_t i = (size_t(y) * kW + size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }

  RefPtr<Texture> quads_, white_;
  RefPtr<Node> root_;
};

TEST_F(RendererComparisonTest, TheReferenceSceneLooksTheSameOnBothRenderers) {
  // A solid backdrop: the white picture cut far larger than itself and tinted.
  Sprite* backdrop = Sprite::createWithTexture(white_.get(), engine::Rect(0, 0, 1536, 2048));
  backdrop->setAnchorPoint({0, 0});
  backdrop->setColor({60, 90, 120});
  root_->addChild(backdrop, -1);
  // Tint, opacity and both flips.
  sprite(root_.get(), quads_.get(), 256, 1792, 64);
  sprite(root_.get(), quads_.get(), 768, 1792, 64)->setColor({255, 128, 0});
  sprite(root_.get(), quads_.get(), 1280, 1792, 64)->setOpacity(128);
  sprite(root_.get(), quads_.get(), 256, 1280, 64)->setFlippedX(true);
  sprite(root_.get(), quads_.get(), 768, 1280, 64)->setFlippedY(true);
  Sprite* turned = sprite(root_.get(), quads_.get(), 1280, 1280, 64);
  turned->setRotation(90);
  // Nested clips: the inner one cuts into the outer.
  engine::ClipNode* outer = engine::ClipNode::create(engine::Rect(128, 128, 768, 512));
  root_->addChild(outer);
  engine::ClipNode* inner = engine::ClipNode::create(engine::Rect(384, 0, 768, 768));
  outer->addChild(inner);
  // Cut by both clips along its texels' edges (the software renderer loses a picture cut inside a
  // stretched texel).
  sprite(inner, quads_.get(), 640, 640, 128);
  sprite(outer, white_.get(), 192, 448, 64)->setColor({250, 250, 250});
  // A particle system of coloured squares.
  engine::ParticleEmitter::Config config;
  config.maxParticles = 40;
  config.life = 5;
  config.speed = 200;
  config.angleVar = 180;
  config.startSize = 48;
  config.startColor[0] = 1, config.startColor[1] = 0.5f, config.startColor[2] = 0.2f,
  config.startColor[3] = 0.8f;
  engine::ParticleEmitter* particles = engine::ParticleEmitter::createWithConfig(config);
  ASSERT_NE(particles, nullptr);
  particles->setPosition(1152, 512);
  particles->setEmissionRate(40);
  root_->addChild(particles);
  particles->onEnter();
  for (int i = 0; i < 30; ++i) particles->update(1.0f / 30);
  ASSERT_GT(particles->getParticleCount(), 10);

  std::vector<uint8_t> software, gl;
  ASSERT_TRUE(engine::renderOffscreenSoftware(root_.get(), kW, kH, software));
  if (!engine::renderOffscreenGl(root_.get(), kW, kH, gl)) GTEST_SKIP() << "no headless GL context here";
  ASSERT_EQ(software.size(), gl.size());
  // Colours within 3 of each other almost everywhere; edges of turned squares may fall one pixel apart.
  EXPECT_LT(differingShare(software, gl, 3), 0.01);
  // And the scene is there: the tinted backdrop, a red texel of the first sprite, the clipped sprite.
  Rgb back = at(gl, 380, 5);
  EXPECT_EQ(back.r, 60);
  EXPECT_EQ(back.b, 120);
  Rgb red = at(gl, 56, 60);  // top-left texel of the sprite at (256, 1792)
  EXPECT_GT(red.r, 200);
  EXPECT_LT(red.g, 50);
  particles->onExit();
}

TEST_F(RendererComparisonTest, AShearedSpriteKeepsItsCornersOnGl) {
  // A non-uniform scale under a turned parent: the quad becomes a parallelogram.
  Node* parent = Node::create();
  parent->setPosition(768, 1024);
  parent->setRotation(30);
  root_->addChild(parent);
  Sprite* s = sprite(parent, quads_.get(), 0, 0, 1);
  s->setScale(160, 60);  // 640 x 240 points
  std::vector<uint8_t> gl;
  if (!engine::renderOffscreenGl(root_.get(), kW, kH, gl)) GTEST_SKIP() << "no headless GL context here";
  engine::Affine toWorld = s->nodeToWorld();
  engine::Size size = s->getContentSize();
  struct Corner {
    float fx, fy;
    Rgb colour;
  };
  // Node space y runs up: the picture's top row is at the quad's top.
  const Corner corners[] = {
      {0.15f, 0.85f, kRed}, {0.85f, 0.85f, kGreen}, {0.15f, 0.15f, kBlue}, {0.85f, 0.15f, kYellow}};
  for (const Corner& c : corners) {
    engine::Vec2 p = toWorld.apply({c.fx * size.width, c.fy * size.height});
    int x = int(p.x / 4), y = int(kH - p.y / 4);
    Rgb got = at(gl, x, y);
    EXPECT_EQ(got.r, c.colour.r) << c.fx << "," << c.fy;
    EXPECT_EQ(got.g, c.colour.g) << c.fx << "," << c.fy;
    EXPECT_EQ(got.b, c.colour.b) << c.fx << "," << c.fy;
  }
}

TEST_F(RendererComparisonTest, ATurnedClipCutsToItsOwnShapeOnGl) {
  // A square clip turned 45 degrees about its centre at (768, 1024): a diamond.
  engine::ClipNode* clip = engine::ClipNode::create(engine::Rect(0, 0, 800, 800));
  clip->setContentSize({800, 800});
  clip->setAnchorPoint({0.5f, 0.5f});
  clip->setPosition(768, 1024);
  clip->setRotation(45);
  root_->addChild(clip);
  Sprite* fill = Sprite::createWithTexture(white_.get(), engine::Rect(0, 0, 1536, 2048));
  fill->setAnchorPoint({0, 0});
  fill->setPosition(-400, -600);
  clip->addChild(fill);
  // Drawn after the clip is gone: not cut.
  Sprite* after = sprite(root_.get(), white_.get(), 100, 100, 32);
  after->setColor({0, 255, 0});
  std::vector<uint8_t> gl;
  if (!engine::renderOffscreenGl(root_.get(), kW, kH, gl)) GTEST_SKIP() << "no headless GL context here";
  EXPECT_EQ(at(gl, 192, 256).r, 255);        // the centre
  EXPECT_EQ(at(gl, 192, 256 - 130).r, 255);  // near the top tip
  // Inside the box around the diamond, outside the diamond itself.
  EXPECT_EQ(at(gl, 192 - 125, 256 - 125).r, 0);
  EXPECT_EQ(at(gl, 192 + 125, 256 + 125).r, 0);
  EXPECT_EQ(at(gl, 25, kH - 25).g, 255);
}

TEST_F(RendererComparisonTest, UploadedTexturesLetTheirPixelsGo) {
  engine::TextureCache& cache = engine::TextureCache::shared();
  bool wasFreeing = cache.freesPixelsOnUpload();
  cache.setFreePixelsOnUpload(true);
  sprite(root_.get(), quads_.get(), 768, 1024, 64);
  std::vector<uint8_t> gl;
  bool drawn = engine::renderOffscreenGl(root_.get(), kW, kH, gl);
  cache.setFreePixelsOnUpload(wasFreeing);
  if (!drawn) GTEST_SKIP() << "no headless GL context here";
  EXPECT_FALSE(quads_->hasPixels());
  // Drawn again from the GPU copy.
  EXPECT_GT(at(gl, 170, 230).r, 200);
}

}  // namespace
