// The stock markets screen and its cards as a player meets them: the own card locked until the
// science lab is built, entering it, trading through its buttons, the graph drawn from the prices,
// the friends' cards on the strip before the invitation card, the requests to friends with and
// without a log-in, and the friend's picture fetched only for a usable id and dropped with its card.
#include <cmath>

#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "game/StockMarket.h"
#include "game/Task.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/screens/ScreensFixture.h"
#include "world/StockMarketContainer.h"
#include "world/StockMarketsLayer.h"

namespace {

class StockMarketsLayerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Http::setShared(&http);
    RegisterPlatforms();
    Start();
  }
  void TearDown() override {
    engine::Http::setShared(nullptr);
    ScreensTest::TearDown();
  }
  StockMarketsLayer* Layer() { return Screen<StockMarketsLayer>(33); }
  StockMarketContainer* MyCard() { return Layer()->GetMyStockMarketContainer(); }
  StockMarket* Mine() { return Main()->GetMyStockMarket(); }
  void BuildScienceLab() {
    auto* lab = dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(ToInt(PlatformKind::ScienceLab)));
    ASSERT_NE(lab, nullptr);
    lab->NumOfItems = 1;
    MainLayerPlatformHost().OnFirstConstruction(ToInt(PlatformKind::ScienceLab));
  }
  // The own market entered through its button, at this price and with no stocks.
  void EnterAt(int price) {
    BuildScienceLab();
    Press(Layer(), kTagEnterMyStockMarket);
    Mine()->Stocks.SetZero();
    Mine()->AddPricePoint(price);
  }
  // Friends' markets joined as an accepted investment does, one per id.
  void JoinFriends(std::vector<std::string> ids) { Main()->FBOnGameRequestGetFriendsStockMarket(0, ids); }
  static std::string Text(const engine::Label* label) { return label ? label->getString() : "<none>"; }
  static bool Shown(const engine::Node* node) { return node && node->isVisible(); }
  // A PNG picture of side pixels, as the network would answer.
  std::vector<uint8_t> Picture(int side) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 3), 200);
    engine::Image image;
    EXPECT_TRUE(image.initRaw(side, side, 3, pixels.data()));
    const std::string path = engine::Files::shared().writablePathFor("test_picture.png");
    EXPECT_TRUE(image.savePng(path));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(engine::Files::readFileAtPath(path, bytes));
    std::remove(path.c_str());
    return bytes;
  }
  engine::FakeHttp http;
};

TEST_F(StockMarketsLayerTest, TheOwnCardIsLockedUntilTheScienceLabIsBuiltThenEntersOnce) {
  StockMarketContainer* card = MyCard();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->IsMyStockMarket());
  MyMenuItem* enter = card->GetEnterButton();
  ASSERT_NE(enter, nullptr);
  EXPECT_TRUE(Shown(card->GetLockLabel()));
  EXPECT_FALSE(enter->isEnabled());
  EXPECT_EQ(enter->GetLabel()->getColor(), (engine::Color3B{140, 163, 187}));
  EXPECT_FALSE(Shown(card->GetHelpLabel(0)));
  EXPECT_FALSE(Shown(card->GetBuyButton()));
  const float lockedY = enter->getPositionY();

  BuildScienceLab();
  EXPECT_TRUE(enter->isEnabled());
  EXPECT_FALSE(Shown(card->GetLockLabel()));
  EXPECT_EQ(Text(card->GetHelpLabel(2)),
            "Get stockholders (your facebook friends) to get bonus profit when you sell your stocks.");
  EXPECT_TRUE(Shown(card->GetHelpLabel(2)));
  EXPECT_FLOAT_EQ(enter->getPositionY(), lockedY - 70);

  Main()->Oil.Set(1000000);
  srand48(11);
  Press(Layer(), kTagEnterMyStockMarket);
  ASSERT_TRUE(Mine()->IsActive());
  EXPECT_EQ(Mine()->Stocks.ToU64(), static_cast<uint64_t>(10000 * 50 / (Mine()->StockPrice + 100)));
  EXPECT_EQ(Main()->Oil.ToU64(), 1000000u);
  EXPECT_TRUE(Layer()->AreFriendsStockMarketsShown());
  EXPECT_FALSE(Shown(enter));
  EXPECT_TRUE(Shown(card->GetBuyButton()));
  EXPECT_TRUE(Shown(card->GetStockholdersButton()));
  EXPECT_EQ(Text(card->GetStockholdersLabel()), "STOCKHOLDERS: 0");
  EXPECT_EQ(Main()->GetTask(102)->GetProgressCount(), 1);
  const int price = Mine()->StockPrice;
  Press(Layer(), kTagEnterMyStockMarket);
  EXPECT_EQ(Mine()->StockPrice, price);
  EXPECT_EQ(Main()->GetTask(102)->GetProgressCount(), 1);
}

