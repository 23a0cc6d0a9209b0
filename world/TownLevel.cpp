/*
 * Runs one row of the town: its buildings' fixed data and states, the popups around them, the
 * worker and the taps. A building moves from locked to ready, to under construction, to done, and
 * the states array drives what is drawn. OnLayerShow builds the picture from the states, update
 * refreshes the running construction's texts, and HandleTouch turns a tap into a purchase, an
 * early finish, a video or a name label. The construction's end time lives in the main layer,
 * which the whole town shares, so the level reads it from there. OnBuildDone closes a construction
 * and readies the next building, through the town layer when that stands in the next level.
 */
#include "world/TownLevel.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <span>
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
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/ScreenMetrics.h"
#include "world/BuildingNameLabel.h"
#include "world/TownLayer.h"

namespace {

// One level's buildings from left to right. Level 10 has two, so its third slot is padded with
// null and zeros; the readers below check the index against GetBuildingsCount before they touch a
// slot.
struct LevelRow {
  const char* names[TownLevel::kMaxBuildings];
  // Also the base of the price, and through the price of the build time, so a change here shifts
  // all three.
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
  // The level counts from 1 and the index from 0: {9, 2} is ALIEN BASE, the third building of
  // level 9. The same building is asked for as IsBuildingDone(9, 3) in the town layer, so the two
  // must be changed together.
  int level, index, task;
  const char* achievement;
  // Called on the main layer once the building is done; the town's matching query below tells
  // whether that has already happened.
  void (MainLayer::*unlock)();
  bool (TownLayer::*unlocked)() const;
  const char* popupText;
  const char* newcomer;  // who the popup shows on its platform's deck
};
// clang-format off
constexpr SpecialBuilding kSpecialBuildings[] = {
    {4, 0, 197, "MonstersOnBoard", &MainLayer::OnMonstersUnlocked, &TownLayer::IsMonstersUnlocked, "MONSTERS!", "town_popup_bonus_monsters.png"},
    {7, 0, 198, "ZombiesOnBoard", &MainLayer::OnZombiesUnlocked, &TownLayer::IsZombiesUnlocked, "ZOMBIES!", "town_popup_bonus_zombies.png"},
    {9, 2, 199, "AliensOnBoard", &MainLayer::OnAliensUnlocked, &TownLayer::IsAliensUnlocked, "ALIENS!", "town_popup_bonus_aliens.png"},
    {13, 0, 200, "RobotOnBoard", &MainLayer::OnRobotUnlocked, &TownLayer::IsRobotUnlocked, "A ROBOT!", "town_popup_bonus_robot.png"},
};
// clang-format on

using layout::Picture;
using layout::Text;
using N = TownLevelNodes;

// Layout, in units of the level's own coordinates.
constexpr float kBuyPopupY = 386;
constexpr float kProgressPopupY = 400;
constexpr float kWatchAdPopupY = 272;
// Sideways distance from the building to the popup's near edge.
constexpr float kWatchAdPopupDX = 160;
// Measured from the video icon, not from the level's bottom: the icon stands at 272 + 40 = 312, so
// the finish button lands at 562.
constexpr float kFinishAboveIcon = 250;
constexpr float kPopupMargin = 10;
constexpr float kIconY = 272;
constexpr float kNameLabelY = 250;
constexpr float kWorkerY = 120;
constexpr float kBonusPopupY = 400;
// Where the newcomer stands on the bonus popup's deck, across and up its picture.
constexpr engine::Vec2 kNewcomerOnCard{0.53f, 0.34f};
constexpr int kIconZ = 34;
constexpr int kWorkerZ = 34;
constexpr int kSparklesZ = 35;
// Seconds the worker, and a finished building, take to grow in.
constexpr float kWorkerGrow = 0.5f;
// Used only when the animation cache does not hold the worker's frames yet.
constexpr float kWorkerFrameDelay = 0.07f;
constexpr const char* kWorkerPicture = "jackhammer_dude_1.pvr";
// Seconds of a popup's entrance, for sprites and labels alike.
constexpr float kEntrance = 0.4f;
constexpr engine::Color3B kPriceColour = style::kLightGreen;
constexpr engine::Color3B kYellow{252, 255, 0};
constexpr engine::Color3B kGrey{137, 137, 137};
constexpr engine::Vec2 kBottom{0.5f, 0};
// Text stands a little above its mark.
constexpr engine::Vec2 kRaised{0.5f, 0.6f};

// Every popup stands around one point: its own place, given when it shows.
enum PopupOrigin { kAtPopup };

// clang-format off
// The buy popup of the ready building.
constexpr layout::NodeRow<N> kBuyNodes[] = {
    Picture(&N::buyPopup, "town_popup_buy.png").At(kAtPopup).Anchor(kBottom).Tag(TownLevel::kTagBuy).Z(34),
    Text(&N::buyName, "", 0.6f).At(kAtPopup, 0, 300).Anchor(kRaised).Wrap(354).Z(35),
    Picture(&N::buyCashIcon, "icon_cash.pvr").At(kAtPopup, 0, 190).Anchor({1, 0.5f}).Z(35),
    Text(&N::buyPrice, "0", 1).At(kAtPopup, 0, 190).Anchor({0, 0.6f}).Colour(kPriceColour).Z(35),
    Text(&N::buyHappiness, "+0% happiness", 0.6f).At(kAtPopup, 0, 94).Anchor(kRaised).Colour(kYellow).Z(35),
};
// The construction's time left.
constexpr layout::NodeRow<N> kProgressNodes[] = {
    Picture(&N::progressPopup, "town_popup_inprogress.png").At(kAtPopup).Anchor(kBottom).Z(42),
    Text(&N::progressTitle, "Building...", 0.6f).At(kAtPopup, 0, 150).Anchor(kRaised).Z(43),
    Text(&N::progressTime, "50h 39m 46s", 0.55f).At(kAtPopup, 0, 90).Anchor(kRaised).Colour(kYellow).Z(43),
};
// The video shortcut, left of its building (building 1's is mirrored to the right).
constexpr layout::NodeRow<N> kWatchAdNodes[] = {
    Picture(&N::watchAdPopup, "town_popup_watchad.png").At(kAtPopup).Anchor({1, 0.5f}).Tag(TownLevel::kTagWatchAd).Z(42),
    Picture(&N::videoIcon, "icon_btn_videoads.png").At(kAtPopup, -202, 40).Z(43),
    Text(&N::watchAdText, "", 0.55f).At(kAtPopup, -202, -80).Anchor(kRaised).Colour(kYellow).Z(43),
};
// Finish now for cash, above the video icon.
constexpr layout::NodeRow<N> kFinishNodes[] = {
    Picture(&N::finishButton, "hud_icon_build_finish.pvr").At(kAtPopup).Tag(TownLevel::kTagFinish).Z(42),
    Text(&N::finishPrice, "", 0.8f).At(kAtPopup, 0, -32).Anchor(kRaised).Colour(kPriceColour).Z(43),
    Picture(&N::finishCashIcon, "hud_icon_build_finish_cash.pvr").At(kAtPopup, 44, -106).Z(43),
};
// The late platform kind a special building brings.
constexpr layout::NodeRow<N> kBonusNodes[] = {
    Picture(&N::bonusPopup, "town_popup_bonus_platform.png").At(kAtPopup).Anchor(kBottom).Z(34),
    Text(&N::bonusLabel, "", 0.6f).At(kAtPopup, 0, 210).Anchor(kRaised).Z(35),
};
// clang-format on

constexpr auto& U = screen::Unit;

// A row names either a label member or a sprite member of the nodes struct; the cast gives both
// branches one pointer type. The result is null until the popup has been made.
engine::Node* NodeOf(const N& nodes, const layout::NodeRow<N>& row) {
  return row.label ? static_cast<engine::Node*>(nodes.*row.label) : nodes.*row.sprite;
}

// Makes a popup's nodes on its first showing; false when a node could not be made.
template <size_t Count>
bool MakePopup(TownLevel* level, N& nodes, const layout::NodeRow<N> (&rows)[Count]) {
  // The first row stands for the whole popup: once its node exists nothing is built again, so this
  // can be called before every showing.
  if (!NodeOf(nodes, rows[0])) {
    // Built around zero, because ShowPopup gives every node its real place on each showing.
    const engine::Vec2 origin;
    const layout::Frame frame{std::span<const engine::Vec2>(&origin, 1), U()};
    layout::BuildNodes(nodes, rows, frame, [level](engine::Node* node, int z) { level->addChild(node, z); });
  }
  // Callers use the nodes without null checks after a true result, so one missing node has to fail
  // the whole popup.
  for (const auto& row : rows)
    if (!NodeOf(nodes, row)) return false;
  return true;
}

// Shows a popup around `at` (the rows' x offsets on the other side when mirrored) and runs its
// entrance: sprites grow in with a bounce, labels fade in.
template <size_t Count>
bool ShowPopup(TownLevel* level, N& nodes, const layout::NodeRow<N> (&rows)[Count], engine::Vec2 at,
               bool mirrored = false) {
  // Nothing is moved or shown unless all nodes exist.
  if (!MakePopup(level, nodes, rows)) return false;
  const float u = U();
  for (const auto& row : rows) {
    engine::Node* node = NodeOf(nodes, row);
    const engine::Vec2 offset = row.place.offset;
    // Mirroring flips only the x offset: the video icon at -202 goes to +202 and keeps its height.
    // Positions are set on each showing since one set of nodes serves all the level's buildings.
    node->setPosition({at.x + (mirrored ? -offset.x : offset.x) * u, at.y + offset.y * u});
    node->setVisible(true);
    // An entrance still running from an earlier showing would otherwise go on changing the node
    // beside the new one.
    node->stopAllActions();
    // Labels fade rather than grow, as growing to 1 would overwrite their own text scale, which
    // ShowBuyPopup reads to measure the price.
    if (row.label) {
      node->setOpacity(0);
      node->runAction(engine::FadeIn::create(kEntrance));
    } else {
      node->setScale(0);
      node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kEntrance, 1)));
    }
  }
  return true;
}

