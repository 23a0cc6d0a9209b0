/*
 * Carries one platform from creation through building, production, saving and reset. init() makes
 * the least page, then Setup() gives the platform its kind, place and first state, and LoadState()
 * may replace that state with a stored one. SetState() decides which controls show, and update()
 * moves the drops each frame before it runs either production or construction. Taps come in
 * through MenuCallback(), which reads State to tell what the main button means. Balance,
 * multipliers and announcements go through Host().
 */
#include "platforms/PlatformLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/Saturating.h"
#include "game/SaveKeys.h"
#include "game/TaskTable.h"
#include "platforms/PlatformHost.h"

namespace {

// Answers as a game with no main layer would: nothing multiplies, nothing is shown.
class NullPlatformHost : public PlatformHost {
 public:
  double Now() override { return 0; }
  uint64_t GetPlatformTotalProductionMultiplier(int) override { return 0; }
  uint64_t GetPlatformTotalProductionSpeedMultiplier(int) override { return 0; }
  // Handing base back leaves the pass time at the kind's own ProduceOilTimeBase; a 0 here would
  // give Setup() and Reset() a pass of no length.
  double CalcPlatformTotalProductionSpeed(int, double base) override { return base; }
  int GetTotalProductionPercentIncrease() override { return 0; }
  bool IsInvestorActive(int) override { return false; }
  int GetManagersCount(int) override { return 0; }
  bool IsInDeltaState() override { return false; }
  const BigNumber& GetOil() override { return oil_; }
  void AddOil(const BigNumber&) override {}
  void SubOil(const BigNumber&) override {}
  int GetCash() override { return 0; }
  bool SubCash(int) override { return false; }
  void OnOilChanged(bool, int) override {}
  void ProduceOilInDeltaState(const BigNumber&) override {}
  void OnOilOnStackFullChanged() override {}
  void OnConstructionStart(PlatformLayer*) override {}
  void OnConstructionDone(PlatformLayer*) override {}
  void OnNeedRebuildChanged() override {}
  void OnCanBuildPlatform(PlatformLayer*) override {}
  void OnFirstConstruction(int) override {}
  void IncrementTask(int, int) override {}
  void UpdateTask(int, int) override {}
  int GetMilestonesReachedForPlatform(int) override { return 0; }
  void SetMilestonesReachedForPlatform(int, int) override {}
  int GetMilestoneRequiredNumOfItems(int) override { return -1; }
  void ShowMilestonePopup(int, int) override {}
  void UpdateAchievement(const char*, int, int) override {}
  bool IsOverlayMenuVisible() override { return false; }
  int GetCurrentPage() override { return 0; }
  void PlaySound(const char*) override {}
  bool CanShowVideoAd() override { return false; }
  void ShowVideoAd() override {}
  void VideoAdWatchedNow() override {}
  void SendAppEvent(const char*) override {}
  void OpenBank() override {}

 private:
  // GetOil() returns a reference, so the balance has to live in a member rather than in a
  // temporary.
  BigNumber oil_;
};

NullPlatformHost g_nullHost;
PlatformHost* g_defaultHost = nullptr;

// Comparisons with NaN are false, so the range checks in LoadState() would let a stored NaN
// through without this test.
bool IsFinite(double v) { return std::isfinite(v); }

}  // namespace

void PlatformLayer::SetDefaultHost(PlatformHost* host) { g_defaultHost = host; }
PlatformHost* PlatformLayer::GetDefaultHost() { return g_defaultHost; }

// The platform's own host wins, then the default host, then the null host, so callers get a usable
// reference and need no null check. The choice is made again at each call, so a host set later
// takes effect at once.
PlatformHost& PlatformLayer::Host() const {
  if (host_) return *host_;
  return g_defaultHost ? *g_defaultHost : g_nullHost;
}

PlatformLayer::~PlatformLayer() = default;

// The creation step; a kind sets its Name first.
bool PlatformLayer::init() {
  if (!MenuLayer::init()) return false;
  Rebuilding = false;
  State = ReadyToBuild;
  // MenuCallback() passes 0 or 1 as the purpose of a video, so -1 stands for neither.
  VideoAdPurpose = -1;
  OilStackCapacityDirty = true;
  Hundred.Set(100);
  LevelUpPriceIncRatePct = 10;
  NumOfItems = 0;
  OilStackCapacityLevel = 1;
  TimeSinceLastOilDrop = 0;
  SetupPlatformProductionParams();
  BuildPage();
  return true;
}