TEST_F(StockMarketsLayerTest, BuyAndSellMoveTheOilAndRefreshTheCard) {
  EnterAt(20);
  StockMarketContainer* card = MyCard();
  card->UpdateStockTrade();
  EXPECT_FALSE(card->GetSellButton()->isEnabled());
  EXPECT_EQ(Text(card->GetPriceChangeLabel()), "");
  Main()->Oil.Set(2345);
  Press(Layer(), kTagMyPurchaseVolume + 3);  // all of the oil
  Press(Layer(), kTagMyPurchaseVolume + 3);
  EXPECT_EQ(Played("select_tap"), 1);
  EXPECT_EQ(card->GetVolumeTile(3)->getColor(), (engine::Color3B{158, 105, 175}));
  EXPECT_EQ(card->GetVolumeTile(0)->getColor(), (engine::Color3B{55, 76, 98}));
  Press(Layer(), kTagBuyMyStocks);
  EXPECT_EQ(Mine()->Stocks.ToU64(), 19u);
  EXPECT_EQ(Main()->Oil.ToU64(), 65u);
  EXPECT_EQ(Text(card->GetStockCountLabel()), "19");
  EXPECT_TRUE(card->GetSellButton()->isEnabled());
  EXPECT_EQ(Text(card->GetPriceChangeLabel()), " (+0)");
  EXPECT_EQ(card->GetPriceChangeLabel()->getColor(), (engine::Color3B{255, 255, 255}));
  Mine()->AddPricePoint(30);
  Press(Layer(), kTagSellMyStocks);
  EXPECT_EQ(Main()->Oil.ToU64(), 65u + 19u * 130u);
  EXPECT_EQ(Text(card->GetStockCountLabel()), "0");
  EXPECT_FALSE(card->GetSellButton()->isEnabled());
  // A purchase price loaded as 100 shows as a loss.
  Mine()->Stocks.Set(5);
  Mine()->StocksPurchasedPrice = 100;
  Mine()->AddPricePoint(25);
  card->UpdateGraph();
  EXPECT_EQ(Text(card->GetPriceChangeLabel()), " (-75)");
  EXPECT_EQ(card->GetPriceChangeLabel()->getColor(), (engine::Color3B{255, 0, 0}));
  EXPECT_EQ(Text(card->GetPriceLabel()), "PRICE: 25");
}