template <size_t Count>
void HidePopup(const N& nodes, const layout::NodeRow<N> (&rows)[Count]) {
  // The nodes are kept for the next showing. Null ones are skipped, so a popup that was never made
  // can be hidden too.
  for (const auto& row : rows)
    if (engine::Node* node = NodeOf(nodes, row)) node->setVisible(false);
}

// Each level owns the task "Complete town level N." with this id.
constexpr int kFirstLevelTask = 72;

// Turns a level number from 1 to 14 into its table row; null for any other number, which the
// getters answer with a zero or a placeholder name.
const LevelRow* Row(int level) {
  return level >= 1 && level <= TownLevel::kLevelCount ? &kLevels[level - 1] : nullptr;
}

}  // namespace

TownLevel::~TownLevel() {
  // A texture load still pending for this level must not report back to a destroyed object.
  engine::TextureCache::shared().cancelAsyncFor(this);
  if (workerAnimation_) workerAnimation_->release();
  // The pooled labels are this level's own.
  for (auto* n = liveLabels_.head; n; n = n->next) n->value->release();
  for (auto* n = freeLabels_.head; n; n = n->next) n->value->release();
}

// Makes only what does not depend on the level number, since the town layer calls Setup with the
// number after creation.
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
  // The worker runs this one action again for each construction, and stopAllActions drops the
  // worker's hold on it; the level's own reference keeps it alive in between.
  if (workerAnimation_) workerAnimation_->retain();
  return true;
}

