// The main screen's head: the bar with the page counter and the oil and cash counters, the tap
// bar and tap-level panel, the side buttons and the alert buttons, and the swipe pages of the
// platforms under them.
#include <cstdio>

#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/AppConfig.h"
#include "framework/LocalPushNotificationManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"
#include "game/PlatformEvents.h"
#include "game/StockMarket.h"

namespace {

constexpr engine::Color3B kCashColour{194, 240, 142};
constexpr engine::Color3B kTapColour{0, 221, 255};
constexpr engine::Color3B kTrackColour{50, 54, 82};
constexpr engine::Color3B kSeparatorColour{30, 33, 51};

// Builds the head's nodes as children of one layer; a picture or font that does not load gives
// no node, and everything placed from it falls back to the layer's origin.
class HudBuilder {
 public:
  explicit HudBuilder(engine::Node* layer) : layer_(layer) {}

  engine::Sprite* Picture(const char* name, engine::Vec2 anchor, engine::Vec2 position, int z, int tag = -1) {
    engine::Sprite* sprite = engine::Sprite::create(name);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    if (tag >= 0)
      layer_->addChild(sprite, z, tag);
    else
      layer_->addChild(sprite, z);
    return sprite;
  }

  // The plain white picture tinted and cut to a rectangle.
  engine::Sprite* Box(engine::Color3B colour, float width, float height, engine::Vec2 anchor,
                      engine::Vec2 position, int z) {
    engine::Sprite* sprite = Picture("empty_texture.png", anchor, position, z);
    if (!sprite) return nullptr;
    sprite->setTextureRect(engine::Rect(0, 0, width, height));
    sprite->setColor(colour);
    return sprite;
  }

  engine::Label* Text(const char* text, engine::Vec2 anchor, engine::Vec2 position, float scale, int z) {
    engine::Label* label = engine::Label::create(style::kFontSmall, text);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setScale(scale);
    layer_->addChild(label, z);
    return label;
  }

 private:
  engine::Node* layer_;
};

engine::Vec2 At(const engine::Node* node) { return node ? node->getPosition() : engine::Vec2(); }
float HalfWidth(const engine::Node* node) { return node ? CommonLayer::GetSpriteHalfWidth(node) : 0; }
float HalfHeight(const engine::Node* node) { return node ? CommonLayer::GetSpriteHalfHeight(node) : 0; }

void Hide(engine::Node* node) {
  if (node) node->setVisible(false);
}

}  // namespace

