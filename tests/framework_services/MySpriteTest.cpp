// Sprites with their own transform and custom shaders, drawn headless on the GL renderer: a fragment
// shader mixing the texture with a second one by a uniform, and a broken shader that falls back to
// the plain sprite and says so once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Window.h"
#include "engine/gl/GlHeadless.h"
#include "framework/MySprite.h"

namespace {

// Renders a small scene off screen and judges it by the colour of the centre pixel. The fixture
// writes two shader files and builds a root with one red sprite over the centre; each test then
// changes the sprite, draws and looks at that pixel. The root owns the sprite, so the plain
// pointer to it is valid only while the root lives. Without a GL context the tests are skipped.
constexpr int kW = 96, kH = 128;  // 16 design points a pixel

// The creator holds the first reference and the RefPtr adds its own, so the release leaves the
// returned pointer as sole owner. Releasing before wrapping would destroy the texture.
engine::RefPtr<engine::Texture> solid(uint8_t r, uint8_t g, uint8_t b) {
  auto* t = new engine::Texture("solid.png", "", 1, 1);
  t->setPixels({r, g, b, 255});
  engine::RefPtr<engine::Texture> held(t);
  t->release();
  return held;
}

// With u_mix at 0 only the sprite's own texture shows, with 1 only the second one, and the vertex
// colour tints the result.
const char* kMixShader =
    "precision mediump float;\n"
    "varying lowp vec4 v_fragmentColor;\n"
    "varying mediump vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "uniform sampler2D u_texture1;\n"
    "uniform float u_mix;\n"
    "void main() {\n"
    "  gl_FragColor = v_fragmentColor * mix(texture2D(u_texture, v_texCoord), texture2D(u_texture1, "
    "v_texCoord), "
    "u_mix);\n"
    "}\n";

class MySpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Window::shared().setFrameSize({kW, kH});
    dir_ = std::filesystem::temp_directory_path() / ("gushmore-shader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::Files::shared().setWritablePath(dir_.string());
    std::ofstream(dir_ / "mix.fsh") << kMixShader;
    std::ofstream(dir_ / "broken.fsh") << "void main() { this is not GLSL }\n";
    // The skip leaves SetUp at once, so the scene stays unbuilt; TearDown still runs and has to
    // cope with an empty root.
    if (!engine::GlHeadless::shared().ensureContext()) GTEST_SKIP() << "no headless GL context here";
    root_ = engine::Node::create();
    sprite_ = MySprite::create();
    ASSERT_NE(sprite_, nullptr);
    red_ = solid(255, 0, 0);
    blue_ = solid(0, 0, 255);
    sprite_->setTexture(red_.get());
    // 600 points are 37.5 pixels at 16 points each, enough to cover the centre pixel and leave the
    // edges free.
    sprite_->setScale(300);  // 600 x 600 points
    // Position and scale take effect only with the sprite's own transform switched off.
    sprite_->SetUseMyTransform(false);
    sprite_->setPosition(768, 1024);
    root_->addChild(sprite_);
  }
  void TearDown() override {
    // The scene is let go first, then the pool drops the references it still holds.
    root_.reset();
    engine::ReleasePool::shared().drain();  // what a frame's end would do
    std::filesystem::remove_all(dir_);
  }

  std::vector<uint8_t> Draw() {
    std::vector<uint8_t> rgb;
    EXPECT_TRUE(engine::GlHeadless::shared().render(root_.get(), kW, kH, rgb));
    return rgb;
  }
  static std::vector<int> Centre(const std::vector<uint8_t>& rgb) {
    // Rows follow one another with three bytes a pixel, so the centre starts at (64 * 96 + 48) * 3
    // = 18576.
    size_t i = (size_t(kH / 2) * kW + kW / 2) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }

  std::filesystem::path dir_;
  engine::RefPtr<engine::Node> root_;
  MySprite* sprite_ = nullptr;
  engine::RefPtr<engine::Texture> red_, blue_;
};

}  // namespace

TEST_F(MySpriteTest, AUniformMixesTheSecondTextureIn) {
  sprite_->SetTexture2(blue_.get());
  sprite_->AddCustomUniform("u_mix", 0);
  sprite_->InitWithCustomShader((dir_ / "mix.fsh").string());
  struct Case {
    float mix;
    std::vector<int> rgb;
  };
  const Case cases[] = {{0, {255, 0, 0}}, {0.5f, {128, 0, 128}}, {1, {0, 0, 255}}};
  for (const Case& c : cases) {
    // Only the uniform changes between the draws; the shader is set once and must pick up the new
    // value. Half and half gives 127.5, hence the tolerance of 2.
    sprite_->SetCustomUniformValue("u_mix", c.mix);
    std::vector<int> got = Centre(Draw());
    ASSERT_EQ(got.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], c.rgb[k], 2) << "mix " << c.mix << " channel " << k;
  }
  EXPECT_FALSE(sprite_->HasShaderFailed());
}

TEST_F(MySpriteTest, ABrokenShaderDrawsThePlainSpriteAndSaysSoOnce) {
  sprite_->InitWithCustomShader((dir_ / "broken.fsh").string());
  // The capture starts after the shader is set and still catches the message, because the shader
  // is built on drawing. The second draw shows that the message is not repeated.
  testing::internal::CaptureStderr();
  std::vector<int> first = Centre(Draw());
  std::vector<int> second = Centre(Draw());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(second, first);
  EXPECT_TRUE(sprite_->HasShaderFailed());
  size_t at = said.find("did not build");
  ASSERT_NE(at, std::string::npos) << said;
  // Searching on from just behind the first hit finds nothing, so the message came exactly once.
  EXPECT_EQ(said.find("did not build", at + 1), std::string::npos);
}

TEST_F(MySpriteTest, OwnTransformAndUniformBookkeeping) {
  // With its own transform on and none set, position and scale count for nothing: the 2-point
  // picture sits unscaled at the parent's origin, far from the centre.
  sprite_->SetUseMyTransform(true);
  EXPECT_EQ(Centre(Draw()), (std::vector<int>{0, 0, 0}));
  engine::Affine moved;
  // The 2-point picture scaled by 300 spans 600 points, so starting 300 before 768 and 1024
  // centres it on the pixel tested.
  moved.tx = 768 - 300, moved.ty = 1024 - 300;
  moved.a = moved.d = 300;
  sprite_->SetMyTransform(moved);
  EXPECT_EQ(Centre(Draw()), (std::vector<int>{255, 0, 0}));

  sprite_->AddCustomUniform("u", 0.5f);
  sprite_->AddCustomUniform("u", 0.9f);
  // Adding a name a second time keeps the first value; only SetCustomUniformValue changes it.
  EXPECT_FLOAT_EQ(sprite_->GetCustomUniformValue("u"), 0.5f);
  sprite_->SetCustomUniformValue("u", 0.7f);
  EXPECT_FLOAT_EQ(sprite_->GetCustomUniformValue("u"), 0.7f);
  EXPECT_FLOAT_EQ(sprite_->GetCustomUniformValue("none"), 0);
  // A picture or frame that can't be found gives a null pointer, so callers must check the result
  // before use.
  EXPECT_EQ(MySprite::create("no-such-picture-anywhere.png"), nullptr);
  EXPECT_EQ(MySprite::createWithSpriteFrameName("no-such-frame"), nullptr);
}