// Needs the level number, which decides the count and the x positions. The sprites start without a
// picture; OnLayerShow picks the locked or the next icon. A sprite that fails stays null, and
// later uses check for that.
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
  // The price grows with both the bonus and the level: FAMILY HOUSE costs 3 times (1 + offset),
  // HOTEL, with the same bonus, 3 times (14 + offset). An invalid index has bonus 0 and so price
  // 0.
  return GetBuildingHappinessBonus(index) * (level_ + kPriceLevelOffset);
}

float TownLevel::GetBuildingBuildTime(int index) const {
  // Time follows price, so dearer buildings take proportionally longer. RepairLoadedTown also uses
  // this as the longest wait a loaded construction may have.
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

// Takes raw numbers from a save: a value outside the known states becomes Locked, and an index
// outside the level is ignored. It changes the state alone; popups and icons follow at the next
// OnLayerShow.
void TownLevel::SetBuildingState(int index, int state) {
  if (index < 0 || index >= GetBuildingsCount()) return;
  const bool known = state >= int(TownBuildingState::Locked) && state <= int(TownBuildingState::Done);
  states_[index] = known ? static_cast<TownBuildingState>(state) : TownBuildingState::Locked;
}

// Finds the leftmost building in a state, or -1. A valid town has at most one building ready or
// under construction, so for those two states the first match is the only one.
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

// Only finished buildings count: level 1 gives 2 + 2 + 3 = 7 percent when complete, and 4 while
// FAMILY HOUSE is still being built.
int TownLevel::GetHappinessContribution() const {
  int sum = 0;
  for (int i = 0; i < GetBuildingsCount(); ++i)
    if (states_[i] == TownBuildingState::Done) sum += GetBuildingHappinessBonus(i);
  return sum;
}

// Based on the full build time, not on the time left, so each video during one construction is
// worth the same. Zero when nothing is being built.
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
  // The seconds left become minutes, then cash, rounded up: even a moment left costs 1.
  return static_cast<int>(std::ceil(static_cast<float>(left / 60) / kFinishMinutesPerCash));
}