// The least page: the main button in its menu, the tappable stack and the construction controls.
void PlatformLayer::BuildPage() {
  engine::Size win = engine::Window::shared().visibleSize();
  setContentSize(win);
  buttonMenu_ = engine::Menu::create();
  if (buttonMenu_) addChild(buttonMenu_, 45);
  // When a picture cannot be loaded, an empty 640 by 180 node takes its place, so the button still
  // has a size.
  auto picture = [](const char* name) -> engine::Node* {
    if (engine::Sprite* sprite = engine::Sprite::create(name)) return sprite;
    engine::Node* node = engine::Node::create();
    if (node) node->setContentSize({640, 180});
    return node;
  };
  mainButton_ = engine::Button::create(picture("btn_green_normal.png"), picture("btn_green_selected.png"),
                                       picture("btn_green_disabled.png"),
                                       [this](engine::Button* button) { MenuCallback(button); });
  if (mainButton_ && buttonMenu_) {
    mainButton_->setTag(kTagMainButton);
    mainButton_->setPosition({win.width / 2, 260});
    buttonMenu_->addChild(mainButton_);
  }
  // Makes an invisible area with no picture, centred on its position. It starts hidden because
  // SetState() decides when it shows.
  auto area = [this](int tag, engine::Vec2 at, engine::Size size) {
    engine::Node* node = engine::Node::create();
    if (!node) return node;
    node->setTag(tag);
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(at);
    node->setVisible(false);
    addChild(node, 40);
    return node;
  };
  oilStack_ = area(kTagOilStack, {win.width / 2, 900}, {300, 300});
  speedUp_ = area(kTagSpeedUp, {win.width / 2, 600}, {200, 200});
  finishForCash_ = area(kTagFinishForCash, {win.width / 2 - 250, 260}, {360, 140});
  finishByVideo_ = area(kTagFinishByVideo, {win.width / 2 + 250, 260}, {360, 140});
}

void PlatformLayer::Setup(int kind) {
  scheduleUpdate();
  UnderConstructionTime = kUnderConstructionTime;
  Kind = kind;
  ProduceOilSpeedMultiplier = Host().GetPlatformTotalProductionSpeedMultiplier(kind);
  ProduceOilTime = Host().CalcPlatformTotalProductionSpeed(kind, ProduceOilTimeBase);
  // Pages lie side by side, one window width per kind: at a width of 1000, kind 3 starts at x =
  // 3000.
  setPosition({engine::Window::shared().visibleSize().width * kind, 0});
  OilOnStack.SetZero();
  OilWaitingToDrop.SetZero();
  SetState(kind == ToInt(PlatformKind::OilDerrick) ? ReadyToBuild : Locked);
  // The page: the kind's backdrop, then its controls, shown as the state asks.
  CreateSharedScenery();
  BuildPageNodes();
  // SetState() above has already called this, but before BuildPageNodes() made the controls, so
  // the state has to be applied once more.
  ApplyPageState();
}

// Each call overwrites the shared key_ buffer, so a key must be used before the next KeyName() or
// ReadBig(). Kind 3 with "State" gives "Platform3_State".
void PlatformLayer::KeyName(const char* suffix) {
  // "Platform%i_%s", without printf: every save and load names each platform's keys.
  NumberedKey(key_, sizeof key_, "Platform", Kind, "_");
  AppendToKey(key_, sizeof key_, suffix);
}

// A missing key reads as "0" and so sets the value to zero, unlike damaged text, which leaves it
// alone.
void PlatformLayer::ReadBig(const char* suffix, BigNumber& value, bool cloud) {
  KeyName(suffix);
  std::string text = sharedGameManager()->UserStoreGetStringForKey(key_, "0", cloud);
  // Text that is not a plain decimal number is a damaged save: the value stays as it was.
  value.SetFromDecimal(text);
}

