#include "world/WorldScreens.h"

#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PlatformEvents.h"
#include "game/PopupSchedule.h"
#include "game/StockMarket.h"
#include "game/TaskTable.h"
#include "world/AfricaOilReservesLayer.h"
#include "world/AsiaOilReservesLayer.h"
#include "world/AustraliaOilReservesLayer.h"
#include "world/EuropeOilReservesLayer.h"
#include "world/NorthAmericaOilReservesLayer.h"
#include "world/SouthAmericaOilReservesLayer.h"
#include "world/TownLayer.h"
#include "world/WorldOilReservesLayer.h"
#include "world/WorldOilReservesUnlockedLayer.h"

namespace {

constexpr float kCardHeight = 680;

engine::Size Visible() { return engine::Window::shared().visibleSize(); }

engine::Node* MakeCard(float x, float top) {
  engine::Node* card = engine::makeNode<engine::Node>();
  if (!card) return nullptr;
  card->setContentSize({Visible().width, kCardHeight});
  card->setAnchorPoint({0, 1});
  card->setPosition({x, top});
  return card;
}

}  // namespace

// --- stock markets ---

bool StockMarketsLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("STOCK MARKETS");
  // The friends' cards survive closing and reopening.
  SetClearPagesOnHide(false);
  const engine::Size size = Visible();
  EnableSwipePages(1, size.width, 0);
  stripLayer_ = GetPagesContainer();
  engine::Node* invitation = MakeCard(0, 0.3f * size.height + 340);
  if (!invitation) return false;
  AddChildToSwipePagesLayer(invitation, 60, 1);
  strip_.push_back({invitation, nullptr});
  ownCard_ = MakeCard(0, 0.7f * size.height + 340);
  if (!ownCard_) return false;
  addChild(ownCard_, 60);
  enterPanel_ = engine::makeNode<engine::Node>();
  if (!enterPanel_) return false;
  enterPanel_->setTag(kTagEnterStockMarket);
  enterPanel_->setContentSize({420, 140});
  enterPanel_->setAnchorPoint({0.5f, 0.5f});
  // On the own card, but the screen's own child: a touch reaches only those.
  enterPanel_->setPosition({size.width / 2, 0.7f * size.height + 340 - kCardHeight / 2});
  addChild(enterPanel_, 61);
  ShowFriendsStockMarkets(false);
  return true;
}

void StockMarketsLayer::OnShow() {
  OverlayLayer::OnShow();
  SetSwipeCurrentPage(1, false);
}

void StockMarketsLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagEnterStockMarket && !IsNotEnoughCashDialogVisible()) EnterStockMarket();
  OverlayLayer::MenuCallback(sender);
}

bool StockMarketsLayer::EnterStockMarket() {
  MainLayer* main = GameManager::GetMainLayer();
  StockMarket* mine = main ? main->GetMyStockMarket() : nullptr;
  if (!mine || mine->IsActive()) return false;
  mine->EnterStockMarket();
  OnMyStockMarketLoaded();
  ShowFriendsStockMarkets(true);
  main->OnEnterStockMarket();
  main->UpdateTask(102, 1);
  sharedGameManager()->UpdateAchievement("EnterStockMarket", 1, 1, false);
  return true;
}

void StockMarketsLayer::AddStockMarket(StockMarket* market) {
  if (!market) return;
  const float width = Visible().width;
  engine::Node* card =
      MakeCard(width * static_cast<float>(market->GetIndex()), 0.3f * Visible().height + 340);
  if (!card) return;
  AddChildToSwipePagesLayer(card, 60, static_cast<int>(strip_.size()));
  strip_.push_back({card, market});
  PlaceInvitationCard();
}

void StockMarketsLayer::RemoveFriendsStockMarkets() {
  for (size_t i = 1; i < strip_.size(); ++i) strip_[i].node->removeFromParent();
  strip_.resize(1);
  PlaceInvitationCard();
}

void StockMarketsLayer::PlaceInvitationCard() {
  strip_.front().node->setPositionX(Visible().width * static_cast<float>(strip_.size() - 1));
  SetSwipePages(static_cast<int>(strip_.size()));
}

void StockMarketsLayer::ShowFriendsStockMarkets(bool show) {
  if (stripLayer_) stripLayer_->setVisible(show);
}

bool StockMarketsLayer::AreFriendsStockMarketsShown() const {
  return stripLayer_ && stripLayer_->isVisible();
}

std::vector<StockMarket*> StockMarketsLayer::GetStripMarkets() const {
  std::vector<StockMarket*> markets;
  for (size_t i = 1; i < strip_.size(); ++i) markets.push_back(strip_[i].market);
  markets.push_back(nullptr);
  return markets;
}

void StockMarketsLayer::OnMyStockMarketLoaded() {
  const MainLayer* main = GameManager::GetMainLayer();
  const StockMarket* mine = main ? main->GetMyStockMarket() : nullptr;
  // An open market trades; one not yet entered offers its enter panel.
  if (enterPanel_) enterPanel_->setVisible(!mine || !mine->IsActive());
}

void StockMarketsLayer::OnCanEnterStockMarketChange() { OnMyStockMarketLoaded(); }

bool StockMarketsLayer::IsEnterPanelShown() const { return enterPanel_ && enterPanel_->isVisible(); }

namespace {

void RegisterWorldPopups() {
  // The stock-market introduction, a while after the science lab is built.
  PopupRow stock{MenuLayerId::StockMarkets, PopupStep::StockMarketIntroduction};
  stock.condition = [](const MainLayer& main) {
    return !main.getStockMarketIntroductionDone() && main.PlatformLevel(PlatformKind::ScienceLab) >= 1;
  };
  stock.savedFlag = &MainLayer::setStockMarketIntroductionDone;
  stock.savedFlagValue = true;
  stock.countdown = PopupCountdown::WaitThenOpen;
  stock.lock = true;
  stock.beforeOpen = [](MainLayer& main) { main.MarkStockMarketLabelNew(); };
  stock.sound = "event_new_feature";
  RegisterPopup(stock);
  // The world reserves are unlocked, armed by the construction hook.
  PopupRow reserves{MenuLayerId::WorldOilReservesUnlocked, PopupStep::WorldOilReservesIntroduction};
  reserves.savedFlag = &MainLayer::setWorldOilReservesIntroductionDone;
  reserves.savedFlagValue = true;
  reserves.countdown = PopupCountdown::OpenWhenRunOut;
  reserves.lock = true;
  RegisterPopup(reserves);
}

}  // namespace

void RegisterWorldScreens() {
  RegisterWorldPopups();
  GameManager::RegisterScreen(MenuLayerId::WorldOilReserves, [] { return WorldOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::AfricaOilReserves,
                              [] { return AfricaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::AustraliaOilReserves,
                              [] { return AustraliaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::AsiaOilReserves, [] { return AsiaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::EuropeOilReserves,
                              [] { return EuropeOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::NorthAmericaOilReserves,
                              [] { return NorthAmericaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::SouthAmericaOilReserves,
                              [] { return SouthAmericaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::Town, [] { return TownLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::StockMarkets, [] { return StockMarketsLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::WorldOilReservesUnlocked,
                              [] { return WorldOilReservesUnlockedLayer::create(); });
}
