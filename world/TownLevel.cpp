#include "world/TownLevel.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "world/BuildingNameLabel.h"
#include "world/TownLayer.h"

namespace {

struct LevelRow {
  const char* names[TownLevel::kMaxBuildings];
  int bonus[TownLevel::kMaxBuildings];  // happiness percent of the finished building
  float x[TownLevel::kMaxBuildings];    // position in units
};

// clang-format off
constexpr LevelRow kLevels[TownLevel::kLevelCount] = {
    {{"SMALL HOUSE", "MEDIUM HOUSE", "FAMILY HOUSE"}, {2, 2, 3}, {194, 658, 1210}},
    {{"CHURCH", "MARKET", "TOWN HALL"}, {3, 2, 3}, {232, 596, 1120}},
    {{"SCHOOL", "STREET DECORATION", "APARTMENT BUILDING"}, {3, 1, 3}, {354, 848, 1276}},
    {{"MONSTER MANSION", "PHONE BOOTH", "FIRE STATION"}, {3, 1, 3}, {324, 756, 1218}},
    {{"HOSPITAL", "HOT DOG STAND", "POLICE STATION"}, {3, 1, 3}, {306, 720, 1174}},
    {{"COFFEEHOUSE", "TOWN HOUSE", "BORDEL"}, {2, 2, 3}, {356, 996, 1370}},
    {{"ZOMBIES INC", "STREET BENCH", "LUXURY APARTMENTS"}, {3, 2, 3}, {356, 778, 1194}},
    {{"CHINESE MARKET", "24H PIZZA", "MUSIC SHOP"}, {3, 2, 3}, {270, 808, 1308}},
    {{"ORGANIC FOODS", "CLOTHING STORE", "ALIEN BASE"}, {3, 2, 3}, {252, 710, 1226}},
    {{"BANK", "RESTAURANT", nullptr}, {3, 3, 0}, {348, 1126, 0}},
    {{"BARBER SHOP", "MEAT MARKET", "CANDY SHOP"}, {2, 3, 2}, {256, 788, 1300}},
    {{"RENEWABLE ENERGY", "FLOWERS", "PICNIC PLACE"}, {3, 1, 2}, {330, 888, 1320}},
    {{"ROBOT FACTORY", "STREET DECORATION", "PUB"}, {3, 1, 3}, {420, 946, 1268}},
    {{"BAKERY", "BOOK SHOP", "HOTEL"}, {2, 2, 3}, {224, 664, 1200}},
};
// clang-format on

// The four buildings that each bring a late platform kind, with what they report.
struct SpecialBuilding {
  int level, index, task;
  const char* achievement;
  void (MainLayer::*unlock)();
  bool (TownLayer::*unlocked)() const;
  const char* popupText;
};
// clang-format off
constexpr SpecialBuilding kSpecialBuildings[] = {
    {4, 0, 197, "MonstersOnBoard", &MainLayer::OnMonstersUnlocked, &TownLayer::IsMonstersUnlocked, "MONSTERS!"},
    {7, 0, 198, "ZombiesOnBoard", &MainLayer::OnZombiesUnlocked, &TownLayer::IsZombiesUnlocked, "ZOMBIES!"},
    {9, 2, 199, "AliensOnBoard", &MainLayer::OnAliensUnlocked, &TownLayer::IsAliensUnlocked, "ALIENS!"},
    {13, 0, 200, "RobotOnBoard", &MainLayer::OnRobotUnlocked, &TownLayer::IsRobotUnlocked, "A ROBOT!"},
};
// clang-format on

// Popup layout, in units of the level's own coordinates.
constexpr float kBuyPopupY = 386;
constexpr float kProgressPopupY = 400;
constexpr float kWatchAdPopupY = 272;
constexpr float kWatchAdPopupDX = 160;
constexpr float kVideoIconDX = 202;
constexpr float kPopupMargin = 10;
constexpr float kBuyNameWidth = 354;
constexpr float kIconY = 272;
constexpr float kNameLabelY = 250;
constexpr float kWorkerY = 120;
constexpr float kBonusPopupY = 400;
constexpr float kBonusLabelDY = 210;
constexpr int kIconZ = 34;
constexpr int kWorkerZ = 34;
constexpr int kSparklesZ = 35;
constexpr float kWorkerGrow = 0.5f;
constexpr float kWorkerFrameDelay = 0.07f;
constexpr const char* kWorkerPicture = "jackhammer_dude_1.pvr";
constexpr int kPopupZ = 34;
constexpr int kBuildPopupZ = 42;
constexpr float kEntrance = 0.4f;
constexpr const char* kFont = "font_small.fnt";
constexpr engine::Color3B kPriceColour{194, 240, 142};
constexpr engine::Color3B kYellow{252, 255, 0};
constexpr engine::Color3B kGrey{137, 137, 137};

float U() { return sharedGameManager()->GetScaleUnitFactor(); }

// A sprite made once as a child of the level; null when its picture is missing.
engine::Sprite* MakeSprite(engine::Node* level, const char* picture, engine::Vec2 anchor, int z,
                           int tag = -1) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(anchor);
  if (tag != -1) sprite->setTag(tag);
  level->addChild(sprite, z);
  return sprite;
}