void TownLevel::ShowBuyPopup() {
  const int index = GetReadyToBuildBuildingIndex();
  // The popup is made before it is shown because its width is needed to place it.
  if (index < 0 || !MakePopup(this, nodes_, kBuyNodes)) return;
  // The popup stays inside the window.
  const float half = nodes_.buyPopup->getContentSize().width / 2;
  const float width = engine::Director::shared().getWinSize().width;
  // Say the popup is 400 wide, the window 1400 and the building at 1370, with one point to the
  // unit: 1370 + 200 passes the edge, so the popup moves to 1400 - 210 = 1190.
  float x = GetBuildingPositionX(index);
  if (x + half > width)
    x = width - (half + kPopupMargin * U());
  else if (x - half < 0)
    x = half + kPopupMargin * U();
  ShowPopup(this, nodes_, kBuyNodes, {x, kBuyPopupY * U()});
  nodes_.buyName->setString(GetBuildingName(index));
  char text[32];
  std::snprintf(text, sizeof text, "%i ", GetBuildingPrice(index));
  nodes_.buyPrice->setString(text);
  std::snprintf(text, sizeof text, "+%i%% happiness", GetBuildingHappinessBonus(index));
  nodes_.buyHappiness->setString(text);
  // Price and cash icon centred as a pair on the popup.
  engine::Label* price = nodes_.buyPrice;
  engine::Sprite* cash = nodes_.buyCashIcon;
  // With a price 60 wide and an icon 40 wide, h is 50: the price, anchored left, covers -50 to 10
  // and the icon, anchored right, 10 to 50. The icon's scale is left out because the entrance has
  // just set it to 0.
  const float h = (price->getContentSize().width * price->getScaleX() + cash->getContentSize().width) / 2;
  price->setPositionX(x - h);
  cash->setPositionX(x + h);
}

void TownLevel::HideBuyPopup() { HidePopup(nodes_, kBuyNodes); }

void TownLevel::ShowBuildProgressPopup() {
  const int index = GetBuildInProgressBuildingIndex();
  if (index < 0) return;
  // Has to be read before ShowPopup, which makes the label on the first showing.
  const bool reused = nodes_.progressTime != nullptr;
  if (!ShowPopup(this, nodes_, kProgressNodes, {GetBuildingPositionX(index), kProgressPopupY * U()})) return;
  // Clears the time of an earlier showing until update writes the current one.
  if (reused) nodes_.progressTime->setString("");
}