TEST_F(StockMarketsLayerTest, TheGraphGrowsAPointEachStepUntilItScrolls) {
  EnterAt(20);
  Frame(4.0f);
  Frame(4.0f);
  // A load starts the graph again from the saved price alone.
  Mine()->SaveState(false);
  Main()->LoadState(false, false, false, true, false);
  StockMarketContainer* card = MyCard();
  EXPECT_EQ(card->GetVisibleGraphPointCount(), 1);
  EXPECT_EQ(card->GetVisibleGraphSegmentCount(), 0);
  for (int step = 1; step <= 25; ++step) {
    Frame(4.0f);
    Frame();  // the card redraws on the frame after the step
    const int points = std::min(step + 1, StockMarketContainer::kGraphPoints);
    ASSERT_EQ(card->GetVisibleGraphPointCount(), points) << step;
    ASSERT_EQ(card->GetVisibleGraphSegmentCount(), points - 1) << step;
  }
  // Each segment runs from its point to the next.
  for (int i = 0; i + 1 < StockMarketContainer::kGraphPoints; ++i) {
    const engine::Sprite* from = card->GetGraphPoint(i);
    const engine::Sprite* to = card->GetGraphPoint(i + 1);
    const engine::Sprite* segment = card->GetGraphSegment(i);
    const float dx = to->getPositionX() - from->getPositionX();
    const float dy = to->getPositionY() - from->getPositionY();
    EXPECT_NEAR(segment->getContentSize().width, std::sqrt(dx * dx + dy * dy), 0.01f) << i;
    EXPECT_NEAR(segment->getRotation(), -std::atan2(dy, dx) * 180 / 3.14159265f, 0.01f) << i;
    EXPECT_FLOAT_EQ(from->getPositionY() - card->GetGraphPoint(0)->getPositionY(),
                    6.0f * static_cast<float>(Mine()->GetStockPrices(i) - Mine()->GetStockPrices(0)));
  }
}

TEST_F(StockMarketsLayerTest, FriendsCardsStandBeforeTheInvitationCardAndTradeOnTheirPage) {
  EnterAt(20);
  const int cash = Main()->Cash;
  JoinFriends({"100000000000002", "100000000000003"});
  StockMarketsLayer* layer = Layer();
  const float w = engine::Window::shared().visibleSize().width;
  ASSERT_EQ(layer->GetFriendsMarketCardCount(), 2);
  EXPECT_EQ(layer->GetPageCount(), 3);
  EXPECT_EQ(Main()->Cash, cash + 20);
  EXPECT_EQ(Played("share_rewarded"), 1);
  const std::vector<StockMarketContainer*>& strip = layer->GetStripCards();
  EXPECT_EQ(Text(strip[1]->GetFriendLabel()), "FRIEND 1/2");
  EXPECT_EQ(Text(strip[2]->GetFriendLabel()), "FRIEND 2/2");
  EXPECT_FLOAT_EQ(strip[2]->getPositionX(), w);
  EXPECT_FLOAT_EQ(strip[0]->getPositionX(), 2 * w);
  EXPECT_FLOAT_EQ(strip[0]->GetEnterButton()->getPositionX(), strip[1]->GetEnterButton()->getPositionX());
  EXPECT_EQ(layer->GetEmptyStockMarketContainer(), strip[0]);
  // The invitation card: the friend-side rows, never the lock, no head of a friend.
  EXPECT_FALSE(Shown(strip[0]->GetFriendLabel()));
  EXPECT_FALSE(Shown(strip[0]->GetLockLabel()));
  EXPECT_TRUE(Shown(strip[0]->GetInviteButton()));
  EXPECT_EQ(Text(strip[0]->GetHelpLabel(2)),
            "By entering a friend's stock market you will be rewarded with 10 cash!");
  // A friend's card trades at once and has nothing to collect yet.
  EXPECT_TRUE(Shown(strip[1]->GetCollectButton()));
  EXPECT_FALSE(strip[1]->GetCollectButton()->isEnabled());
  EXPECT_FALSE(Shown(strip[1]->GetEnterButton()));

  // Page 2 is the second friend's: its trades go to its market.
  layer->SetSwipeCurrentPage(2, false);
  ASSERT_EQ(layer->GetCurrentStockMarketContainer(), strip[2]);
  StockMarket* second = strip[2]->GetStockMarket();
  Main()->Oil.Set(100000);
  Press(layer, kTagFriendsPurchaseVolume + 1);
  EXPECT_EQ(second->PurchaseVolume, 1);
  EXPECT_EQ(strip[1]->GetStockMarket()->PurchaseVolume, 0);
  Press(layer, kTagBuyFriendsStocks);
  EXPECT_FALSE(second->Stocks.IsZero());
  EXPECT_TRUE(strip[1]->GetStockMarket()->Stocks.IsZero());
  second->Dividends.Set(345);
  strip[2]->UpdateDividends();
  EXPECT_TRUE(strip[2]->GetCollectButton()->isEnabled());
  const uint64_t oil = Main()->Oil.ToU64();
  Press(layer, kTagCollectDividends);
  EXPECT_EQ(Main()->Oil.ToU64(), oil + 345);
  EXPECT_FALSE(strip[2]->GetCollectButton()->isEnabled());
  // The add button leads to the invitation card, where trades do nothing.
  Press(layer, kTagAddFriendsStockMarket);
  EXPECT_EQ(layer->GetCurrentPage(), 3);
  EXPECT_EQ(Played("btn_back_tap"), 1);
  EXPECT_EQ(layer->GetCurrentStockMarketContainer(), nullptr);
  Press(layer, kTagSellFriendsStocks);
  EXPECT_FALSE(second->Stocks.IsZero());

  // A log-out drops every friend's card; the invitation card stands alone on page 1.
  Main()->PlayWithFriendsLogOut();
  EXPECT_EQ(layer->GetFriendsMarketCardCount(), 0);
  EXPECT_EQ(layer->GetPageCount(), 1);
  EXPECT_EQ(layer->GetCurrentPage(), 1);
  EXPECT_FLOAT_EQ(strip[0]->getPositionX(), 0);
}