engine::Label* MakeLabel(engine::Node* level, const char* text, float scale, engine::Color3B colour, int z,
                         engine::Vec2 anchor = {0.5f, 0.6f}) {
  engine::Label* label = engine::Label::create(kFont, text, engine::Label::Alignment::Center);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setScale(scale);
  label->setColor(colour);
  level->addChild(label, z);
  return label;
}

// Sprites grow in with a bounce, labels fade in.
void Enter(engine::Sprite* sprite, engine::Vec2 position) {
  if (!sprite) return;
  sprite->setVisible(true);
  sprite->setPosition(position);
  sprite->stopAllActions();
  sprite->setScale(0);
  sprite->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kEntrance, 1)));
}
void Enter(engine::Label* label, engine::Vec2 position) {
  if (!label) return;
  label->setVisible(true);
  label->setPosition(position);
  label->stopAllActions();
  label->setOpacity(0);
  label->runAction(engine::FadeIn::create(kEntrance));
}
void Hide(engine::Node* node) {
  if (node) node->setVisible(false);
}

// Each level owns the task "Complete town level N." with this id.
constexpr int kFirstLevelTask = 72;

const LevelRow* Row(int level) {
  return level >= 1 && level <= TownLevel::kLevelCount ? &kLevels[level - 1] : nullptr;
}

}  // namespace

TownLevel::~TownLevel() {
  engine::TextureCache::shared().cancelAsyncFor(this);
  if (workerAnimation_) workerAnimation_->release();
  // The pooled labels are this level's own.
  for (auto* n = liveLabels_.head; n; n = n->next) n->value->release();
  for (auto* n = freeLabels_.head; n; n = n->next) n->value->release();
}

bool TownLevel::init() {
  if (!Node::init()) return false;
  worker_ = engine::Sprite::create(kWorkerPicture);
  if (!worker_) return false;
  worker_->setAnchorPoint({0.5f, 0});
  worker_->setPosition({0, kWorkerY * U()});
  worker_->setVisible(false);
  addChild(worker_, kWorkerZ);
  engine::Animation* frames = engine::AnimationCache::shared().getAnimation("jackhammer_dude");
  if (!frames)
    frames = engine::Animation::createWithFiles({"jackhammer_dude_1.pvr", "jackhammer_dude_2.pvr"},
                                                kWorkerFrameDelay);
  workerAnimation_ = frames ? engine::RepeatForever::create(engine::Animate::create(frames)) : nullptr;
  if (workerAnimation_) workerAnimation_->retain();
  return true;
}

void TownLevel::CreateBuildingIcons() {
  for (int i = 0; i < GetBuildingsCount(); ++i) {
    icons_[i] = engine::Sprite::create();
    if (!icons_[i]) continue;
    icons_[i]->setPosition({GetBuildingPositionX(i), kIconY * U()});
    addChild(icons_[i], kIconZ);
  }
}

engine::Sprite* TownLevel::GetBuildingIcon(int index) const {
  return index >= 0 && index < kMaxBuildings ? icons_[index] : nullptr;
}

int TownLevel::GetBuildingHappinessBonus(int index) const {
  const LevelRow* row = Row(level_);
  return row && index >= 0 && index < GetBuildingsCount() ? row->bonus[index] : 0;
}

int TownLevel::GetBuildingPrice(int index) const {
  return GetBuildingHappinessBonus(index) * (level_ + kPriceLevelOffset);
}

