// Production passes, the oil stack and its capacity, and the drops that carry oil to the stack and
// from the stack to the balance.
#include <algorithm>

#include "platforms/PlatformHost.h"
#include "platforms/PlatformLayer.h"

// The bonus is the sum of a percentage for each level above 200, with one rate per block of ten.
// Level 215 takes ten levels at 1 and five at 2, which gives 20. The rates climb by 1, then by 5,
// then by 50, and from block 30 fall from 500 by 1 a block.
uint64_t PlatformLevelBonusPercent(int level) {
  if (level <= 200) return 0;
  // The cap at 5500 also keeps the last formula above zero: block 529 starts at level 5491 and
  // yields 500 - 499 = 1, while two blocks further the unsigned subtraction would wrap.
  uint64_t d = 0;
  // Blocks of ten levels from level 201; levels beyond 5500 add nothing.
  int last = std::min(level, 5500);
  for (int block = 0;; ++block) {
    int first = 201 + 10 * block;
    if (first > last) break;
    uint64_t pct;
    if (block < 9)
      pct = static_cast<uint64_t>(block) + 1;
    else if (block < 19)
      pct = 10 + 5 * static_cast<uint64_t>(block - 9);
    else if (block < 30)
      pct = 60 + 50 * static_cast<uint64_t>(block - 19);
    else
      pct = 500 - static_cast<uint64_t>(block - 30);
    int reached = std::min(10, last - first + 1);
    d += pct * static_cast<uint64_t>(reached);
  }
  return d;
}

// The result lives in the shared register perPass_, so the reference holds only until the next
// call, including calls made through GetOilProductionPerSec. A multiplier of zero is skipped
// instead of wiping out the product.
const BigNumber& PlatformLayer::GetProduceOilPerPass() {
  perPass_.Set(ProduceOilPerPassBase);
  perPass_.Mul(static_cast<uint64_t>(NumOfItems < 0 ? 0 : NumOfItems));
  if (uint64_t m = Host().GetPlatformTotalProductionMultiplier(Kind)) perPass_.Mul(m);
  if (uint64_t d = PlatformLevelBonusPercent(NumOfItems)) perPass_.AddPercent(d);
  int p = Host().GetTotalProductionPercentIncrease();
  if (p > 0) perPass_.AddPercent(static_cast<uint64_t>(p));
  return perPass_;
}

double PlatformLayer::GetProduceOilTime() {
  return Host().CalcPlatformTotalProductionSpeed(Kind, ProduceOilTimeBase);
}

const BigNumber& PlatformLayer::GetOilProductionPerSec() {
  double t = GetProduceOilTime();
  // This overwrites perPass_ as well as perSec_. With a pass time of 0.4 the quotient 2.5 is cut
  // to 2 passes a second, and a time of zero or less gives no oil.
  perSec_.Set(GetProduceOilPerPass());
  if (t <= 1) {
    // Several passes a second: a whole number of them.
    perSec_.Mul(t > 0 ? static_cast<uint64_t>(1.0 / t) : uint64_t{0});
  } else {
    perSec_.DivBySeconds(t);
  }
  return perSec_;
}

float PlatformLayer::GetOilStackCapacityTime() {
  int minutes = 0;
  static constexpr int kInvestors[] = {49, 50, 51, 52, 53};
  // Active investors add 10, 20, 30, 40 and 50 minutes by their place in the list, so all five
  // together add 150 minutes, or 9000 seconds.
  for (int i = 0; i < 5; ++i)
    if (Host().IsInvestorActive(kInvestors[i])) minutes += 10 * (i + 1);
  return GetOilStackCapacityBaseTime() + GetOilStackCapacityPerItemTime() * std::min(NumOfItems, 1000) +
         60.0f * static_cast<float>(minutes);
}

const BigNumber& PlatformLayer::GetOilStackCapacity() {
  // The capacity is recomputed only after the flag is set, so a change to its inputs stays unseen
  // until then. A recompute goes through the production rate and so overwrites perPass_ and
  // perSec_.
  if (OilStackCapacityDirty) {
    float seconds = GetOilStackCapacityTime();
    OilStackCapacity.Set(GetOilProductionPerSec());
    OilStackCapacity.Mul(seconds > 0 ? static_cast<uint64_t>(seconds) : uint64_t{0});
    OilStackCapacityDirty = false;
  }
  return OilStackCapacity;
}