TEST_F(StockMarketsLayerTest, FriendsCardsAreDrawnWhenTheirPageComesNear) {
  EnterAt(20);
  JoinFriends({"11", "12", "13", "14", "15"});
  const std::vector<StockMarketContainer*>& strip = Layer()->GetStripCards();
  ASSERT_EQ(strip.size(), 6u);
  EXPECT_EQ(Layer()->GetCurrentPage(), 1);
  for (size_t i = 1; i < strip.size(); ++i) EXPECT_EQ(strip[i]->IsBuilt(), i <= 2) << i;
  Layer()->SetSwipeCurrentPage(4, false);
  for (size_t i = 3; i < strip.size(); ++i) EXPECT_TRUE(strip[i]->IsBuilt()) << i;
  // Drawn late, a card shows its market as it is and the head as it stands.
  EXPECT_EQ(Text(strip[5]->GetFriendLabel()), "FRIEND 5/5");
  EXPECT_TRUE(Shown(strip[5]->GetBuyButton()));
  EXPECT_EQ(Text(strip[5]->GetPriceLabel()),
            "PRICE: " + std::to_string(strip[5]->GetStockMarket()->StockPrice));
}

TEST_F(StockMarketsLayerTest, FriendsRequestsNeedALogInElseTheFriendsScreenOpens) {
  EnterAt(20);
  for (int tag : {kTagEnterFriendsStockMarket, kTagGetStockholders, kTagInviteFriends}) {
    Menus()->ShowMenu(33);
    Press(Layer(), tag);
    EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 28) << tag;
  }
  EXPECT_EQ(fakeHost.count("gameRequest"), 0);
  fakeHost.setResult("isLoggedIn", true);
  Menus()->ShowMenu(33);
  Press(Layer(), kTagInviteFriends);
  Press(Layer(), kTagGetStockholders);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 33);
  ASSERT_EQ(fakeHost.count("gameRequest"), 2);
  const host::Call* stockholders = fakeHost.last("gameRequest");
  ASSERT_NE(stockholders, nullptr);
  EXPECT_EQ(std::get<std::string>(stockholders->args[0]), "Invest in my stocks in Gushmore!");
  EXPECT_EQ(std::get<std::string>(stockholders->args[1]), "Get Stockholders!");
  EXPECT_EQ(std::get<bool>(stockholders->args[3]), true);
  // Two new stockholders, then the same two again.
  fakeHost.deliverGameRequestResult(1, "100000000000002,100000000000003,");
  EXPECT_EQ(Text(MyCard()->GetStockholdersLabel()), "STOCKHOLDERS: 2");
  EXPECT_EQ(Text(MyCard()->GetResellBonusLabel()), "STOCK RESELL BONUS: 20%");
  EXPECT_EQ(Mine()->stockholderCount, 2);
  fakeHost.deliverGameRequestResult(1, "100000000000003");
  EXPECT_EQ(Played("share_rewarded"), 1);
  // The investment request adds the chosen friends' markets.
  Press(Layer(), kTagEnterFriendsStockMarket);
  const host::Call* invest = fakeHost.last("gameRequest");
  ASSERT_NE(invest, nullptr);
  EXPECT_EQ(std::get<std::string>(invest->args[0]), "I'm investing in your stocks in Gushmore!");
  EXPECT_EQ(std::get<std::string>(invest->args[1]), "Invest in Friend!");
  fakeHost.deliverGameRequestResult(1, "100000000000004");
  EXPECT_EQ(Layer()->GetFriendsMarketCardCount(), 1);
}