float TownLevel::GetBuildingBuildTime(int index) const {
  return static_cast<float>(GetBuildingPrice(index)) * kBuildSecondsPerCash;
}

const char* TownLevel::GetBuildingName(int index) const {
  const LevelRow* row = Row(level_);
  return row && index >= 0 && index < GetBuildingsCount() ? row->names[index] : "BUILDING NAME";
}

float TownLevel::GetBuildingPositionX(int index) const {
  const LevelRow* row = Row(level_);
  if (!row || index < 0 || index >= GetBuildingsCount()) return 0;
  return row->x[index] * sharedGameManager()->GetScaleUnitFactor();
}

int TownLevel::GetBuildingState(int index) const {
  return index >= 0 && index < GetBuildingsCount() ? static_cast<int>(states_[index]) : -1;
}

void TownLevel::SetBuildingState(int index, int state) {
  if (index < 0 || index >= GetBuildingsCount()) return;
  const bool known = state >= int(TownBuildingState::Locked) && state <= int(TownBuildingState::Done);
  states_[index] = known ? static_cast<TownBuildingState>(state) : TownBuildingState::Locked;
}

int TownLevel::FirstInState(TownBuildingState state) const {
  for (int i = 0; i < GetBuildingsCount(); ++i)
    if (states_[i] == state) return i;
  return -1;
}

int TownLevel::GetBuildingDoneCount() const {
  int done = 0;
  for (int i = 0; i < GetBuildingsCount(); ++i) done += states_[i] == TownBuildingState::Done ? 1 : 0;
  return done;
}

int TownLevel::GetHappinessContribution() const {
  int sum = 0;
  for (int i = 0; i < GetBuildingsCount(); ++i)
    if (states_[i] == TownBuildingState::Done) sum += GetBuildingHappinessBonus(i);
  return sum;
}

float TownLevel::GetBuildWatchAdTimeReduction() const {
  const int index = GetBuildInProgressBuildingIndex();
  return index < 0 ? 0 : GetBuildingBuildTime(index) / kWatchAdReductionDivisor;
}

int TownLevel::GetFinishBuildPrice() const {
  const MainLayer* main = GameManager::GetMainLayer();
  if (!main) return 0;
  const double left =
      main->getTownBuildingBuildDoneTime() - sharedGameManager()->GetTimeIntervalSinceOSRefDate();
  // A construction already due (or a clock set forward) costs nothing, never a refund.
  if (!(left > 0)) return 0;
  return static_cast<int>(std::ceil(static_cast<float>(left / 60) / kFinishMinutesPerCash));
}

void TownLevel::ShowBuyPopup() {
  const int index = GetReadyToBuildBuildingIndex();
  if (index < 0) return;
  if (!buyPopup_) {
    buyPopup_ = MakeSprite(this, "town_popup_buy.png", {0.5f, 0}, kPopupZ, kTagBuy);
    buyName_ = MakeLabel(this, "", 0.6f, {255, 255, 255}, kPopupZ + 1);
    // Long names wrap inside the popup.
    if (buyName_) buyName_->setMaxLineWidth(kBuyNameWidth * U() / 0.6f);
    buyCashIcon_ = MakeSprite(this, "icon_cash.pvr", {1, 0.5f}, kPopupZ + 1);
    buyPrice_ = MakeLabel(this, "0", 1, kPriceColour, kPopupZ + 1, {0, 0.6f});
    buyHappiness_ = MakeLabel(this, "+0% happiness", 0.6f, kYellow, kPopupZ + 1);
    if (!buyPopup_ || !buyName_ || !buyCashIcon_ || !buyPrice_ || !buyHappiness_) return;
  }
  // The popup stays inside the window.
  const float half = buyPopup_->getContentSize().width / 2;
  const float width = engine::Director::shared().getWinSize().width;
  float x = GetBuildingPositionX(index);
  if (x + half > width)
    x = width - (half + kPopupMargin * U());
  else if (x - half < 0)
    x = half + kPopupMargin * U();
  const float y = kBuyPopupY * U();
  Enter(buyPopup_, {x, y});
  buyName_->setString(GetBuildingName(index));
  Enter(buyName_, {x, y + 300 * U()});
  char text[32];
  std::snprintf(text, sizeof text, "%i ", GetBuildingPrice(index));
  buyPrice_->setString(text);
  std::snprintf(text, sizeof text, "+%i%% happiness", GetBuildingHappinessBonus(index));
  buyHappiness_->setString(text);
  // Price and cash icon centred as a pair on the popup.
  const float h =
      (buyPrice_->getContentSize().width * buyPrice_->getScaleX() + buyCashIcon_->getContentSize().width) / 2;
  Enter(buyPrice_, {x - h, y + 190 * U()});
  Enter(buyCashIcon_, {x + h, y + 190 * U()});
  Enter(buyHappiness_, {x, y + 94 * U()});
}

