// What the player reads stays readable on a tablet and on a tall phone: every label of the main
// screen lies inside the window, and none lies under the head bar unless the head bar carries it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/MenuScene.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "screens/FullscreenLayer.h"
#include "tests/game/GameFixture.h"

namespace {

struct WindowFrame {
  float width, height;
};

// The world rectangle a node covers (its content through every transform above it).
engine::Rect WorldBox(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace({0, 0});
  const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  const float slack = 0.5f;
  return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
         inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The screen's shown back item (tag 0) with its picture: a sprite, or a button showing one.
const engine::Node* BackItem(const engine::Node* node) {
  if (!node->isVisible()) return nullptr;
  if (node->getTag() == FullscreenLayer::kTagBack) {
    if (dynamic_cast<const engine::Sprite*>(node)) return node;
    auto* button = dynamic_cast<const engine::Button*>(node);
    if (button && dynamic_cast<const engine::Sprite*>(button->getNormalImage())) return node;
  }
  for (const engine::Node* child : node->getChildren())
    if (const engine::Node* found = BackItem(child)) return found;
  return nullptr;
}

// Every label under a node that the player sees: shown, not empty, and not on a page swiped away.
void CollectLabels(const engine::Node* node, std::vector<const engine::Label*>& out) {
  if (!node->isVisible()) return;
  if (auto* label = dynamic_cast<const engine::Label*>(node))
    if (!label->getString().empty() && label->getOpacity() > 0) out.push_back(label);
  for (const engine::Node* child : node->getChildren()) CollectLabels(child, out);
}

class ScreenLayoutTest : public GameTest, public ::testing::WithParamInterface<WindowFrame> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Window::shared().setFrameSize({GetParam().width, GetParam().height});
    RegisterPlatforms();
    Launch();
    Frame();
    Frame();
  }
  engine::Rect WindowBox() {
    const engine::Size size = engine::Window::shared().visibleSize();
    return {0, 0, size.width, size.height};
  }
};

TEST_P(ScreenLayoutTest, MainScreenLabelsLieInsideTheWindowAndClearOfTheHeadBar) {
  MainLayer& m = *Main();
  // A built derrick shows its name, rate line, stack, badges and level-up price.
  auto* derrick = dynamic_cast<PlatformLayer*>(m.GetPlatformLayer(0));
  ASSERT_NE(derrick, nullptr);
  derrick->SetState(UnderConstruction);
  derrick->OnConstructionDone();
  derrick->ShowPlatformName();
  for (int i = 0; i < 60; ++i) Frame();
  ASSERT_NE(m.GetHead().bar, nullptr);
  const engine::Rect head = WorldBox(m.GetHead().bar);
  // The tap strip hangs under the head bar: nothing else reads there either.
  engine::Rect underHead = head;
  if (m.GetHead().tapBarBack) {
    const engine::Rect strip = WorldBox(m.GetHead().tapBarBack);
    underHead = {head.minX(), strip.minY(), head.size.width, head.maxY() - strip.minY()};
  }
  std::vector<const engine::Label*> labels;
  CollectLabels(&m, labels);
  ASSERT_FALSE(labels.empty());
  int headLabels = 0;
  for (const engine::Label* label : labels) {
    const engine::Rect box = WorldBox(label);
    // Pages swiped away lie beside the window as a whole: only what lies over it counts.
    if (!Overlap(box, WindowBox())) continue;
    SCOPED_TRACE(label->getString());
    EXPECT_TRUE(Inside(box, WindowBox()))
        << box.minX() << "," << box.minY() << " " << box.size.width << "x" << box.size.height;
    if (Inside(box, head)) {
      ++headLabels;
      continue;
    }
    EXPECT_FALSE(Overlap(box, underHead))
        << "top " << box.maxY() << " under the head's bottom " << underHead.minY();
  }
  // The page counter and the oil and cash counters ride on the head bar.
  EXPECT_GE(headLabels, 3);
}

// Every screen: its title reads inside the window, and a back item with a picture takes the
// player back out (but out of the modal please-wait screen).
TEST_P(ScreenLayoutTest, EveryScreenShowsItsTitleInsideTheWindowAndAWayBack) {
  MenuScene* scene = GameManager::Instance()->GetMenuScene();
  ASSERT_NE(scene, nullptr);
  int screens = 0;
  for (int id = 1; id < 64; ++id) {
    auto* screen = dynamic_cast<FullscreenLayer*>(scene->GetMenuLayer(id));
    if (!screen) continue;
    SCOPED_TRACE(screen->typeName());
    ++screens;
    scene->ShowMenu(id);
    // The popups' entrances (the video icon's, which holds the back item while it pops in) end.
    for (int i = 0; i < 48; ++i) Frame();
    engine::Label* title = screen->GetTitleLabel();
    if (title && !title->getString().empty() && title->isVisible()) {
      const engine::Rect box = WorldBox(title);
      EXPECT_TRUE(Inside(box, WindowBox())) << title->getString() << ": " << box.minX() << "," << box.minY()
                                            << " to " << box.maxX() << "," << box.maxY();
    }
    // The crisis is left only through one of its choices, a friend's investment through its collect.
    if (id == ToInt(MenuLayerId::Crisis) || id == ToInt(MenuLayerId::FriendInvestsInStocks)) {
      scene->HideOverlayMenu(false);
      Frame();
      continue;
    }
    const engine::Node* back = BackItem(screen);
    if (id == static_cast<int>(MenuLayerId::PleaseWait)) {
      // Modal while the store has the player: only the game closes it.
      EXPECT_EQ(back, nullptr);
      scene->HideOverlayMenu(false);
      Frame();
      continue;
    }
    ASSERT_NE(back, nullptr) << "no back item with a picture";
    EXPECT_TRUE(Inside(WorldBox(back), WindowBox()));
    // A locked screen's notice holds the back item; its own close leaves the screen.
    if (screen->IsLockedDialogVisible()) {
      screen->HideLockedDialog(true);
    } else {
      // A popup that pays before it may close (the milestone) gets the time to pay.
      for (int i = 0; i < 180 && !screen->CanHide(); ++i) Frame();
      screen->MenuCallback(const_cast<engine::Node*>(back));
    }
    // A popup that plays its way out (the free gift) closes within a second.
    for (int i = 0; i < 60 && screen->isVisible(); ++i) Frame();
    EXPECT_FALSE(scene->IsOverlayMenuVisible(id)) << "back closes the screen";
    scene->HideOverlayMenu(false);
    Frame();
  }
  EXPECT_GT(screens, 10);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenLayoutTest,
                         ::testing::Values(WindowFrame{768, 1024}, WindowFrame{1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowFrame>& info) {
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

}  // namespace