void MainLayer::CreateHud() {
  if (headBar) return;
  const engine::Size size = engine::Window::shared().visibleSize();
  const float W = size.width, H = size.height;
  GameManager* gm = GameManager::Instance();
  const float dY = gm ? gm->GetContentDeltaY() : 0;
  const float u = sharedGameManager() ? sharedGameManager()->GetScaleUnitFactor() : 1;
  const engine::Vec2 centre(0.5f, 0.5f);
  const engine::Vec2 labelAnchor(0.5f, 0.6f);

  if (AppConfig* config = AppConfig::Instance()) config->setAdParentNode(this);
  EnableSwipePages(2, W, 0);
  HudBuilder b(this);

  headBar = b.Picture("head_bgline_main.pvr", {0, 1}, {0, H - dY}, 45);
  if (headBar && headBar->getContentSize().width > 0) headBar->setScaleX(W / headBar->getContentSize().width);
  const float headY = headBar ? headBar->getPositionY() : H - dY;
  const float M = headY - HalfHeight(headBar);
  const float headBottom = headY - 2 * HalfHeight(headBar);
  if (dY > 0) b.Box(style::kInk, W, dY, {0, 1}, {0, H}, 46);

  headSeparatorLeft = b.Box(kSeparatorColour, 12 * u, 80 * u, centre, {180 * u, M}, 46);
  headSeparatorRight = b.Box(kSeparatorColour, 12 * u, 80 * u, centre, {1020 * u, M}, 46);
  const float leftX = 180 * u, rightX = 1020 * u;
  pagesLabel = b.Text("0/0", labelAnchor, {leftX / 2, M}, 0.8f, 46);

  oilIcon = b.Picture("icon_oil.pvr", centre, {leftX + (rightX - leftX) / 2, M}, 46);
  if (oilIcon) oilIcon->setColor(style::kOilYellow);
  headOilLabel = b.Text("0", {1.0f, 0.6f}, {At(oilIcon).x, M}, 0.8f, 46);
  if (headOilLabel) headOilLabel->setColor(style::kOilYellow);
  cashIcon = b.Picture("icon_cash.pvr", {0, 0.5f}, {rightX + (W - rightX) / 2, M}, 46);
  headCashLabel = b.Text("0", {1.0f, 0.6f}, {At(cashIcon).x, M}, 0.8f, 46);
  if (headCashLabel) headCashLabel->setColor(kCashColour);
  packageIndicator = b.Picture("package_box.png", centre, {260 * u, M}, 45);
  if (packageIndicator) {
    packageIndicator->setScale(0.3f);
    packageIndicator->setVisible(false);
  }

  tapOilBarBack = b.Box(style::kInk, W, 20 * u, {0, 1}, {0, headBottom}, 45);
  const float stripMiddle = headBottom - 10 * u;
  b.Box(kTrackColour, W, 12 * u, {0, 0.5f}, {0, stripMiddle}, 46);
  tapOilBarFill = b.Box(kTapColour, W, 12 * u, {0, 0.5f}, {0, stripMiddle}, 47);
  tapOilPanel = b.Picture("hud_tapoil.png", {0.5f, 1}, {350 * u, headBottom - 20 * u}, 45);
  const engine::Vec2 panel = tapOilPanel ? At(tapOilPanel) : engine::Vec2(350 * u, headBottom - 20 * u);
  tapOilIcon = b.Picture("hud_tapoil_icon.png", centre, {panel.x - 52 * u, panel.y - 30 * u}, 46);
  tapOilLevelLabel = b.Text("0", {0.5f, 0.65f}, {panel.x + 36 * u, panel.y - 30 * u}, 0.8f, 47);
  if (tapOilLevelLabel) tapOilLevelLabel->setColor(kTapColour);
  tapOilLevelUpIcon = b.Picture("hud_tapoil_levelup.png", centre, {}, 47);
  Hide(tapOilLevelUpIcon);

  const engine::Vec2 investors(100 * u, H - (dY + 230 * u));
  investorsButton = b.Picture("hud_icon_investors.png", centre, investors, 45, kTagInvestors);
  const engine::Vec2 workplace(investors.x, investors.y - 200 * u);
  workplaceButton = b.Picture("hud_icon_workplace.png", centre, workplace, 45, kTagNavigator);
  workplaceBadge = b.Picture(
      "ui_red_circle_icon.png", centre,
      {workplace.x + 0.6f * HalfWidth(workplaceButton), workplace.y - 0.6f * HalfHeight(workplaceButton)},
      46);
  if (workplaceBadge) workplaceBadge->setScale(0.5f);
  workplaceBadgeLabel = b.Text("!", labelAnchor, At(workplaceBadge), 0.7f, 47);
  Hide(workplaceBadge);
  Hide(workplaceBadgeLabel);
  const engine::Vec2 friends(workplace.x, workplace.y - 200 * u);
  friendsButton = b.Picture("hud_icon_friends.png", centre, friends, 45, kTagFriends);
  engine::Sprite* friendsBack =
      b.Picture("hud_icon_friends_count.png", centre, {friends.x + 40 * u, friends.y - 64 * u}, 46);
  friendsCountLabel = b.Text("+0", labelAnchor, At(friendsBack), 0.6f, 47);
  const engine::Vec2 stock(W - 100 * u, friends.y);
  stockMarketButton = b.Picture("hud_icon_stockmarket.png", centre, stock, 45, kTagStockMarkets);
  engine::Sprite* stockBack =
      b.Picture("hud_icon_stockmarket_change.png", centre, {stock.x, stock.y - 64 * u}, 46);
  stockMarketLabel = b.Text("+0", labelAnchor, At(stockBack), 0.6f, 47);

  capacityFullButton =
      b.Picture("hud_icon_capacity_full.png", centre, {W / 2 - 110 * u, 0}, 45, kTagFullStacks);
  rebuildButton = b.Picture("hud_icon_rebuild.png", centre, {W / 2 + 110 * u, 0}, 45, kTagRebuilds);
  const float alertY = H - (dY + 220 * u) - HalfHeight(capacityFullButton);
  if (capacityFullButton) capacityFullButton->setPositionY(alertY);
  if (rebuildButton) rebuildButton->setPositionY(alertY);
  auto countUnder = [&](engine::Sprite* button, float x, engine::Sprite*& back, engine::Label*& label) {
    back = b.Picture("hud_icon_rebuild_count.png", centre, {x, alertY - HalfHeight(button)}, 45);
    label =
        b.Text("0", labelAnchor, back ? At(back) : engine::Vec2(x, alertY - HalfHeight(button)), 0.7f, 46);
    Hide(button);
    Hide(back);
    Hide(label);
  };
  countUnder(capacityFullButton, W / 2 - 110 * u, capacityFullCountBack, capacityFullCountLabel);
  countUnder(rebuildButton, W / 2 + 110 * u, rebuildCountBack, rebuildCountLabel);
}