void TownLevel::HideBuyPopup() {
  for (engine::Node* node : {static_cast<engine::Node*>(buyPopup_), static_cast<engine::Node*>(buyName_),
                             static_cast<engine::Node*>(buyCashIcon_), static_cast<engine::Node*>(buyPrice_),
                             static_cast<engine::Node*>(buyHappiness_)})
    Hide(node);
}

void TownLevel::ShowBuildProgressPopup() {
  const int index = GetBuildInProgressBuildingIndex();
  if (index < 0) return;
  if (!progressPopup_) {
    progressPopup_ = MakeSprite(this, "town_popup_inprogress.png", {0.5f, 0}, kBuildPopupZ);
    progressTitle_ = MakeLabel(this, "Building...", 0.6f, {255, 255, 255}, kBuildPopupZ + 1);
    progressTime_ = MakeLabel(this, "50h 39m 46s", 0.55f, kYellow, kBuildPopupZ + 1);
    if (!progressPopup_ || !progressTitle_ || !progressTime_) return;
  } else {
    progressTime_->setString("");
  }
  const float x = GetBuildingPositionX(index), y = kProgressPopupY * U();
  Enter(progressPopup_, {x, y});
  Enter(progressTitle_, {x, y + 150 * U()});
  Enter(progressTime_, {x, y + 90 * U()});
}

void TownLevel::HideBuildProgressPopup() {
  Hide(progressPopup_);
  Hide(progressTitle_);
  Hide(progressTime_);
}

void TownLevel::ShowWatchAdPopup() {
  const int index = GetBuildInProgressBuildingIndex();
  if (index < 0) return;
  const bool first = index == 0;
  if (!watchAdPopup_) {
    watchAdPopup_ = MakeSprite(this, "town_popup_watchad.png", {1, 0.5f}, kBuildPopupZ, kTagWatchAd);
    videoIcon_ = MakeSprite(this, "icon_btn_videoads.png", {0.5f, 0.5f}, kBuildPopupZ + 1);
    watchAdText_ = MakeLabel(this, "", 0.55f, kYellow, kBuildPopupZ + 1);
    if (!watchAdPopup_ || !videoIcon_ || !watchAdText_) return;
  }
  // Building 1 has its popup mirrored to the right.
  watchAdPopup_->setAnchorPoint({first ? 0.0f : 1.0f, 0.5f});
  watchAdPopup_->setFlippedX(first);
  const float x = GetBuildingPositionX(index) + (first ? kWatchAdPopupDX : -kWatchAdPopupDX) * U();
  const float y = kWatchAdPopupY * U();
  Enter(watchAdPopup_, {x, y});
  const float iconX = x + (first ? kVideoIconDX : -kVideoIconDX) * U();
  Enter(videoIcon_, {iconX, y + 40 * U()});
  Enter(watchAdText_, {iconX, y - 80 * U()});
  videoPulseDirection_ = -1;
}

void TownLevel::HideWatchAdPopup() {
  Hide(watchAdPopup_);
  Hide(videoIcon_);
  Hide(watchAdText_);
}

void TownLevel::ShowBuildFinishPopup() {
  if (!IsBuildInProgress() || !videoIcon_) return;
  if (!finishButton_) {
    finishButton_ = MakeSprite(this, "hud_icon_build_finish.pvr", {0.5f, 0.5f}, kBuildPopupZ, kTagFinish);
    finishPrice_ = MakeLabel(this, "", 0.8f, kPriceColour, kBuildPopupZ + 1);
    finishCashIcon_ = MakeSprite(this, "hud_icon_build_finish_cash.pvr", {0.5f, 0.5f}, kBuildPopupZ + 1);
    if (!finishButton_ || !finishPrice_ || !finishCashIcon_) return;
  }
  const engine::Vec2 at{videoIcon_->getPosition().x, videoIcon_->getPosition().y + 250 * U()};
  Enter(finishButton_, at);
  Enter(finishPrice_, {at.x, at.y - 32 * U()});
  Enter(finishCashIcon_, {at.x + 44 * U(), at.y - 106 * U()});
}