int PlatformLayer::GetOilStackFillPercent() {
  if (OilOnStack.IsZero()) return 0;
  const BigNumber& capacity = GetOilStackCapacity();
  // A zero capacity with oil on it shows as full rather than dividing by zero.
  if (capacity.IsZero() || OilOnStack >= capacity) return 100;
  room_.Set(OilOnStack);
  room_.Mul(100);
  room_.Div(capacity);
  return static_cast<int>(std::min<uint64_t>(100, room_.ToU64()));
}

float PlatformLayer::GetOilStackCapacityTimeLeft() {
  if (GetOilStackCapacity().IsZero()) return 0;
  // Works from the whole fill percentage, so it moves in steps of one percent: 600 seconds of
  // capacity at 25 percent leaves 450.
  return GetOilStackCapacityTime() * (1.0f - static_cast<float>(GetOilStackFillPercent()) / 100.0f);
}

// A capacity of zero counts as full even with an empty stack, which also stops
// UpdateOilProduction.
bool PlatformLayer::IsOilStackFull() { return OilOnStack >= GetOilStackCapacity(); }

void PlatformLayer::UpdateOilStackCapacity() {
  // Compares with the cached capacity directly, before the flag is set, because the getter could
  // already return the new value and the change would go unnoticed.
  bool wasFull = OilOnStack >= OilStackCapacity;
  OilStackCapacityDirty = true;
  bool full = IsOilStackFull();
  if (full != wasFull) {
    SetVisibleOilStackFull(full);
    Host().OnOilOnStackFullChanged();
  }
}

void PlatformLayer::UpdateProduceOilTimeDueCharacterChange() {
  uint64_t m = Host().GetPlatformTotalProductionSpeedMultiplier(Kind);
  if (m == ProduceOilSpeedMultiplier) return;
  double old = m != 0 ? ProduceOilTime : ProduceOilTimeBase;
  ProduceOilTime = Host().CalcPlatformTotalProductionSpeed(Kind, ProduceOilTimeBase);
  // Keeps the finished share of the running pass: with 4 of 10 seconds left, a new time of 5
  // leaves 2.
  if (old > 0) ProduceOilTimeLeft = ProduceOilTime * (ProduceOilTimeLeft / old);
  ProduceOilSpeedMultiplier = m;
}

// Spends t on the running pass, then on whole passes, then on the start of the next. With 2 left,
// a pass time of 5 and t of 13, one pass ends, two more fit in the remaining 11, and the last 1
// leaves 4 on the clock.
void PlatformLayer::UpdateOilProduction(double t) {
  if (State != Working || NumOfItems == 0 || IsOilStackFull()) return;
  double p = ProduceOilTimeLeft;
  double rest = t - p;
  ProduceOilTimeLeft = p - std::min(p, t);
  if (ProduceOilTimeLeft <= 0) {
    ProduceOil(1);
    ProduceOilTimeLeft = GetProduceOilTime();
    p = ProduceOilTimeLeft;
  }
  // The test on the time left also keeps a pass time of zero out of the division.
  if (rest > 0 && ProduceOilTimeLeft > 0) {
    auto n = static_cast<unsigned long long>(rest / ProduceOilTimeLeft);
    if (n != 0) {
      ProduceOil(n);
      rest -= ProduceOilTimeLeft * static_cast<double>(n);
    }
  }
  if (rest > 0 && ProduceOilTimeLeft > 0) {
    ProduceOilTimeLeft -= std::min(rest, p);
    if (ProduceOilTimeLeft <= 0) {
      ProduceOil(1);
      ProduceOilTimeLeft = GetProduceOilTime();
    }
  }
}

void PlatformLayer::ProduceOil(unsigned long long n) {
  // The capacity first: computing it reuses the pass register.
  GetOilStackCapacity();
  GetProduceOilPerPass();
  // perPass_ holds the pass's oil from here on; nothing below recomputes it.
  BigNumber& amount = perPass_;
  if (n >= 2) amount.Mul(static_cast<uint64_t>(n));
  // In the delta state oil goes straight onto the stack without drops, cut to the room left: 25
  // produced with 90 of 100 stored adds 10, and the host is told of those 10.
  if (Host().IsInDeltaState()) {
    const BigNumber& capacity = GetOilStackCapacity();
    room_.Set(capacity);
    room_.Sub(OilOnStack);
    if (amount > room_) amount.Set(room_);
    OilOnStack.Add(amount);
    OnOilStackChanged();
    Host().ProduceOilInDeltaState(amount);
    return;
  }
  // Passes that end within the drop interval pile up here and leave together in one later drop.
  OilWaitingToDrop.Add(amount);
  if (TimeSinceLastOilDrop >= kOilDropInterval) {
    CreateOilDropFill(OilWaitingToDrop);
    // Cleared only after the launch, which reads the amount through a reference to this same
    // number.
    OilWaitingToDrop.SetZero();
  }
}

