/*
 * Connects the platforms to the rest of the game by passing their questions and events on to the
 * main layer, the game manager and the screens. RegisterPlatforms installs the shared host, the
 * pools and the factory through which the game manager creates platforms. Calls meant for the main
 * layer look it up afresh each time and hold no pointer to it, so it may come and go; without one,
 * events are dropped and questions get a neutral answer.
 */
#include "platforms/MainLayerPlatformHost.h"

#include "framework/CloudStoreManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameParts.h"
#include "game/MainLayer.h"
#include "game/ScreenOpeners.h"
#include "game/ShownScreens.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformKinds.h"

namespace {

// One instance serves as the default host for all platforms. It has static storage because
// PlatformLayer is handed its address.
MainLayerPlatformHost g_host;

}  // namespace

// Has to run before the game manager is asked for a platform, since the factory that builds one
// from its kind is set here.
void RegisterPlatforms() {
  PlatformLayer::SetDefaultHost(&g_host);
  MainLayerPools::Install();
  GameManager::SetPlatformFactory([](int kind) -> PlatformPart* { return CreatePlatformLayer(kind); });
}

MainLayer* MainLayerPlatformHost::Main() { return GameManager::GetMainLayer(); }

// Asks the game manager, not the main layer, so the clock does not depend on a main layer being
// there.
double MainLayerPlatformHost::Now() { return sharedGameManager()->GetTimeIntervalSinceOSRefDate(); }

uint64_t MainLayerPlatformHost::GetPlatformTotalProductionMultiplier(int kind) {
  MainLayer* main = Main();
  return main ? main->GetPlatformTotalProductionMultiplier(kind) : 0;
}

uint64_t MainLayerPlatformHost::GetPlatformTotalProductionSpeedMultiplier(int kind) {
  MainLayer* main = Main();
  return main ? main->GetPlatformTotalProductionSpeedMultiplier(kind) : 0;
}

// Without a main layer the base time comes back unchanged: 10 s stays 10 s. A 0 here would read as
// instant production.
double MainLayerPlatformHost::CalcPlatformTotalProductionSpeed(int kind, double baseSeconds) {
  MainLayer* main = Main();
  return main ? main->CalcPlatformTotalProductionSpeed(kind, baseSeconds) : baseSeconds;
}

int MainLayerPlatformHost::GetTotalProductionPercentIncrease() {
  MainLayer* main = Main();
  return main ? main->GetTotalProductionPercentIncrease() : 0;
}

bool MainLayerPlatformHost::IsInvestorActive(int investor) {
  MainLayer* main = Main();
  return main && main->IsInvestorActive(investor);
}

int MainLayerPlatformHost::GetManagersCount(int kind) {
  MainLayer* main = Main();
  return main ? main->GetManagersCount(kind) : 0;
}

bool MainLayerPlatformHost::IsInDeltaState() {
  MainLayer* main = Main();
  return main && main->inDeltaState;
}

// The result is a reference, so the fallback has to be a member that outlives the call and not a
// temporary.
const BigNumber& MainLayerPlatformHost::GetOil() {
  MainLayer* main = Main();
  return main ? main->Oil : none_;
}

void MainLayerPlatformHost::AddOil(const BigNumber& amount) {
  if (MainLayer* main = Main()) main->AddOil(amount);
}

void MainLayerPlatformHost::SubOil(const BigNumber& amount) {
  if (MainLayer* main = Main()) main->SubOil(amount);
}

int MainLayerPlatformHost::GetCash() {
  MainLayer* main = Main();
  return main ? main->Cash : 0;
}

// Without a main layer the answer is false, the same as a refused payment, so a caller that checks
// it does not hand out goods unpaid.
bool MainLayerPlatformHost::SubCash(int amount) {
  MainLayer* main = Main();
  return main && main->SubCash(amount);
}

void MainLayerPlatformHost::OnOilChanged(bool announce, int pulse) {
  if (MainLayer* main = Main()) main->OnOilChanged(announce, pulse);
}

void MainLayerPlatformHost::ProduceOilInDeltaState(const BigNumber& amount) {
  if (MainLayer* main = Main()) main->ProduceOilInDeltaState(amount);
}

void MainLayerPlatformHost::OnOilOnStackFullChanged() {
  if (MainLayer* main = Main()) main->OnOilOnStackFullChanged();
}

void MainLayerPlatformHost::OnConstructionStart(PlatformLayer* platform) {
  if (MainLayer* main = Main()) main->OnConstructionStart(platform);
}

void MainLayerPlatformHost::OnConstructionDone(PlatformLayer* platform) {
  if (MainLayer* main = Main()) main->OnConstructionDone(platform);
}

void MainLayerPlatformHost::OnCanBuildPlatform(PlatformLayer* platform) {
  if (MainLayer* main = Main()) main->OnCanBuildPlatform(platform);
}

void MainLayerPlatformHost::OnNeedRebuildChanged() {
  if (MainLayer* main = Main()) main->OnNeedRebuildChanged();
}