void TownLevel::HideBuildFinishPopup() {
  Hide(finishButton_);
  Hide(finishPrice_);
  Hide(finishCashIcon_);
}

void TownLevel::ShowBonusPlatformPopup(int buildingIndex, int kind) {
  if (kind < 0 || kind >= int(std::size(kSpecialBuildings))) return;
  if (!bonusPopup_) {
    bonusPopup_ = MakeSprite(this, "town_popup_bonus_platform.png", {0.5f, 0}, kPopupZ);
    // A level holds at most one special building, so the text is set once.
    bonusLabel_ = MakeLabel(this, kSpecialBuildings[kind].popupText, 0.6f, {255, 255, 255}, kPopupZ + 1);
    if (!bonusPopup_ || !bonusLabel_) return;
  }
  const engine::Vec2 at{GetBuildingPositionX(buildingIndex), kBonusPopupY * U()};
  Enter(bonusPopup_, at);
  Enter(bonusLabel_, {at.x, at.y + kBonusLabelDY * U()});
}

void TownLevel::HideBonusPlatformPopup() {
  Hide(bonusPopup_);
  Hide(bonusLabel_);
}

void TownLevel::HideBonusPopupFor(int index) {
  const TownLayer* town = Town();
  for (const SpecialBuilding& special : kSpecialBuildings)
    if (special.level == level_ && special.index == index && !(town && (town->*special.unlocked)()))
      HideBonusPlatformPopup();
}

void TownLevel::ShowJackhammerDude() {
  const int index = GetBuildInProgressBuildingIndex();
  if (!worker_ || index < 0) return;
  worker_->setVisible(true);
  worker_->setPositionX(GetBuildingPositionX(index));
  worker_->setTexture(kWorkerPicture);
  worker_->stopAllActions();
  worker_->setScale(0);
  worker_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kWorkerGrow, 1)));
}

void TownLevel::StopSparkles() {
  if (!sparkles_) return;
  sparkles_->stopSystem();
  sparkles_->removeFromParent();
  sparkles_ = nullptr;
}

void TownLevel::OnLayerShow() {
  const TownLayer* town = Town();
  for (int i = 0; i < GetBuildingsCount(); ++i) {
    switch (states_[i]) {
      case TownBuildingState::Locked:
        if (icons_[i]) {
          icons_[i]->setTexture("town_icon_locked.png");
          icons_[i]->setVisible(true);
        }
        for (int kind = 0; kind < int(std::size(kSpecialBuildings)); ++kind) {
          const SpecialBuilding& special = kSpecialBuildings[kind];
          if (town && !(town->*special.unlocked)() && special.level == level_ && special.index == i)
            ShowBonusPlatformPopup(i, kind);
        }
        break;
      case TownBuildingState::ReadyToBuild:
        if (icons_[i]) {
          icons_[i]->setTexture("town_icon_next.png");
          icons_[i]->setVisible(true);
        }
        ShowBuyPopup();
        break;
      case TownBuildingState::BuildInProgress:
        if (icons_[i]) icons_[i]->setVisible(false);
        ShowBuildProgressPopup();
        ShowWatchAdPopup();
        ShowBuildFinishPopup();
        ShowJackhammerDude();
        break;
      case TownBuildingState::Done:
        if (icons_[i]) icons_[i]->setVisible(false);
        break;
    }
  }
  scheduleUpdate();
}

void TownLevel::OnLayerHide() {
  unscheduleUpdate();
  HideBuyPopup();
  HideBuildProgressPopup();
  HideWatchAdPopup();
  HideBuildFinishPopup();
  UnloadSprites();
  onScreen_ = false;
  if (worker_) {
    worker_->stopAllActions();
    worker_->setVisible(false);
  }
  StopSparkles();
}

