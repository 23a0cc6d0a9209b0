// Sprite groups placed relative to an origin in one parent, and a texture adopting a GL texture.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Window.h"
#include "engine/gl/GlHeadless.h"
#include "framework/SpriteAtlas.h"
#include "framework/TextureProxy.h"

namespace {

// The content size set here is what the extents in the first test are worked out from, so a sprite
// without one would add nothing but its position.
engine::Sprite* sized(float w, float h) {
  engine::Sprite* s = engine::Sprite::create();
  s->setContentSize({w, h});
  return s;
}

}  // namespace

TEST(SpriteAtlasTest, SpritesFollowTheirParentAndPlaces) {
  engine::RefPtr<engine::Node> first(engine::Node::create()), second(engine::Node::create());
  engine::RefPtr<SpriteAtlas> atlas(SpriteAtlas::create());
  // With no sprite added, the width is the difference of the starting bounds, -999999 minus
  // 999999, so a size means something only after the first AddSprite.
  EXPECT_FLOAT_EQ(atlas->GetSizeX(), -999999.0f - 999999.0f);
  atlas->Setup(first.get(), 3);
  engine::Sprite* a = sized(10, 20);
  engine::Sprite* b = sized(30, 40);
  atlas->AddSprite(a, 0, 0);
  atlas->AddSprite(b, 100, 50);
  EXPECT_EQ(a->getParent(), first.get());
  EXPECT_EQ(b->getLocalZOrder(), 3);
  EXPECT_EQ(b->getPosition(), engine::Vec2(100, 50));
  // Places are sprite centres: the first spans -5 to 5 across and -10 to 10 up, the second 85 to
  // 115 and 30 to 70, and the size is the box around both.
  EXPECT_FLOAT_EQ(atlas->GetSizeX(), 115 + 5);  // -5 .. 115
  EXPECT_FLOAT_EQ(atlas->GetSizeY(), 70 + 10);  // -10 .. 70
  atlas->SetSpriteRelativePosition(1, 10, 10);
  EXPECT_EQ(b->getPosition(), engine::Vec2(10, 10));
  atlas->SetSpriteRelativePosition(2, 99, 99);  // past the last: nothing
  EXPECT_EQ(atlas->GetSpriteRelativePosition(2), engine::Vec2());
  EXPECT_EQ(atlas->GetSprite(2), nullptr);
  // An index past the last sprite is accepted here too and must leave the others as they are.
  atlas->SetSpriteVisible(5, false);
  atlas->SetOpacity(100);
  EXPECT_EQ(a->getOpacity(), 100);
  // A second Setup moves the sprites already held to the new parent, so the first one ends up with
  // no children.
  atlas->Setup(second.get(), 1);
  EXPECT_EQ(a->getParent(), second.get());
  EXPECT_TRUE(first->getChildren().empty());
  atlas->ReleaseSprites();
  EXPECT_EQ(atlas->GetSpriteCount(), 0);
  EXPECT_EQ(second->getChildren().size(), 2u);  // still shown by their parent
  engine::ReleasePool::shared().drain();
}

TEST(SpriteAtlasTest, ATextureProxyDrawsTheGlTextureItAdopted) {
  if (!engine::GlHeadless::shared().ensureContext()) GTEST_SKIP() << "no headless GL context here";
  engine::Window::shared().setFrameSize({96, 128});
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const uint8_t green[4] = {0, 255, 0, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
  // The default minifying filter needs mipmaps. This texture has one level only, so without these
  // two lines it would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  auto* proxy = new TextureProxy();
  ASSERT_TRUE(proxy->initWithGLTexture(name, TextureProxy::PixelFormat::RGBA8888, 1, 1));
  EXPECT_EQ(proxy->getPixelsWide(), 1);
  EXPECT_FALSE(proxy->hasPremultipliedAlpha());
  engine::RefPtr<engine::Node> root(engine::Node::create());
  engine::Sprite* s = engine::Sprite::createWithTexture(proxy);
  // Gives up the reference that came with new; the sprite's own reference has to keep the texture
  // alive until the render.
  proxy->release();
  s->setScale(400);
  s->setPosition(768, 1024);
  root->addChild(s);
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(engine::GlHeadless::shared().render(root.get(), 96, 128, rgb));
  // Row 64, column 48 of a picture 96 pixels wide with three bytes a pixel: (6144 + 48) * 3 =
  // 18576, the red byte of the middle pixel.
  size_t centre = (size_t(64) * 96 + 48) * 3;
  EXPECT_EQ(rgb[centre], 0);
  EXPECT_EQ(rgb[centre + 1], 255);
  root.reset();
  engine::ReleasePool::shared().drain();
}