void MainLayer::ShowHud() {
  setAllowVideoAdsToShow(true);
  UpdateAvailablePlatformPages();
  SetSwipeCurrentPage(1, true);
  UpdateTapOilProgress();
  UpdateTapOilLevel();
  ShowTapOilHandForNewCompany();
  characterVoiceLastTime = Now();
  characterVoiceInterval =
      3 + 2 * static_cast<float>(static_cast<double>(engine::randomNumber()) / 2147483648.0);
  robotVoiceLastTime = Now();
  robotVoiceInterval = 6 + 4 * static_cast<float>(static_cast<double>(engine::randomNumber()) / 2147483648.0);
  if (auto* stock = dynamic_cast<engine::Label*>(stockMarketLabel)) {
    StockMarket* market = GetMyStockMarket();
    PlatformPart* lab = GetPlatformLayer(PlatformKind::ScienceLab);
    if (market && market->IsActive()) {
      stock->setString("0");
    } else if (lab && lab->GetPlatformLevel() >= 1) {
      MarkStockMarketLabelNew();
    } else {
      stock->setString("--");
    }
  }
  if (friendsCountLabel) {
    char text[24];
    std::snprintf(text, sizeof text, "+%i", static_cast<int>(invitedFriends.size()));
    friendsCountLabel->setString(text);
  }
  Hide(workplaceBadge);
  Hide(workplaceBadgeLabel);
  StockMarket* market = GetMyStockMarket();
  if (StockMarketsScreenPart* screen = GetStockMarketsScreen())
    screen->ShowFriendsStockMarkets(market && market->IsActive());
  if (GameManager* gm = GameManager::Instance()) gm->PlayMusic();
  LocalPushNotificationManager::Instance()->CancelNotification("ComeBackLocalPushNotification");
}

void MainLayer::UpdateAvailablePlatformPages() {
  int n = 0;
  for (PlatformPart* platform : platforms_)
    if (platform && platform->GetPlatformState() != Locked) ++n;
  PlatformPart* derrick = GetPlatformLayer(PlatformKind::OilDerrick);
  // The next locked platform shows as a page with its lock once the first one stands.
  if (n < kPlatformKindCount && derrick && derrick->GetPlatformLevel() > 0) ++n;
  // Without any platform the first page still shows (a new company taps there).
  SetSwipePages(n > 0 ? n : 1);
  UpdatePagesLabel();
}

void MainLayer::UpdatePagesLabel() {
  if (!pagesLabel) return;
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", GetCurrentPage(), GetPageCount());
  pagesLabel->setString(text);
}

void MainLayer::OnPageChanged(bool jumped) {
  MenuLayer::OnPageChanged(jumped);
  UpdatePagesLabel();
  // One jackhammer loop while the page shows a construction, kept across construction pages.
  PlatformPart* current = GetPlatformLayer(GetCurrentPage() - 1);
  const bool building = current && current->GetPlatformState() == UnderConstruction;
  GameManagerBase* gm = sharedGameManager();
  if (building && jackhammerSoundId_ == -1) {
    jackhammerSoundId_ = gm->PlayAudio("jackhammer", true, 1.0f, false);
  } else if (!building && jackhammerSoundId_ != -1) {
    gm->StopAudio(jackhammerSoundId_);
    jackhammerSoundId_ = -1;
  }
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformLevel(kind) >= 1)
      if (PlatformEvents* platform = GetPlatformEvents(kind)) platform->OnMainLayerPageChanged();
  // The player arrived at the platform the ready-to-build popup advertised.
  if (IsSwipeInfoVisible() && GetCurrentPage() == swipeInfoTargetKind + 1) {
    swipeInfoSuppressed = true;
    HideSwipeInfo();
  }
}

void MainLayer::OnPageScrollEnded() {
  if (IsPageChanged() && !OverlayShown()) sharedGameManager()->PlayAudio("page_swiped", false, 1.0f, false);
  MenuLayer::OnPageScrollEnded();
}

std::string MainLayer::GetManagerSpriteName(int kind, int manager) {
  char text[64];
  std::snprintf(text, sizeof text, "%02i_manager%02i", kind + 1, manager + 1);
  return text;
}