void TownLevel::update(float dt) {
  for (int slot = 0; slot < kMaxClouds; ++slot)
    if (clouds_[slot].sprite) UpdateCloud(slot, dt);
  const MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  const double done = main->getTownBuildingBuildDoneTime();
  const double now = sharedGameManager()->GetTimeIntervalSinceOSRefDate();
  if (!(done > 0) || !IsBuildInProgress() || now >= done) return;
  char text[64];
  if (progressTime_) {
    GameManagerBase::FormatTimeText(static_cast<int>((done - now) * 1000), text, sizeof text, false, false,
                                    false, false);
    progressTime_->setString(text);
  }
  // The worker starts hammering, with its sparkles, once he has grown in.
  if (worker_ && worker_->isVisible() && worker_->getNumberOfRunningActions() == 0 && workerAnimation_) {
    worker_->runAction(workerAnimation_);
    StopSparkles();
    sparkles_ = engine::ParticleEmitter::create("jackhammer_dude_sparkles.plist");
    if (sparkles_) {
      sparkles_->setPosition(worker_->getPosition());
      addChild(sparkles_, kSparklesZ);
    }
  }
  if (watchAdText_) {
    if (!GameManager::Instance()->CanShowVideoAd()) {
      watchAdText_->setColor(kGrey);
      watchAdText_->setString("fetching ads");
    } else {
      char time[48];
      GameManagerBase::FormatTimeText(static_cast<int>(GetBuildWatchAdTimeReduction() * 1000), time,
                                      sizeof time, false, false, false, false);
      std::snprintf(text, sizeof text, "-%s", time);
      watchAdText_->setColor(kYellow);
      watchAdText_->setString(text);
    }
  }
  if (videoIcon_ && videoIcon_->getNumberOfRunningActions() == 0) {
    float s = videoIcon_->getScaleX() + dt * videoPulseDirection_ * 0.25f;
    if (videoPulseDirection_ > 0 && s >= 1) {
      s = 1;
      videoPulseDirection_ = -1;
    } else if (videoPulseDirection_ < 0 && s <= 0.9f) {
      s = 0.9f;
      videoPulseDirection_ = 1;
    }
    videoIcon_->setScale(s);
  }
  if (finishPrice_) {
    std::snprintf(text, sizeof text, "%i", GetFinishBuildPrice());
    finishPrice_->setString(text);
  }
}

bool TownLevel::HandleTouch(engine::Touch* touch) {
  if (!touch) return false;
  for (const bool buttons : {true, false}) {
    std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
    for (auto& child : children) {
      const int tag = child->getTag();
      const bool isButton = tag == kTagBuy || tag == kTagFinish || tag == kTagWatchAd;
      const bool isBuilding = tag >= kTagBuilding1 && tag <= kTagBuilding3;
      if (!child->isVisible() || tag == -1 || (buttons ? !isButton : !isBuilding)) continue;
      if (!GameManagerBase::IsPointInNode(touch->location, child.get(), true, true)) continue;
      HandleTag(tag);
      return true;
    }
  }
  return false;
}

void TownLevel::HandleTag(int tag) {
  GameManagerBase* gm = sharedGameManager();
  if (tag == kTagBuy) {
    BuyReadyBuilding();
  } else if (tag == kTagFinish) {
    FinishBuildNow();
  } else if (tag == kTagWatchAd) {
    if (GameManager::Instance()->CanShowVideoAd()) {
      gm->PlayAudio("select_tap", false, 1.0f, false);
      if (TownLayer* town = Town()) town->OnVideoAdRequested();
      GameManager::Instance()->ShowVideoAd();
    } else {
      gm->PlayAudio("notenoughcash", false, 1.0f, false);
    }
  } else {
    const int index = tag - kTagBuilding1;
    CreateBuildingNameLabel({GetBuildingPositionX(index), kNameLabelY * U()}, GetBuildingName(index));
    gm->PlayAudio("select_tap", false, 1.0f, false);
  }
}

TownLayer* TownLevel::Town() const { return dynamic_cast<TownLayer*>(getParent()); }

void TownLevel::ShowNotEnoughCash() const {
  if (TownLayer* town = Town()) town->ShowNotEnoughCashDialog();
}