void TownLevel::HideBuildProgressPopup() { HidePopup(nodes_, kProgressNodes); }

void TownLevel::ShowWatchAdPopup() {
  const int index = GetBuildInProgressBuildingIndex();
  if (index < 0) return;
  // Building 1 has its popup mirrored to the right.
  const bool first = index == 0;
  // In level 1, SMALL HOUSE at 194 puts the popup at 354, reaching right; MEDIUM HOUSE at 658 puts
  // it at 498, reaching left.
  const float x = GetBuildingPositionX(index) + (first ? kWatchAdPopupDX : -kWatchAdPopupDX) * U();
  if (!ShowPopup(this, nodes_, kWatchAdNodes, {x, kWatchAdPopupY * U()}, first)) return;
  // The anchor is the edge facing the building, and the flip turns the picture to match. Both are
  // set on each showing, since the same popup may have served a building on the other side.
  nodes_.watchAdPopup->setAnchorPoint({first ? 0.0f : 1.0f, 0.5f});
  nodes_.watchAdPopup->setFlippedX(first);
  // The icon's entrance ends at full size, so the pulse in update begins by shrinking.
  videoPulseDirection_ = -1;
}

void TownLevel::HideWatchAdPopup() { HidePopup(nodes_, kWatchAdNodes); }

// Placed on the video icon, so it follows ShowWatchAdPopup.
void TownLevel::ShowBuildFinishPopup() {
  if (!IsBuildInProgress() || !nodes_.videoIcon) return;
  // The icon's position is final already, though its entrance may still be running, as that
  // changes only the scale.
  const engine::Vec2 icon = nodes_.videoIcon->getPosition();
  ShowPopup(this, nodes_, kFinishNodes, {icon.x, icon.y + kFinishAboveIcon * U()});
}

void TownLevel::HideBuildFinishPopup() { HidePopup(nodes_, kFinishNodes); }

// Announces the platform kind of a building that is still locked; the kind is an index into the
// special buildings table.
void TownLevel::ShowBonusPlatformPopup(int buildingIndex, int kind) {
  if (kind < 0 || kind >= int(std::size(kSpecialBuildings))) return;
  const bool first = nodes_.bonusLabel == nullptr;
  if (!ShowPopup(this, nodes_, kBonusNodes, {GetBuildingPositionX(buildingIndex), kBonusPopupY * U()}))
    return;
  // A level holds at most one special building, so the text and the newcomer are set once.
  if (!first) return;
  nodes_.bonusLabel->setString(kSpecialBuildings[kind].popupText);
  // A child of the popup, so it grows in and hides together with it.
  if (engine::Sprite* newcomer = engine::Sprite::create(kSpecialBuildings[kind].newcomer)) {
    const engine::Size card = nodes_.bonusPopup->getContentSize();
    newcomer->setAnchorPoint(kBottom);
    newcomer->setPosition({card.width * kNewcomerOnCard.x, card.height * kNewcomerOnCard.y});
    nodes_.bonusPopup->addChild(newcomer, 1);
  }
}

void TownLevel::HideBonusPlatformPopup() { HidePopup(nodes_, kBonusNodes); }

// Called when a building stops being locked. The buy popup comes up at the same x and nearly the
// same height (386 against 400), so the announcement has to give way to it.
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
  // A stopped animation may have left the second frame on the sprite.
  worker_->setTexture(kWorkerPicture);
  worker_->stopAllActions();
  worker_->setScale(0);
  // This action doubles as a signal: update starts the hammering when the worker has no action
  // left.
  worker_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kWorkerGrow, 1)));
}

void TownLevel::StopSparkles() {
  if (!sparkles_) return;
  sparkles_->stopSystem();
  sparkles_->removeFromParent();
  // The parent's reference is gone with the removal, so the pointer must not be kept.
  sparkles_ = nullptr;
}

