// Prices, building and rebuilding, the construction countdown, level-ups and milestones.
#include <cmath>
#include <cstdlib>

#include "engine/Button.h"
#include "game/Saturating.h"
#include "game/TaskTable.h"
#include "platforms/PlatformHost.h"
#include "platforms/PlatformLayer.h"

// A null buildPrice means the level-up price times buildFactor: 72000 with 50 gives 3600000. The
// level-up price has to be set first, as the build price is copied from it.
void PlatformLayer::SetProductionParams(const char* levelUpPrice, const char* buildPrice,
                                        uint32_t buildFactor, double passTime, int growthPct,
                                        const char* perPass) {
  LevelUpPrice.SetFromDecimal(levelUpPrice);
  if (buildPrice) {
    BuildPrice.SetFromDecimal(buildPrice);
  } else {
    BuildPrice.Set(LevelUpPrice);
    if (buildFactor > 1) BuildPrice.Mul(buildFactor);
  }
  ProduceOilTimeBase = passTime;
  LevelUpPriceIncRatePct = growthPct;
  ProduceOilPerPassBase.SetFromDecimal(perPass);
}

void PlatformLayer::SetupPlatformProductionParams() {
  ProductionRateScaled.Set(ProduceOilPerPassBase);
  ProductionRateScaled.DivBySeconds(ProduceOilTimeBase);
  ProductionRateScaled.Mul(180000);
}

// Up to level 100 the base rate holds; from 101 it loses 1, and 1 more every 200 levels, down to
// 3. A base of 7 gives 6 at 101, 5 at 301, 4 at 501 and 3 from 701. A base under 4 is returned as
// it is, since the floor would raise a 2.
int PlatformLayer::GetLevelUpPriceIncRatePct(int level) {
  int pct = LevelUpPriceIncRatePct;
  if (level <= 100 || pct < 4) return pct;
  int reduced = pct - 1 - (level - 101) / 200;
  return reduced < 3 ? 3 : reduced;
}

// Returns a member that the next call overwrites, so a caller should use the reference at once.
// The manager steps pile up: 8 managers get the 30, 50 and 90 discounts one after another, then
// come those of the active investors. LevelUpPrice itself stays undiscounted.
const BigNumber& PlatformLayer::GetLevelUpPrice() {
  levelUpPriceDiscounted_.Set(LevelUpPrice);
  int managers = Host().GetManagersCount(Kind);
  if (managers >= 2) levelUpPriceDiscounted_.Discount(30);
  if (managers >= 5) levelUpPriceDiscounted_.Discount(50);
  if (managers >= 8) levelUpPriceDiscounted_.Discount(90);
  static constexpr int kInvestors[] = {2, 5, 11, 14, 27, 30, 37, 40, 47, 54, 55, 56};
  static constexpr int kPercents[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 25, 25, 25};
  for (int i = 0; i < 12; ++i)
    if (Host().IsInvestorActive(kInvestors[i]))
      levelUpPriceDiscounted_.Discount(static_cast<uint64_t>(kPercents[i]));
  return levelUpPriceDiscounted_;
}

const BigNumber& PlatformLayer::GetRebuildPrice() {
  rebuildPrice_.Set(GetLevelUpPrice());
  rebuildPrice_.Div(7);
  if (rebuildPrice_.IsZero()) rebuildPrice_.Set(1);
  return rebuildPrice_;
}

int PlatformLayer::GetFinishBuildPrice() const {
  if (TMinusUnderConstruction <= 0 || UnderConstructionTime <= 0) return 0;
  double share = static_cast<double>(TMinusUnderConstruction) / static_cast<double>(UnderConstructionTime);
  // Rounds up to 1 to 5 cash: with 25 of 60 s left the share is 0.42, times 5 is 2.08, so 3. The
  // cap at 1 holds the price at 5 if more time is left than the full build takes.
  return static_cast<int>(std::ceil(std::min(share, 1.0) * 5.0));
}

void PlatformLayer::Build() {
  const BigNumber& price = State == ReadyToBuild ? BuildPrice : GetRebuildPrice();
  // The caller checked the balance; a balance that cannot pay builds nothing.
  if (Host().GetOil() < price) return;
  Host().SubOil(price);
  // Set before OnConstructionDone, as LevelUp reads it to keep the level unchanged.
  if (State == NeedsRebuild) Rebuilding = true;
  Host().OnOilChanged(false, 2);
  if ((IsKind(PlatformKind::OilDerrick) && NumOfItems == 0) || Rebuilding) {
    OnConstructionDone();
    return;
  }
  Host().OnConstructionStart(this);
  SetState(UnderConstruction);
  TMinusUnderConstruction = UnderConstructionTime;
}

void PlatformLayer::UpdateConstruction(float dt) {
  TMinusUnderConstruction -= dt;
  if (TMinusUnderConstruction <= 0) OnConstructionDone();
}

// LevelUp runs first and free, which makes a new platform level 1. Rebuilding is cleared only
// after it, or a rebuild would add a level.
void PlatformLayer::OnConstructionDone() {
  LevelUp(true);
  SetState(Working);
  ShowWorkingPlatform();
  Rebuilding = false;
  if (NumOfItems == 1) {
    ProduceOilTimeLeft = GetProduceOilTime();
    Host().UpdateTask(task::kBuyPlatforms, Kind + 1);
  }
  Host().OnConstructionDone(this);
  UpdateProductionRateLabel();
  SpawnPlatformSpecificStuff();
}

