// The debug collision box: Setup gives an object that asks for one a box through the game manager,
// drawn headless on the GL renderer as translucent red quads over the object's shapes; Hide, the end
// of a use and the object's end take it away, and a renderer without GL draws none of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "ShapedObject.h"
#include "engine/Renderer.h"
#include "engine/gl/GlHeadless.h"
#include "framework/CollisionBox.h"

namespace {

constexpr int kW = 96, kH = 128;  // 16 design points a pixel

// A manager that shows the boxes: it adds them to its scene.
class BoxManager : public TestGameManager {
 public:
  void AddCollisionBox(CollisionBox* box) override { scene->addChild(box, 10); }
  engine::RefPtr<engine::Node> scene = engine::Node::create();
};

// A renderer without GL, as the software one.
class NoGlRenderer : public engine::Renderer {
 public:
  void drawQuad(const engine::Quad&) override {}
  void pushClip(const engine::Rect&) override {}
  void popClip() override {}
};

class CollisionBoxTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    engine::Window::shared().setFrameSize({kW, kH});
    GameManagerBase::SetFactory([] { return new BoxManager(); });
    manager = static_cast<BoxManager*>(Manager());
  }
  // An object in the window's middle with a square on its left and a circle up on its right.
  ShapedObject* Make() {
    object = ShapedObject::create();
    object->SetupCollisionShapeRect(320, 320, 0);
    object->SetCollisionShapeCenterDelta(-400, 0, 0);
    object->SetupCollisionShapeCircle(160, 1);
    object->SetCollisionShapeCenterDelta(400, 400, 1);
    object->SetPosition(768, 1024, false);
    object->SetShowCollisionBox(true);
    return object.get();
  }
  // The pixel that shows the design point.
  std::vector<int> At(const std::vector<uint8_t>& rgb, float x, float y) const {
    size_t i = (size_t((2048 - y) / 16) * kW + size_t(x / 16)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }

  BoxManager* manager = nullptr;
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  engine::RefPtr<ShapedObject> object;
};

}  // namespace

TEST_F(CollisionBoxTest, SetupGivesTheBoxToTheManagerAndItDrawsTheShapesInTranslucentRed) {
  if (!engine::GlHeadless::shared().ensureContext()) GTEST_SKIP() << "no headless GL context here";
  Make()->Setup(parent.get(), -2);
  CollisionBox* box = object->GetCollisionBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetObject(), object.get());
  EXPECT_EQ(box->getParent(), manager->scene.get());

  std::vector<uint8_t> rgb;
  ASSERT_TRUE(engine::GlHeadless::shared().render(manager->scene.get(), kW, kH, rgb));
  const std::vector<int> red{102, 20, 20};  // (1, 0.2, 0.2) at 0.4 over black
  struct Case {
    const char* what;
    float x, y;
    bool red;
  };
  // clang-format off
  const Case cases[] = {
      {"the square's middle",                        368,  1024, true},
      {"inside the square's bottom-left corner",     216,  872,  true},
      {"left of the square",                         184,  1024, false},
      {"the circle's middle",                        1168, 1424, true},
      {"the corner of the circle's square",          1016, 1272, true},
      {"between the shapes",                         768,  1024, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<int> got = At(rgb, c.x, c.y);
    if (c.red) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[size_t(k)], red[size_t(k)], 3) << c.what;
    } else {
      EXPECT_EQ(got, (std::vector<int>{0, 0, 0})) << c.what;
    }
  }
  EXPECT_EQ(box->DrawnShapes(), 2);

  // Hidden, it draws nothing.
  box->Hide();
  ASSERT_TRUE(engine::GlHeadless::shared().render(manager->scene.get(), kW, kH, rgb));
  EXPECT_EQ(At(rgb, 368, 1024), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(box->DrawnShapes(), 2);
}

TEST_F(CollisionBoxTest, TheEndOfAUseOrOfTheObjectTakesTheBoxAway) {
  Make()->Setup(parent.get(), -2);
  engine::RefPtr<CollisionBox> box(object->GetCollisionBox());
  ASSERT_TRUE(box);
  object->Cleanup();
  EXPECT_EQ(object->GetCollisionBox(), nullptr);
  EXPECT_EQ(box->getParent(), nullptr);

  // The next use gets a new box.
  object->Setup(parent.get(), -2);
  ASSERT_NE(object->GetCollisionBox(), nullptr);
  EXPECT_NE(object->GetCollisionBox(), box.get());
  EXPECT_EQ(manager->scene->getChildren().size(), 1u);

  // An object that ends in use leaves no box drawing it.
  box = object->GetCollisionBox();
  object.reset();
  engine::ReleasePool::shared().drain();
  EXPECT_EQ(box->GetObject(), nullptr);
  EXPECT_TRUE(manager->scene->getChildren().empty());

  // No box for an object that does not tick, nor for one that does not ask.
  Make()->ticks = false;
  object->Setup(parent.get(), -2);
  EXPECT_EQ(object->GetCollisionBox(), nullptr);
  object->Cleanup();
  object->ticks = true;
  object->SetShowCollisionBox(false);
  object->Setup(parent.get(), -2);
  EXPECT_EQ(object->GetCollisionBox(), nullptr);
}

TEST_F(CollisionBoxTest, ARendererWithoutGlDrawsNoBoxAndSaysSoOnce) {
  Make()->Setup(parent.get(), -2);
  NoGlRenderer renderer;
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) object->GetCollisionBox()->draw(renderer, engine::Affine());
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(object->GetCollisionBox()->DrawnShapes(), 0);
  const std::string message = "collision boxes are not drawn";
  size_t first = said.find(message);
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find(message, first + 1), std::string::npos) << said;
}
