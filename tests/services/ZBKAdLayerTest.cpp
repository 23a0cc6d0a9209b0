// The cross-promotion layer with a product table of the test's own: the shuffled rotation kept in
// the stored settings, one product per showing, the touch lock, and an edited store that points
// past the rotation.
#include <algorithm>

#include "engine/Sprite.h"
#include "framework/AppConfig.h"
#include "services/ZBKAdLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// The product table is set through a static call, so it belongs to the layer class and not to one
// test; each test installs its own before it makes a layer. The layers in kept_ are released when
// the fixture is destroyed, which is after TearDown.
class ZBKAdLayerTest : public ScreensTest {
 protected:
  // Empties the table first, so that the next test doesn't start with this one's products.
  void TearDown() override {
    ZBKAdLayer::SetProductTable({});
    ScreensTest::TearDown();
  }
  // The layer the game manager made (the switch on) with these products offered on every build.
  ZBKAdLayer* Make(const std::vector<int>& ids) {
    ZBKAdLayer::ProductTable table;
    for (int id : ids) table.products.push_back({id, "ad_close.png"});
    // The same ids go into every offered list, so the result doesn't depend on which build the
    // test runs as.
    for (auto& offered : table.offered) offered = ids;
    ZBKAdLayer::SetProductTable(table);
    engine::RefPtr<ZBKAdLayer> layer(ZBKAdLayer::create());
    // The reference in kept_ keeps the layer alive for the whole test. The raw pointer points to
    // the layer and not into the vector, so later calls of Make don't invalidate it.
    return layer.get() ? kept_.emplace_back(layer).get() : nullptr;
  }
  std::vector<int> Showings(ZBKAdLayer* layer, int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      layer->OnShow();
      shown.push_back(layer->GetCurrentProductId());
    }
    return shown;
  }
  std::vector<engine::RefPtr<ZBKAdLayer>> kept_;
};

TEST_F(ZBKAdLayerTest, AFreshRotationShowsEachProductOnceThenStartsAgain) {
  Start();
  ZBKAdLayer* layer = Make({5, 6, 7});
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(store.Get("ZBKAdCount", -1), 3);
  EXPECT_EQ(store.Get("ZBKAdNext", -1), 0);
  std::vector<int> order = layer->GetRotation();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(store.Get("ZBKAdListItem" + std::to_string(i), -1), order[i]);
  // The order is shuffled, so only a sorted copy can be compared with fixed ids.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{5, 6, 7}));
  // Four showings of three products use positions 0, 1, 2 and 0 again, which leaves 1 as the next
  // position.
  EXPECT_EQ(Showings(layer, 4), (std::vector<int>{order[0], order[1], order[2], order[0]}));
  EXPECT_EQ(store.Get("ZBKAdNext", -1), 1);
  // The next launch goes on where the last one stopped.
  ZBKAdLayer* again = Make({5, 6, 7});
  EXPECT_EQ(again->GetRotation(), order);
  EXPECT_EQ(Showings(again, 1), std::vector<int>{order[1]});
}

TEST_F(ZBKAdLayerTest, AChangedNumberOfProductsDrawsANewOrderFromTheStart) {
  Start();
  // Two showings move the stored position on to 2, so the 0 expected below proves a reset.
  Showings(Make({5, 6, 7}), 2);
  ZBKAdLayer* layer = Make({5, 6});
  EXPECT_EQ(store.Get("ZBKAdCount", -1), 2);
  EXPECT_EQ(store.Get("ZBKAdNext", -1), 0);
  EXPECT_EQ(Showings(layer, 1), std::vector<int>{layer->GetRotation()[0]});
}

TEST_F(ZBKAdLayerTest, ASingleProductShowsEveryTimeWithoutWritingThePosition) {
  Start();
  ZBKAdLayer* layer = Make({9});
  // Counted after Make, so that writes done while the layer is created don't matter.
  const int writes = store.WritesOf("ZBKAdNext");
  EXPECT_EQ(Showings(layer, 3), (std::vector<int>{9, 9, 9}));
  EXPECT_EQ(store.WritesOf("ZBKAdNext"), writes);
}

TEST_F(ZBKAdLayerTest, AnEditedPositionPastTheOrderStartsItAgain) {
  Start();
  std::vector<int> order = Make({5, 6, 7})->GetRotation();
  // The count still matches, so the order is kept; only the position lies outside 0 to 2, first
  // above and then below.
  store.setInt("ZBKAdNext", 99);
  EXPECT_EQ(Showings(Make({5, 6, 7}), 1), std::vector<int>{order[0]});
  store.setInt("ZBKAdNext", -4);
  EXPECT_EQ(Showings(Make({5, 6, 7}), 1), std::vector<int>{order[0]});
}

TEST_F(ZBKAdLayerTest, TouchesInTheFirstSecondAreSwallowedEvenOnTheCloseButton) {
  AppConfig::Instance()->setEnableZBKAds(true);
  ZBKAdLayer::ProductTable table;
  table.products.push_back({5, "ad_close.png"});
  for (auto& offered : table.offered) offered = {5, 6};
  table.products.push_back({6, "ad_close.png"});
  // Installed before Start and only once complete: the offered lists name product 6 before it is
  // added.
  ZBKAdLayer::SetProductTable(table);
  Start();
  sharedGameManager()->ShowZBKAd(1000);
  ZBKAdLayer* layer = nullptr;
  for (engine::Node* child : GameManager::Instance()->GetMenuScene()->getChildren())
    if (auto* found = dynamic_cast<ZBKAdLayer*>(child)) layer = found;
  ASSERT_NE(layer, nullptr);
  engine::Touch touch;
  // The button's position is relative to the layer, while a touch carries world coordinates.
  touch.location = layer->convertToWorldSpace(layer->GetCloseButton()->getPosition());
  // Both touches return true, so only the parent tells a swallowed touch from one that closes the
  // layer.
  EXPECT_TRUE(layer->onTouchBegan(&touch));
  EXPECT_NE(layer->getParent(), nullptr);  // still shown
  layer->update(1.0f);
  EXPECT_TRUE(layer->onTouchBegan(&touch));
  EXPECT_EQ(layer->getParent(), nullptr);  // closed
}

}  // namespace