// Brings icons and popups in line with the states, which may have changed by a load, a reset or a
// finished construction while the town was hidden.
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
        // Must come after the watch-ad popup, whose video icon it takes its position from.
        ShowBuildFinishPopup();
        ShowJackhammerDude();
        break;
      case TownBuildingState::Done:
        if (icons_[i]) icons_[i]->setVisible(false);
        break;
    }
  }
  // Clouds, countdown and pulse run only between showing and hiding.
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
  // Clouds drift on whether or not anything is being built, so they come before the early returns.
  for (int slot = 0; slot < kMaxClouds; ++slot)
    if (clouds_[slot].sprite) UpdateCloud(slot, dt);
  const MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  const double done = main->getTownBuildingBuildDoneTime();
  const double now = sharedGameManager()->GetTimeIntervalSinceOSRefDate();
  // Written as a negation so that a done time that is not a number also stops here. Once the time
  // is reached the texts stay as they are; OnBuildDone hides them.
  if (!(done > 0) || !IsBuildInProgress() || now >= done) return;
  char text[64];
  if (nodes_.progressTime) {
    GameManagerBase::FormatTimeText(static_cast<int>((done - now) * 1000), text, sizeof text, false, false,
                                    false, false);
    nodes_.progressTime->setString(text);
  }
  // The worker starts hammering, with its sparkles, once he has grown in.
  if (worker_ && worker_->isVisible() && worker_->getNumberOfRunningActions() == 0 && workerAnimation_) {
    // The running animation makes the action count nonzero, so this block is entered once per
    // construction.
    worker_->runAction(workerAnimation_);
    StopSparkles();
    sparkles_ = engine::ParticleEmitter::create("jackhammer_dude_sparkles.plist");
    if (sparkles_) {
      sparkles_->setPosition(worker_->getPosition());
      addChild(sparkles_, kSparklesZ);
    }
  }
  if (nodes_.watchAdText) {
    if (!GameManager::Instance()->CanShowVideoAd()) {
      nodes_.watchAdText->setColor(kGrey);
      nodes_.watchAdText->setString("fetching ads");
    } else {
      char time[48];
      GameManagerBase::FormatTimeText(static_cast<int>(GetBuildWatchAdTimeReduction() * 1000), time,
                                      sizeof time, false, false, false, false);
      std::snprintf(text, sizeof text, "-%s", time);
      nodes_.watchAdText->setColor(kYellow);
      nodes_.watchAdText->setString(text);
    }
  }
  // The pulse waits for the entrance to end, since both set the icon's scale.
  if (nodes_.videoIcon && nodes_.videoIcon->getNumberOfRunningActions() == 0) {
    // A quarter of the scale per second: from 1 down to 0.9 takes 0.4 seconds, and the way back as
    // long.
    float s = nodes_.videoIcon->getScaleX() + dt * videoPulseDirection_ * 0.25f;
    if (videoPulseDirection_ > 0 && s >= 1) {
      s = 1;
      videoPulseDirection_ = -1;
    } else if (videoPulseDirection_ < 0 && s <= 0.9f) {
      s = 0.9f;
      videoPulseDirection_ = 1;
    }
    nodes_.videoIcon->setScale(s);
  }
  if (nodes_.finishPrice) {
    std::snprintf(text, sizeof text, "%i", GetFinishBuildPrice());
    nodes_.finishPrice->setString(text);
  }
}

bool TownLevel::HandleTouch(engine::Touch* touch) {
  if (!touch) return false;
  // Two passes: buttons are tried before buildings, so a button lying over a building takes the
  // tap whatever the order of the children.
  for (const bool buttons : {true, false}) {
    // Works on a copy that holds references, because handling a tap may add children, such as a
    // name label, or remove them, such as a bought building's icon.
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
      // The town's video tracker must be started before the ad opens: the build time is cut only
      // when that tracker reports a watched video.
      if (TownLayer* town = Town()) town->OnVideoAdRequested();
      GameManager::Instance()->ShowVideoAd();
    } else {
      gm->PlayAudio("notenoughcash", false, 1.0f, false);
    }
  } else {
    // The building tags follow one another, so the distance from the first is the index from 0.
    const int index = tag - kTagBuilding1;
    CreateBuildingNameLabel({GetBuildingPositionX(index), kNameLabelY * U()}, GetBuildingName(index));
    gm->PlayAudio("select_tap", false, 1.0f, false);
  }
}