void PlatformLayer::OnOilStackChanged() {
  if (IsOilStackFull()) Host().OnOilOnStackFullChanged();
}

void PlatformLayer::ReduceOilOnStack(const BigNumber& amount) {
  bool wasFull = IsOilStackFull();
  // Never below an empty stack, whatever the caller asks.
  OilOnStack.Sub(amount);
  OnOilStackChanged();
  if (wasFull) {
    SetVisibleOilStackFull(false);
    Host().OnOilOnStackFullChanged();
  }
}

void PlatformLayer::CollectOilStack() {
  if (OilOnStack.IsZero()) return;
  bool wasFull = IsOilStackFull();
  // The balance grows when this drop lands, not here. It must be launched before the stack is
  // zeroed, since it copies its amount from the stack.
  CreateOilDropCollect(OilOnStack);
  OilOnStack.SetZero();
  OnOilStackChanged();
  if (wasFull) {
    Host().OnOilOnStackFullChanged();
    SetVisibleOilStackFull(false);
  }
  Host().PlaySound("empty_oil_stack");
}

void PlatformLayer::CreateOilDropFill(const BigNumber& amount) {
  TimeSinceLastOilDrop = 0;
  LaunchOilDrop(false, amount);
}

void PlatformLayer::CreateOilDropCollect(const BigNumber& amount) { LaunchOilDrop(true, amount); }

// The node is the picture; the record in drops_ carries the amount and its age decides when the
// oil arrives.
void PlatformLayer::LaunchOilDrop(bool collect, const BigNumber& amount) {
  CreateOilDropNode(collect, amount);
  for (OilDrop& drop : drops_) {
    if (drop.live) continue;
    drop.live = true;
    drop.collect = collect;
    drop.age = 0;
    drop.amount.Set(amount);
    return;
  }
  // Every drop is in the air: this one lands at once rather than being lost.
  OilDrop extra;
  extra.live = true;
  extra.collect = collect;
  extra.amount.Set(amount);
  OnOilDropDone(extra);
}

void PlatformLayer::UpdateOilDrops(float dt) {
  for (OilDrop& drop : drops_) {
    if (!drop.live) continue;
    drop.age += dt;
    if (drop.age >= (drop.collect ? kCollectDropFlightTime : kFillDropFlightTime)) OnOilDropDone(drop);
  }
}

void PlatformLayer::OnOilDropDone(OilDrop& drop) {
  // The slot is freed first, so it can be used again even when a locked platform discards the oil.
  drop.live = false;
  if (State <= Locked) return;
  if (drop.collect) {
    Host().AddOil(drop.amount);
    Host().OnOilChanged(true, 1);
    return;
  }
  const BigNumber& capacity = GetOilStackCapacity();
  if (OilOnStack >= capacity) return;  // a full stack spills it
  OilOnStack.Add(drop.amount);
  if (OilOnStack > capacity) OilOnStack.Set(capacity);
  OnOilStackChanged();
}

int PlatformLayer::GetOilDropsInFlight() const {
  int n = 0;
  for (const OilDrop& drop : drops_) n += drop.live ? 1 : 0;
  return n;
}

void PlatformLayer::FinishOilInFlight() {
  // Fill drops land on the stack first, then the remaining collect drops pay into the balance.
  for (OilDrop& drop : drops_)
    if (drop.live && !drop.collect) OnOilDropDone(drop);
  for (OilDrop& drop : drops_)
    if (drop.live) OnOilDropDone(drop);
}

void PlatformLayer::CalcDeltaState(double t) {
  if (State == UnderConstruction) {
    if (TMinusUnderConstruction <= t) {
      // Only the time beyond the end of construction counts for production: 30 left out of 100
      // passes 70 on.
      t -= TMinusUnderConstruction;
      TMinusUnderConstruction = 0;
      OnConstructionDone();
    } else {
      TMinusUnderConstruction -= static_cast<float>(t);
      return;
    }
  }
  if (State == Working && t > 0) UpdateOilProduction(t);
}