TEST_F(StockMarketsLayerTest, AFriendsPictureIsDownloadedOnlyForAUsableIdAndNeverReachesADroppedCard) {
  EnterAt(20);
  JoinFriends({"1234"});
  ASSERT_EQ(http.pending.size(), 1u);
  EXPECT_EQ(http.pending[0].url, "https://graph.facebook.com/1234/picture?width=256&height=256");
  // A damaged saved list may still hold an id the network never gives: no request, no file.
  Main()->CreateFriendsStockMarket("../x", false);
  EXPECT_EQ(http.urls.size(), 1u);
  engine::HttpResponse response;
  response.succeeded = true;
  response.status = 200;
  response.body = Picture(50);
  ASSERT_TRUE(http.complete(http.pending[0].id, response));
  for (int i = 0; i < 3; ++i) Frame();
  const std::string path = engine::Files::shared().writablePathFor("fb_profile_picture_1234.jpg");
  std::vector<uint8_t> saved;
  ASSERT_TRUE(engine::Files::readFileAtPath(path, saved));
  EXPECT_EQ(saved[0], 0xFF);  // a JPEG again, not the bytes as they came
  StockMarketContainer* card = Layer()->GetStripCards()[1];
  ASSERT_NE(card->GetProfilePicture(), nullptr);
  EXPECT_NEAR(card->GetProfilePicture()->getScale(), 0.93f * 140 / 100, 1e-4);
  std::remove(path.c_str());

  // A reload makes the card again, and a log-out drops it while its download is under way: the
  // answer is dropped with it.
  Main()->SaveState(true, false);
  Main()->LoadState(false, false, false, true, false);
  ASSERT_FALSE(http.pending.empty());
  const engine::Http::RequestId stale = http.pending[0].id;
  Main()->PlayWithFriendsLogOut();
  EXPECT_FALSE(http.complete(stale, response));
  Frame();
  EXPECT_FALSE(engine::Files::readFileAtPath(path, saved));
}

TEST_F(StockMarketsLayerTest, OnlyTheStripsBandStartsASwipeAndItsTilesAnswerATap) {
  EnterAt(20);
  JoinFriends({"1234"});
  StockMarketsLayer* layer = Layer();
  StockMarketContainer* card = layer->GetStripCards()[1];
  engine::Touch touch;
  touch.location = card->getPosition() + card->GetVolumeTile(2)->getPosition() + engine::Vec2{20, 20};
  EXPECT_TRUE(layer->IsTouchInSwipeRegion(&touch));
  layer->SetSwipeCurrentPage(1, false);
  layer->HandleOnTouchEndedWithoutPagesSwipe(&touch);
  EXPECT_EQ(card->GetStockMarket()->PurchaseVolume, 2);
  touch.location = MyCard()->getPosition() + MyCard()->GetBuyButton()->getPosition();
  EXPECT_FALSE(layer->IsTouchInSwipeRegion(&touch));
}

}  // namespace