// Arms the popups that a first construction of this kind leads to. The first two tests use "at
// least this kind", so a later platform can still trigger an introduction that has not been done;
// the last one fits the science lab alone.
void MainLayerPlatformHost::OnFirstConstruction(int kind) {
  MainLayer* main = Main();
  if (!main) return;
  // Either flag is enough to hold this popup back: the introduction already done, or the
  // first-time cash already taken.
  if (kind >= ToInt(PlatformKind::OilStorage) && !main->getPlayWithFriendsIntroductionDone() &&
      !main->getFBFirstTimeCashDone())
    main->ArmPopupCountdown(MenuLayerId::PlayWithFriends, 3);
  CloudStoreManager* cloud = CloudStoreManager::Instance();
  // The cloud manager may be null, so it is tested before being asked whether it is available.
  if (kind >= ToInt(PlatformKind::Headquarters) && !main->getCloudSaveIntroductionDone() && cloud &&
      cloud->IsAvailable())
    main->ArmPopupCountdown(MenuLayerId::CloudSave, 3);
  if (kind == ToInt(PlatformKind::ScienceLab)) {
    // The two countdowns are armed together with different lengths, 3 and 5, so that the popups do
    // not fall due at the same moment.
    main->ArmPopupCountdown(MenuLayerId::InvestorsUnlockReward, 3);
    main->ArmPopupCountdown(MenuLayerId::StockMarkets, 5);
    // The stock-market screen offers the own market's enter panel from now on.
    TellScreen(MenuLayerId::StockMarkets, &StockMarketsScreenPart::OnCanEnterStockMarketChange);
  }
}

void MainLayerPlatformHost::IncrementTask(int id, int amount) {
  if (MainLayer* main = Main()) main->IncrementTask(id, amount);
}

void MainLayerPlatformHost::UpdateTask(int id, int value) {
  if (MainLayer* main = Main()) main->UpdateTask(id, value);
}

int MainLayerPlatformHost::GetMilestonesReachedForPlatform(int kind) {
  MainLayer* main = Main();
  return main ? main->GetMilestonesReachedForPlatform(kind) : 0;
}

void MainLayerPlatformHost::SetMilestonesReachedForPlatform(int kind, int count) {
  if (MainLayer* main = Main()) main->SetMilestonesReachedForPlatform(kind, count);
}

// The fallback is -1 and not 0, so it cannot be mistaken for a milestone that needs no items.
int MainLayerPlatformHost::GetMilestoneRequiredNumOfItems(int milestone) {
  MainLayer* main = Main();
  return main ? main->GetMilestoneRequiredNumOfItems(milestone) : -1;
}

// The leading :: picks the free function of the same name; without it this method would call
// itself without end.
void MainLayerPlatformHost::ShowMilestonePopup(int kind, int milestone) {
  // The popup is primed with what it celebrates and pays before it shows.
  ::ShowMilestonePopup(kind, milestone);
}

void MainLayerPlatformHost::UpdateAchievement(const char* name, int value, int target) {
  sharedGameManager()->UpdateAchievement(name, value, target, false);
}

// With no menu scene there can be no overlay, so the answer is false.
bool MainLayerPlatformHost::IsOverlayMenuVisible() {
  MenuScene* scene = sharedGameManager()->GetMenuScene();
  return scene && scene->IsAnyOverlayMenuVisible();
}

// Without a main layer this reports page 0, which is also what a main layer on page 0 would give.
int MainLayerPlatformHost::GetCurrentPage() {
  MainLayer* main = Main();
  return main ? main->GetCurrentPage() : 0;
}

void MainLayerPlatformHost::PlaySound(const char* name) {
  sharedGameManager()->PlayAudio(name, false, 1.0f, false);
}

// Uses Instance and tests it, so without a game manager no ad is offered and ShowVideoAd does
// nothing.
bool MainLayerPlatformHost::CanShowVideoAd() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->CanShowVideoAd();
}

void MainLayerPlatformHost::ShowVideoAd() {
  if (GameManager* gm = GameManager::Instance()) gm->ShowVideoAd();
}

void MainLayerPlatformHost::VideoAdWatchedNow() {
  if (MainLayer* main = Main()) main->VideoAdWatchedNow();
}

void MainLayerPlatformHost::OpenBank() {
  // From a platform the bank's back only closes it.
  ShowBank(BankOnBackNone);
}

void MainLayerPlatformHost::OnShowCollectOilTip(PlatformLayer* platform) {
  if (MainLayer* main = Main()) main->OnShowCollectOilTip(platform);
}

void MainLayerPlatformHost::OnHideCollectOilTip(PlatformLayer* platform) {
  if (MainLayer* main = Main()) main->OnHideCollectOilTip(platform);
}

void MainLayerPlatformHost::SetCollectOilTipNow() {
  if (MainLayer* main = Main()) main->SetCollectOilTipNow();
}

// Without a main layer this gives 0, the start of the time scale, and not the current time.
double MainLayerPlatformHost::GetLastCollectOilTipTime() {
  MainLayer* main = Main();
  return main ? main->GetLastCollectOilTipTime() : 0;
}

// The pools belong to a main layer, so they are looked up through the current one at each call and
// not kept here.
MainLayerPools* MainLayerPlatformHost::GetPools() { return MainLayerPools::Of(Main()); }
