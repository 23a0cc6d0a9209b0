// The navigator, the bank and the managers screen on a tablet and on a tall phone: every button a
// player can see lies inside the window.
#include <string>

#include "engine/Sprite.h"
#include "screens/BankLayer.h"
#include "screens/BridgeLayer.h"
#include "screens/ManagersLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

struct FrameSize {
  float width, height;
};

class ButtonsInsideWindowTest : public ScreensTest, public ::testing::WithParamInterface<FrameSize> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Window::shared().setFrameSize({GetParam().width, GetParam().height});
    Start();
  }

  static bool ShownWithAncestors(const engine::Node* node) {
    for (; node; node = node->getParent())
      if (!node->isVisible()) return false;
    return true;
  }

  // Every shown button (a menu item, or a tagged sprite) under `node`, by its four corners.
  void ExpectButtonsInside(const engine::Node* node, const std::string& screen) {
    const engine::Size window = engine::Window::shared().visibleSize();
    for (const engine::Node* child : node->getChildren()) {
      const bool button =
          dynamic_cast<const MyMenuItem*>(child) ||
          (dynamic_cast<const engine::Sprite*>(child) && child->getTag() != engine::Node::kNoTag);
      // The spinning, pulsing gear is measured at rest (its picture is round).
      if (button && ShownWithAncestors(child) && child->getRotation() == 0) {
        const engine::Affine toWorld = child->nodeToWorld();
        const engine::Size s = child->getContentSize();
        for (engine::Vec2 corner : {engine::Vec2{0, 0}, engine::Vec2{s.width, 0}, engine::Vec2{0, s.height},
                                    engine::Vec2{s.width, s.height}}) {
          const engine::Vec2 p = toWorld.apply(corner);
          EXPECT_TRUE(p.x >= -0.5f && p.x <= window.width + 0.5f && p.y >= -0.5f &&
                      p.y <= window.height + 0.5f)
              << screen << " tag " << child->getTag() << " corner at " << p.x << "," << p.y << " in "
              << window.width << "x" << window.height;
        }
      }
      ExpectButtonsInside(child, screen);
    }
  }
};

TEST_P(ButtonsInsideWindowTest, EveryButtonLiesInsideTheWindow) {
  Main()->Oil.Set(Main()->GetExchangeOilForCashPrice());
  Main()->setQuizTicketsCount(3);
  for (MenuLayerId id : {MenuLayerId::Navigator, MenuLayerId::Bank, MenuLayerId::Managers}) {
    MenuLayer* screen = Open<MenuLayer>(ToInt(id));
    ASSERT_NE(screen, nullptr);
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60);  // pop-ins and the pages settle
    ExpectButtonsInside(screen, screen->typeName());
    Menus()->HideOverlayMenu(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, ButtonsInsideWindowTest,
                         ::testing::Values(FrameSize{768, 1024}, FrameSize{1080, 1920}));

}  // namespace