// Null while the level has no town layer as parent, which is still so during Setup in the town's
// init; callers check for it.
TownLayer* TownLevel::Town() const { return dynamic_cast<TownLayer*>(getParent()); }

void TownLevel::ShowNotEnoughCash() const {
  if (TownLayer* town = Town()) town->ShowNotEnoughCashDialog();
}

// Starts the ready building's construction if the cash covers its price; exactly enough is enough.
// Nothing has changed when it returns false.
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
  // Has to precede the popups and the worker below: they find their building by looking for the
  // one under construction.
  states_[index] = TownBuildingState::BuildInProgress;
  ShowBuildProgressPopup();
  ShowWatchAdPopup();
  ShowBuildFinishPopup();
  ShowJackhammerDude();
  // Hands over the duration; from then on the main layer keeps the done time that update and
  // GetFinishBuildPrice read.
  main->TownBuildStart(GetBuildingBuildTime(index));
  sharedGameManager()->PlayAudio("select_tap", false, 1.0f, false);
  return true;
}

bool TownLevel::FinishBuildNow() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || !IsBuildInProgress()) return false;
  sharedGameManager()->PlayAudio("select_tap", false, 1.0f, false);
  // The price falls as time passes, so it is worked out at the tap rather than taken from the
  // shown text.
  const int price = GetFinishBuildPrice();
  if (main->Cash < price) {
    ShowNotEnoughCash();
    return false;
  }
  main->SubCash(price);
  // The building's state is not touched here; the step to Done, with its tasks and unlocks,
  // belongs to OnBuildDone.
  main->TownFinishBuildNow();
  if (TownLayer* town = Town()) town->UpdateCash(false);
  return true;
}

void TownLevel::SaveState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int i = 0; i < GetBuildingsCount(); ++i) {
    // Level and building both count from 1, as in TownLevel9_Building3State for ALIEN BASE.
    // LoadState builds the same key, and a changed format would leave saved towns unread.
    std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level_, i + 1);
    gm->UserStoreSetIntegerForKey(key, static_cast<int>(states_[i]), cloud);
  }
}

void TownLevel::LoadState(bool cloud) {
  GameManagerBase* gm = sharedGameManager();
  char key[64];
  for (int i = 0; i < GetBuildingsCount(); ++i) {
    std::snprintf(key, sizeof key, "TownLevel%i_Building%iState", level_, i + 1);
    // Bad numbers become Locked one by one here; the order across levels is checked by the town
    // layer once all have loaded.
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
  // Looked up before the state changes to Done, after which this search would no longer find it.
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
          // Starts at nothing, like the worker did, and bounces up to full size.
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
      // The state is already Done, so the town's unlocked query answers true during this call.
      if (main) (main->*special.unlock)();
    }
    if (g + 1 < GetBuildingsCount()) {
      // Done buildings thus stay an unbroken run with one ready building behind it, the order
      // RepairLoadedTown restores.
      states_[g + 1] = TownBuildingState::ReadyToBuild;
      if (icons_[g + 1]) icons_[g + 1]->setTexture("town_icon_next.png");
      ShowBuyPopup();
      HideBonusPopupFor(g + 1);
    } else if (town) {
      // After BANK and RESTAURANT, for example, level 11 readies BARBER SHOP. Level 14 has no
      // successor, and the town layer then does nothing.
      town->OnUnlockNextLevelBuilding(this);
    }
  }
  if (main) main->UpdateTask(kFirstLevelTask + level_, GetBuildingDoneCount());
  return g >= 0;
}

// The state changes even on a hidden town; the buy popup and the icon are then left to the next
// OnLayerShow.
void TownLevel::OnPreviousLevelDone() {
  states_[0] = TownBuildingState::ReadyToBuild;
  HideBonusPopupFor(0);
  const TownLayer* town = Town();
  if (town && town->isVisible()) {
    ShowBuyPopup();
    if (icons_[0]) icons_[0]->setTexture("town_icon_next.png");
  }
}