// Stored numbers are forced into range before use, so a damaged save cannot bring in a state,
// count or time outside its limits. The level is read first because it decides whether the
// production keys are read at all.
void PlatformLayer::LoadState(bool fromCloud) {
  GameManagerBase* gm = sharedGameManager();
  KeyName("State");
  int s = gm->UserStoreGetIntegerForKey(key_, Locked, fromCloud);
  if (s < ReadyToBuild || s > Working) s = Locked;
  KeyName("NumOfItems");
  NumOfItems = gm->UserStoreGetIntegerForKey(key_, 0, fromCloud);
  NumOfItems = std::clamp(NumOfItems, 0, kCountCeiling);
  // With no items these keys are skipped, and the pass time, price and oil fields keep the values
  // they have.
  if (NumOfItems >= 1) {
    KeyName("ProduceOilTimeLeft");
    double left = gm->UserStoreGetDoubleForKey(key_, 0, fromCloud);
    double full = GetProduceOilTime();
    // With a full pass of 6 seconds, a stored 9 becomes 6, and a stored -1 or NaN becomes 0.
    if (!IsFinite(left) || left < 0) left = 0;
    if (left > full) left = full;
    ProduceOilTimeLeft = left;
    ReadBig("LevelUpPrice", LevelUpPrice, fromCloud);
    ReadBig("OilOnStack", OilOnStack, fromCloud);
    ReadBig("OilWaitingToDrop", OilWaitingToDrop, fromCloud);
  }
  KeyName("TMinusUnderConstruction");
  float t = gm->UserStoreGetFloatForKey(key_, 0, fromCloud);
  if (!IsFinite(t) || t < 0) t = 0;
  if (t > UnderConstructionTime) t = UnderConstructionTime;
  TMinusUnderConstruction = t;
  UpdateOilStackCapacity();
  // The oil derrick starts unlocked, so a missing or damaged State key, which reads as Locked,
  // must become ReadyToBuild for it.
  if (s == Locked && IsKind(PlatformKind::OilDerrick)) s = ReadyToBuild;
  SetState(s);
  if (fromCloud) {
    // A cloud save can replace a game in progress, so an unbuilt platform is cleared of the old
    // game's items and oil. Reset() picks its own state, Locked for kinds other than the derrick,
    // so the loaded one is set again afterwards: a kind 5 stored as ReadyToBuild would otherwise
    // end up Locked.
    if (State == ReadyToBuild || State == Locked) {
      Reset();
      SetState(s);
    }
    OilStackCapacityDirty = true;
  }
}

void PlatformLayer::SaveState(bool toCloud) {
  GameManagerBase* gm = sharedGameManager();
  KeyName("State");
  gm->UserStoreSetIntegerForKey(key_, State, toCloud);
  KeyName("NumOfItems");
  gm->UserStoreSetIntegerForKey(key_, NumOfItems, toCloud);
  KeyName("ProduceOilTimeLeft");
  gm->UserStoreSetDoubleForKey(key_, ProduceOilTimeLeft, toCloud);
  KeyName("LevelUpPrice");
  LevelUpPrice.ToDecimal(text_);
  gm->UserStoreSetStringForKey(key_, text_, toCloud);
  KeyName("OilStackCapacityLevel");
  gm->UserStoreSetIntegerForKey(key_, OilStackCapacityLevel, toCloud);
  // Oil in flight is saved where it came from, so a save taken while it flies (the background,
  // a quit) neither loses it nor counts it twice: falling drops onto the stack as they would land,
  // collected oil back onto the stack.
  saveStack_.Set(OilOnStack);
  const BigNumber& capacity = GetOilStackCapacity();
  // Works on the copy, so OilOnStack itself is untouched by a save. With a capacity of 100, a
  // stack of 90 and three falling drops of 8, the copy goes to 98, then 106 cut to 100, and the
  // third drop is skipped.
  for (const OilDrop& drop : drops_) {
    if (!drop.live || drop.collect || State <= Locked) continue;
    if (saveStack_ < capacity) {
      saveStack_.Add(drop.amount);
      if (saveStack_ > capacity) saveStack_.Set(capacity);
    }
  }
  // Collected oil goes in last and without the cap. Added earlier, it could fill the copy and shut
  // out the falling drops; capped, part of what the player had already collected would be lost.
  for (const OilDrop& drop : drops_)
    if (drop.live && drop.collect && State > Locked) saveStack_.Add(drop.amount);
  KeyName("OilOnStack");
  saveStack_.ToDecimal(text_);
  gm->UserStoreSetStringForKey(key_, text_, toCloud);
  KeyName("OilWaitingToDrop");
  OilWaitingToDrop.ToDecimal(text_);
  gm->UserStoreSetStringForKey(key_, text_, toCloud);
  KeyName("TMinusUnderConstruction");
  gm->UserStoreSetFloatForKey(key_, TMinusUnderConstruction, toCloud);
}