void PlatformLayer::LevelUp(bool free) {
  if (!free) {
    const BigNumber& price = GetLevelUpPrice();
    if (Host().GetOil() < price) return;
    Host().SubOil(price);
    Host().OnOilChanged(false, 2);
  }
  if (!Rebuilding) NumOfItems = SaturatingIncrement(NumOfItems);
  int p = GetLevelUpPriceIncRatePct(NumOfItems);
  // Raises the price for the next level by the rate of the level just reached: 1000 at 7 percent
  // becomes 1070.
  LevelUpPrice.MulDiv(static_cast<uint64_t>(100 + p), 100);
  int reached = Host().GetMilestonesReachedForPlatform(Kind);
  for (int i = 1; i <= kMilestoneCount; ++i) {
    // Only an exact hit counts, and milestones already reached are skipped, so a rebuild at a
    // milestone level doesn't grant it twice.
    if (Host().GetMilestoneRequiredNumOfItems(i) != NumOfItems || i <= reached) continue;
    Host().SetMilestonesReachedForPlatform(Kind, i);
    Host().ShowMilestonePopup(Kind, i);
    static constexpr int kTasks[] = {17, 60, 106, 123, 138, 175, 193};
    for (int task : kTasks) Host().IncrementTask(task, 1);
    Host().UpdateAchievement("Milestones10", i, 10);
    Host().UpdateAchievement("Milestones50", i, 50);
    Host().UpdateAchievement("Milestones100", i, 100);
    OnOverlayMenuShow(13);
    break;
  }
  UpdateOilStackCapacity();
  if (NumOfItems == 1 && !Rebuilding) {
    Host().UpdateAchievement("10OilPlatforms", Kind + 1, 10);
    Host().OnFirstConstruction(Kind);
  }
  // The page shows the new price, rate and milestone in the same frame.
  UpdateLevelUpPriceMenuItem();
  UpdateLevelUpMenuItem(true);
  UpdateProductionRateLabel();
  UpdateMilestone();
  if (Kind <= ToInt(PlatformKind::ScienceLab)) {
    // Each offset starts a run of ten task ids, one for each of the kinds 0 to 9: the petrol
    // station, kind 5, updates 10, 26, 38 and so on.
    static constexpr int kOffsets[] = {5, 21, 33, 48, 63, 87, 107, 126, 178, 204};
    for (int offset : kOffsets) Host().UpdateTask(Kind + offset, NumOfItems);
  }
}

void PlatformLayer::SpeedUpConstruction() {
  if (State != UnderConstruction) return;
  // Only shortens the countdown; the next UpdateConstruction that finds zero or less finishes the
  // build.
  TMinusUnderConstruction -= GetBuildTapTimeReduction();
  char name[16];
  std::snprintf(name, sizeof name, "build_tap%i", static_cast<int>(lrand48() % 8 + 1));
  Host().PlaySound(name);
}

void PlatformLayer::FinishConstructionForCash() {
  if (State != UnderConstruction) return;
  Host().PlaySound("select_tap");
  int price = GetFinishBuildPrice();
  if (Host().GetCash() >= price) {
    if (price > 0 && !Host().SubCash(price)) return;
    TMinusUnderConstruction = 0;
  } else {
    Host().OpenBank();
  }
}

void PlatformLayer::FinishConstructionByVideo(int purpose) {
  if (Host().CanShowVideoAd()) {
    Host().PlaySound("select_tap");
    VideoAdPurpose = purpose;
    Host().ShowVideoAd();
  } else {
    Host().PlaySound("notenoughcash");
  }
}

// Notes whether the video was skipped; the build itself is finished later, by OnVideoAdDidHide.
void PlatformLayer::OnVideoAdVideoCompleted(bool skipped) {
  if (!isVisible()) return;
  VideoAdSkipped = skipped;
  if (!skipped) Host().VideoAdWatchedNow();
}

void PlatformLayer::OnVideoAdDidHide() {
  if (!isVisible()) return;
  if (!VideoAdSkipped && VideoAdPurpose == 0) {
    TMinusUnderConstruction = 0;
    Host().SendAppEvent("VideoAd - finish platform build");
  }
  VideoAdPurpose = -1;
}

bool PlatformLayer::IsMainButtonEnabled() const { return mainButton_ && mainButton_->isEnabled(); }

void PlatformLayer::UpdateLevelUpMenuItem(bool /*showPrice*/) {
  // Stays true in the other states, such as UnderConstruction, where no oil price applies.
  bool enabled = true;
  const BigNumber& oil = Host().GetOil();
  if (State == ReadyToBuild)
    enabled = oil >= BuildPrice;
  else if (State == NeedsRebuild)
    enabled = oil >= GetRebuildPrice();
  else if (State == Working)
    enabled = oil >= GetLevelUpPrice();
  if (mainButton_) mainButton_->setEnabled(enabled);
}

void PlatformLayer::UpdateLevelUpPriceMenuItem() {
  // A build with no price shows its label alone.
  if (State == ReadyToBuild || State == NeedsRebuild || State == Working)
    LayoutMainButton(State != ReadyToBuild || !BuildPrice.IsZero());
}

void PlatformLayer::OnOilChanged(bool announce) {
  // Read before the update to catch the moment the button turns on: the first derrick's sound
  // plays at that change only, while OnCanBuildPlatform goes out on each announced call that finds
  // a ready platform's button enabled.
  bool wasEnabled = IsMainButtonEnabled();
  if (State == ReadyToBuild || State == NeedsRebuild || State == Working) UpdateLevelUpMenuItem(true);
  bool enabled = IsMainButtonEnabled();
  if (State == ReadyToBuild && enabled && announce) Host().OnCanBuildPlatform(this);
  if (!wasEnabled && enabled && IsKind(PlatformKind::OilDerrick) && NumOfItems == 0)
    Host().PlaySound("platform_readytobuild");
}