bool TownLevel::BuyReadyBuilding() {
  MainLayer* main = GameManager::GetMainLayer();
  const int index = GetReadyToBuildBuildingIndex();
  if (!main || index < 0) return false;
  const int price = GetBuildingPrice(index);
  if (price > main->Cash) {
    ShowNotEnoughCash();
    return false;
  }
  HideBuyPopup();
  main->SubCash(price);
  TownLayer* town = Town();
  if (town) town->UpdateCash(false);
  if (icons_[index]) icons_[index]->removeFromParent();
  icons_[index] = nullptr;
  states_[index] = TownBuildingState::BuildInProgress;
  ShowBuildProgressPopup();
  ShowWatchAdPopup();
  ShowBuildFinishPopup();
  ShowJackhammerDude();
  main->TownBuildStart(GetBuildingBuildTime(index));
  sharedGameManager()->PlayAudio("select_tap", false, 1.0f, false);
  return true;
}

bool TownLevel::FinishBuildNow() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || !IsBuildInProgress()) return false;
  sharedGameManager()->PlayAudio("select_tap", false, 1.0f, false);
  const int price = GetFinishBuildPrice();
  if (main->Cash < price) {
    ShowNotEnoughCash();
    return false;
  }
  main->SubCash(price);
  main->TownFinishBuildNow();
  if (TownLayer* town = Town()) town->UpdateCash(false);
  return true;
}

void TownLevel::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int i = 0; i < GetBuildingsCount(); ++i) {
    std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level_, i + 1);
    gm->UserStoreSetIntegerForKey(key, static_cast<int>(states_[i]), cloud);
  }
}

void TownLevel::LoadState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int i = 0; i < GetBuildingsCount(); ++i) {
    std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level_, i + 1);
    SetBuildingState(i, gm->UserStoreGetIntegerForKey(key, 0, cloud));
  }
  // The town always has its first building ready.
  if (level_ == 1 && states_[0] == TownBuildingState::Locked) states_[0] = TownBuildingState::ReadyToBuild;
}

void TownLevel::Reset() {
  for (TownBuildingState& state : states_) state = TownBuildingState::Locked;
  if (level_ == 1) states_[0] = TownBuildingState::ReadyToBuild;
}

bool TownLevel::OnBuildDone() {
  HideBuildProgressPopup();
  HideWatchAdPopup();
  HideBuildFinishPopup();
  if (worker_) {
    worker_->stopAllActions();
    worker_->setVisible(false);
  }
  StopSparkles();
  const int g = GetBuildInProgressBuildingIndex();
  MainLayer* main = GameManager::GetMainLayer();
  TownLayer* town = Town();
  if (g >= 0) {
    // On a shown town the finished building grows in at once; otherwise it loads with the level.
    if (town && town->isVisible() && !buildings_[g]) {
      char name[40];
      PictureName(name, sizeof name, g + 1);
      if (engine::Texture* texture = engine::TextureCache::shared().addImage(name)) {
        buildings_[g] = MakeBuildingSprite(texture, g);
        if (buildings_[g]) {
          buildings_[g]->setScale(0);
          buildings_[g]->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kWorkerGrow, 1)));
        }
      }
    }
    states_[g] = TownBuildingState::Done;
    if (main) main->UpdateTask(kFirstLevelTask + level_, g + 1);
    for (const SpecialBuilding& special : kSpecialBuildings) {
      if (special.level != level_ || special.index != g) continue;
      if (main) main->UpdateTask(special.task, 1);
      sharedGameManager()->UpdateAchievement(special.achievement, 1, 1, false);
      if (main) (main->*special.unlock)();
    }
    if (g + 1 < GetBuildingsCount()) {
      states_[g + 1] = TownBuildingState::ReadyToBuild;
      if (icons_[g + 1]) icons_[g + 1]->setTexture("town_icon_next.png");
      ShowBuyPopup();
      HideBonusPopupFor(g + 1);
    } else if (town) {
      town->OnUnlockNextLevelBuilding(this);
    }
  }
  if (main) main->UpdateTask(kFirstLevelTask + level_, GetBuildingDoneCount());
  return g >= 0;
}

void TownLevel::OnPreviousLevelDone() {
  states_[0] = TownBuildingState::ReadyToBuild;
  HideBonusPopupFor(0);
  const TownLayer* town = Town();
  if (town && town->isVisible()) {
    ShowBuyPopup();
    if (icons_[0]) icons_[0]->setTexture("town_icon_next.png");
  }
}