void PlatformLayer::Reset() {
  // Oil of the old company still flying lands first, so that it is counted exactly once.
  FinishOilInFlight();
  ProduceOilTimeLeft = 0;
  NumOfItems = 0;
  TimeSinceLastOilDrop = 0;
  OilStackCapacityLevel = 1;
  TMinusUnderConstruction = 0;
  Rebuilding = false;
  OilStackCapacityDirty = true;
  LevelUpPrice.SetZero();
  OilOnStack.SetZero();
  OilWaitingToDrop.SetZero();
  SetupPlatformProductionParams();
  HidePlatformSpecificStuff(true);
  ProduceOilSpeedMultiplier = Host().GetPlatformTotalProductionSpeedMultiplier(Kind);
  // Uses ProduceOilTimeBase, so it has to follow SetupPlatformProductionParams().
  ProduceOilTime = Host().CalcPlatformTotalProductionSpeed(Kind, ProduceOilTimeBase);
  SetState(IsKind(PlatformKind::OilDerrick) ? ReadyToBuild : Locked);
  SetVisibleOilStackFull(false);
  ResetPage();
}

void PlatformLayer::BeginPlay() {
  if (State == Working)
    SpawnPlatformSpecificStuff();
  else
    HidePlatformSpecificStuff(false);
}

void PlatformLayer::OnMainLayerPageChanged() {
  // Platform pages are numbered one above their kind, so kind 3 answers to page 4 and page 0
  // belongs to no platform.
  if (Host().GetCurrentPage() != Kind + 1) return;
  OnPageShown();
}

// Adds n - 1 steps that grow with the sum: n = 1 needs 0 items, n = 2 needs 20, n = 21 needs 400,
// n = 25 needs 500, n = 27 needs 600 and n = 28 needs 700. An n below 1 also gives 0.
int PlatformLayer::GetOilStackCapacityLevelRequiredNumOfItems(int n) {
  int sum = 0;
  int step = 20;
  for (int i = 1; i < n; ++i) {
    sum += step;
    // The highest threshold is tested first, since a sum of 600 also passes the two lower tests.
    if (sum >= 600)
      step = 100;
    else if (sum >= 500)
      step = 50;
    else if (sum >= 400)
      step = 25;
  }
  return sum;
}

// Hides all the state's controls first and then shows those of the new state, so nothing is left
// over from the old one. Setting the same state again is allowed and simply refreshes the page.
void PlatformLayer::SetState(int state) {
  State = state;
  stackVisible_ = false;
  if (oilStack_) oilStack_->setVisible(false);
  if (mainButton_) mainButton_->setVisible(false);
  if (speedUp_) speedUp_->setVisible(false);
  if (finishForCash_) finishForCash_->setVisible(false);
  if (finishByVideo_) finishByVideo_->setVisible(false);
  SetVisibleWorkingPlatform(false);
  switch (state) {
    case ReadyToBuild:
      if (mainButton_) mainButton_->setVisible(true);
      UpdateLevelUpMenuItem(true);
      break;
    case UnderConstruction:
      if (speedUp_) speedUp_->setVisible(true);
      if (finishForCash_) finishForCash_->setVisible(true);
      if (finishByVideo_) finishByVideo_->setVisible(true);
      // Without items the stack stays hidden during construction; a platform that already has
      // items keeps it on show.
      stackVisible_ = NumOfItems >= 1;
      break;
    case NeedsRebuild:
      stackVisible_ = true;
      if (mainButton_) mainButton_->setVisible(true);
      UpdateLevelUpMenuItem(true);
      // State is already new here, so a host that asks GetPlatformState() sees NeedsRebuild.
      // Leaving the state is announced by MenuCallback() after Build().
      Host().OnNeedRebuildChanged();
      break;
    case Working:
      stackVisible_ = true;
      SetVisibleWorkingPlatform(true);
      if (mainButton_) mainButton_->setVisible(true);
      UpdateLevelUpMenuItem(true);
      break;
    default:
      break;
  }
  if (oilStack_) oilStack_->setVisible(stackVisible_);
  // Clearing the flag lets update() raise the full sign again once the stack is back on show.
  if (!stackVisible_) fullSignShown_ = false;
  ApplyPageState();
}

// The present state is not checked, so call this for a locked platform: a working one would go
// back to ReadyToBuild.
void PlatformLayer::Unlock() { SetState(ReadyToBuild); }

std::string PlatformLayer::GetName(bool upperCase) const {
  std::string name = Name;
  // Works on a copy, so Name keeps its case. The cast to unsigned char is needed because toupper
  // is undefined for negative char values.
  if (upperCase)
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void PlatformLayer::OnOverlayMenuShow(int /*menuId*/) {
  if (buttonMenu_) buttonMenu_->setEnabled(false);
}

void PlatformLayer::OnOverlayMenuHide(int /*menuId*/) {
  if (buttonMenu_) buttonMenu_->setEnabled(true);
}

void PlatformLayer::OnNextManagerHired() { RefreshAfterCharacterChange(true); }
void PlatformLayer::OnInvestorHired(int /*investor*/) { RefreshAfterCharacterChange(false); }
void PlatformLayer::OnInvestorHireExpired(int /*investor*/) { RefreshAfterCharacterChange(false); }

// Goes further than RefreshCapacityAndRate(): the pass time and the price displays are refreshed
// too, and the manager badge only when a manager was the cause.
void PlatformLayer::RefreshAfterCharacterChange(bool manager) {
  UpdateOilStackCapacity();
  UpdateProduceOilTimeDueCharacterChange();
  UpdateProductionRateLabel();
  if (manager) UpdateManager();
  UpdateLevelUpMenuItem(true);
  UpdateLevelUpPriceMenuItem();
}

void PlatformLayer::RefreshCapacityAndRate() {
  UpdateOilStackCapacity();
  UpdateProductionRateLabel();
}

bool PlatformLayer::HandleTouchesForSwipePages(engine::Touch* touch) { return HandleTouchesForPage(touch); }

void PlatformLayer::MenuCallback(engine::Node* sender) {
  if (!sender) return;
  switch (sender->getTag()) {
    case kTagMainButton:
      switch (State) {
        case Working:
          // The balance is compared at the moment of the tap, and a balance exactly equal to the
          // price is enough. A tap without enough oil does nothing.
          if (Host().GetOil() >= GetLevelUpPrice()) LevelUp(false);
          break;
        case NeedsRebuild:
          if (Host().GetOil() >= GetRebuildPrice()) {
            // Build() comes first so that the host is told after the platform has acted on the
            // rebuild. Each listed task then advances by one; a first build, below, counts for
            // none of them.
            Build();
            Host().OnNeedRebuildChanged();
            for (int id : task::kRebuildPlatform) Host().IncrementTask(id, 1);
          }
          break;
        case ReadyToBuild:
          if (Host().GetOil() >= BuildPrice) Build();
          break;
        default:
          break;
      }
      break;
    case kTagOilStack:
      CollectOilStack();
      break;
    case kTagSpeedUp:
      SpeedUpConstruction();
      break;
    case kTagFinishForCash:
      FinishConstructionForCash();
      break;
    case kTagFinishByVideo:
      // The two video buttons share one method and differ only in the purpose they pass, 0 or 1.
      FinishConstructionByVideo(0);
      break;
    case kTagFinishByVideoOther:
      FinishConstructionByVideo(1);
      break;
    default:
      PageMenuCallback(sender);
      break;
  }
}

void PlatformLayer::update(float dt) {
  MenuLayer::update(dt);
  // Drops, production and construction run on this step, while the base layer and the page get the
  // raw dt.
  float step = GetFrameTimeStep();
  // Gives the buttons back if the menu is still disabled although no overlay is visible, so the
  // page does not depend on OnOverlayMenuHide() alone.
  if (buttonMenu_ && !buttonMenu_->isEnabled() && !Host().IsOverlayMenuVisible())
    buttonMenu_->setEnabled(true);
  // Once the sign is up, the flag stops the test before IsOilStackFull() is asked again.
  if (stackVisible_ && !fullSignShown_ && IsOilStackFull()) SetVisibleOilStackFull(true);
  TimeSinceLastOilDrop += step;
  // Runs in every state, so oil already in the air still arrives after the platform stops working.
  UpdateOilDrops(step);
  if (State == Working)
    UpdateOilProduction(step);
  else if (State == UnderConstruction)
    UpdateConstruction(step);
  UpdatePage(dt);
}

// Only records whether the sign is up; the kinds read it through IsFullSignShown().
void PlatformLayer::SetVisibleOilStackFull(bool visible) { fullSignShown_ = visible; }
