/*
 * Plays a cash reward as a chain of timed steps. SetCollectCashState() sets up the labels, actions
 * and effects of a step, and update() counts stateTime and moves on: amount shown, effect flown to
 * the counter, cash paid, line slid out, then either the double offer or the end. A watched video
 * sends the chain back to the amount step with cashDoubled set, which keeps the first amount and
 * rules out a second offer. cashAmount stays unboosted throughout; the boosts enter in the label
 * text and in the payment.
 */
#include "events/CollectCashLayer.h"

#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "events/RewardNodes.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"

namespace {

using layout::Picture;
using layout::Text;
using rewards::Window;
using L = CollectCashLayer;

// Indexes the origins array that init() hands to BuildNodes; kOriginCount is its size.
enum Origin { kAtCentre, kOriginCount };

// Layout, in u.
constexpr float kBandDY = 480;  // above the window's centre
constexpr float kBandHeight = 400;
constexpr float kLineScale = 0.8f;
constexpr float kSlideOutMargin = 30;
constexpr float kPressedLabelDY = -9;
constexpr int kZBand = 61;
constexpr int kZLine = 62;
constexpr int kZEffects = 63;
constexpr engine::Color3B kBandBlue{85, 123, 191};
// Durations, s.
constexpr float kLineSlideIn = 1.1f;
constexpr float kBandFadeIn = 0.5f;
// Longer than kLineSlideIn, so the line rests for 1.5 - 1.1 = 0.4 s before the cash flies.
constexpr float kShowAmountTime = 1.5f;
constexpr float kFlySpeed = 2;  // the cash flies to the counter in 1/2 s
constexpr float kIconPopScale = 2.0f;
constexpr float kIconPopTime = 1.0f;
constexpr float kPaidTime = 1.0f;
constexpr float kLineSlideOut = 1.1f;
constexpr float kBandFadeOut = 0.7f;
// Outlasts both the 1.1 s slide and the 0.7 s fade, so neither is cut short by the offer.
constexpr float kSlideOutTime = 1.5f;
constexpr float kOfferPopTime = 0.5f;

// The order matters: StartCollectEffects() pairs the first with collectRingsEffect and the second
// with collectFlyEffect, the one update() moves.
const char* const kCollectEffects[2] = {"collect_cash_r1.plist", "collect_cash_fx.plist"};

}  // namespace

CollectCashLayer::~CollectCashLayer() { RemoveCollectEffects(); }

void CollectCashLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = Window();
  doubleCashItem = MakeItem("btn_big_normal.pvr", "btn_big_selected.pvr", "", kTagDoubleCash,
                            {window.width / 2, window.height / 2 + kBandDY});
  if (doubleCashItem) {
    doubleCashItem->CreateLabelBMFont("Double earned cash for free?", rewards::kFontSmall);
    doubleCashItem->SetLabelScale(kLineScale);
    doubleCashItem->SetLabelSelectedDeltaPosition({0, kPressedLabelDY});
    items.push_back(doubleCashItem);
  }
  NotificationLayer::CreateMenuItems(items);
}

bool CollectCashLayer::init() {
  // Set before the base init and regardless of earlier values: a range given through
  // SetupGiveCashCount() before init() is overwritten with 2 to 8.
  collectState = CollectHidden;
  minCash = 2;
  maxCash = 8;
  showCashLine = true;
  if (!NotificationLayer::init()) return false;
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Text(&L::gotLabel, "You got ", kLineScale).Font(style::kFontBig).At(kAtCentre, 0, kBandDY).Anchor({0, 0.6f}).Z(kZLine),
      Text(&L::amountLabel, "0", kLineScale).Font(style::kFontBig).At(kAtCentre, 0, kBandDY).Anchor({0, 0.6f}).Colour(rewards::kAmountGreen).Z(kZLine),
      Picture(&L::bigCashIcon, "icon_cash_big.pvr").At(kAtCentre, 0, kBandDY).Z(kZLine),
  };
  // clang-format on
  const engine::Size window = Window();
  // The band spans the window, so its width is known only here.
  cashBand = rewards::AddBand(this, kBandBlue, {window.width, kBandHeight}, {0, 0.5f},
                              {0, window.height / 2 + kBandDY}, kZBand);
  const engine::Vec2 origins[kOriginCount] = {{window.width / 2, window.height / 2}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  // SetCollectCashState() and update() use these four without null checks, so the layer must not
  // come up without them.
  return cashBand && gotLabel && amountLabel && bigCashIcon;
}

// Both ends are inclusive and max must not be below min: max = min - 1 would make the modulo in
// CollectShowAmount divide by zero.
void CollectCashLayer::SetupGiveCashCount(int min, int max) {
  minCash = min;
  maxCash = max;
}

// Clears the boosts and the doubling of the last showing. A subclass has to call this before it
// sets cashX2 or cashX3 or starts the band, or its changes are lost.
void CollectCashLayer::OnShow() {
  NotificationLayer::OnShow();
  scheduleUpdate();
  SetCollectCashState(CollectHidden);
  cashDoubled = cashX2 = cashX3 = false;
}

// The labels count at their drawn scale, the icon at its full content width, since its pop ends at
// scale 1.
float CollectCashLayer::BandLineWidth() const {
  return rewards::ScaledWidth(gotLabel) + rewards::ScaledWidth(amountLabel) +
         (bigCashIcon ? bigCashIcon->getContentSize().width : 0.0f);
}

void CollectCashLayer::SetCollectCashState(int state) {
  collectState = state;
  switch (state) {
    case CollectHidden:
      rewards::SetVisible({gotLabel, amountLabel, bigCashIcon, cashBand, doubleCashItem}, false);
      break;
    case CollectShowAmount: {
      stateTime = 0;
      // Second round, after the video: cashAmount is left alone, so the extra equals the first
      // reward instead of a new draw.
      if (CanDoubleCash() && cashDoubled) {
        gotLabel->setString("You got extra ");
      } else {
        cashAmount = minCash;
        // With 2 and 8 the remainder is taken by 7, giving 0 to 6 and so 2 to 8. Equal ends need
        // no draw.
        if (maxCash != minCash) cashAmount += static_cast<int>(lrand48() % (maxCash - minCash + 1));
        gotLabel->setString("You got ");
      }
      amountLabel->setString(rewards::BoostedAmountText(cashAmount, cashX2, cashX3));
      rewards::SetVisible({gotLabel, amountLabel, bigCashIcon, cashBand}, true);
      rewards::SlideLineIn({gotLabel, amountLabel, bigCashIcon}, kLineSlideIn);
      rewards::FadeInFromZero(cashBand, kBandFadeIn);
      PlaySound("can_collect");
      break;
    }
    case CollectFly:
      stateTime = 0;
      StartCollectEffects(bigCashIcon->getPosition());
      bigCashIcon->setScale(kIconPopScale);
      bigCashIcon->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kIconPopTime, 1.0f)));
      PlaySound("pickup_fx");
      break;
    case CollectPaid:
      stateTime = 0;
      break;
    case CollectSlideOut: {
      stateTime = 0;
      // Half the line, half the window and the margin: as a shift from the centre, a 600u line in
      // a 1536u window gets -(300 + 768 + 30) = -1098, which puts its right end 30u beyond the
      // left edge.
      const float w = BandLineWidth();
      rewards::SlideLineOut({gotLabel, amountLabel, bigCashIcon},
                            -(w / 2 + Window().width / 2 + kSlideOutMargin), kLineSlideOut);
      // Ends any fade still running on the band, which would otherwise set the opacity against the
      // FadeOut.
      cashBand->stopAllActions();
      cashBand->runAction(engine::FadeOut::create(kBandFadeOut));
      break;
    }
    case CollectDoubleOffer:
      rewards::PopIn(doubleCashItem, 1.0f, kOfferPopTime);
      break;
    default:
      break;
  }
}

void CollectCashLayer::update(float dt) {
  NotificationLayer::update(dt);
  switch (collectState) {
    case CollectShowAmount:
      stateTime += dt;
      if (stateTime >= kShowAmountTime) SetCollectCashState(CollectFly);
      break;
    case CollectFly: {
      stateTime += dt;
      // Reaches 1 after 0.5 s; at 0.25 s the effect is half way between the icon and the counter.
      const float f = kFlySpeed * stateTime;
      const engine::Vec2 from = bigCashIcon->getPosition();
      const engine::Vec2 to = CashLineIconPosition();
      if (f < 1) {
        if (collectFlyEffect)
          collectFlyEffect->setPosition({from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)});
        break;
      }
      if (collectFlyEffect) {
        collectFlyEffect->setPosition(to);
        collectFlyEffect->stopSystem();
      }
      // An amount of 5 at a factor of 2 adds 10, while OnCashCollected() below hears 5. Without a
      // main layer nothing is added, yet the steps go on.
      if (MainLayer* main = GameManager::GetMainLayer())
        main->AddCash(rewards::BoostFactor(cashX2, cashX3) * cashAmount, true);
      UpdateCash(true, true);
      stateTime = 0;
      // Assigned before the callback, and nothing is written after it, so a state set by an
      // OnCashCollected() override stays.
      collectState = CollectPaid;
      OnCashCollected(cashAmount);
      break;
    }
    case CollectPaid:
      stateTime += dt;
      if (stateTime >= kPaidTime) SetCollectCashState(CollectSlideOut);
      break;
    case CollectSlideOut: {
      stateTime += dt;
      if (stateTime < kSlideOutTime) break;
      GameManager* gm = GameManager::Instance();
      if (CanDoubleCash() && !cashDoubled && gm && gm->CanShowVideoAd())
        SetCollectCashState(CollectDoubleOffer);
      else
        collectState = CollectDone;
      break;
    }
    // stateTime is not reset on the way in: it runs on from the slide-out's 1.5 s.
    case CollectDone:
      stateTime += dt;
      break;
    default:
      break;
  }
}

// Without a counter icon the cash flies to the window's top right corner.
engine::Vec2 CollectCashLayer::CashLineIconPosition() const {
  return cashLineIcon ? cashLineIcon->getPosition() : engine::Vec2{Window().width, Window().height};
}

// The old pair goes first, because overwriting the pointers would leak their references. An effect
// that cannot be created leaves its pointer null.
void CollectCashLayer::StartCollectEffects(engine::Vec2 at) {
  RemoveCollectEffects();
  engine::ParticleEmitter** effects[2] = {&collectRingsEffect, &collectFlyEffect};
  for (int i = 0; i < 2; ++i) {
    engine::ParticleEmitter* effect = engine::ParticleEmitter::create(kCollectEffects[i]);
    if (!effect) continue;
    // Pairs with the release() in RemoveCollectEffects() and keeps the pointer valid even if the
    // child is detached elsewhere.
    effect->retain();
    effect->setPosition(at);
    addChild(effect, kZEffects);
    *effects[i] = effect;
  }
}

void CollectCashLayer::RemoveCollectEffects() {
  for (engine::ParticleEmitter** effect : {&collectRingsEffect, &collectFlyEffect}) {
    if (!*effect) continue;
    (*effect)->removeFromParent();
    (*effect)->release();
    *effect = nullptr;
  }
}

void CollectCashLayer::OnHide() {
  NotificationLayer::OnHide();
  RemoveCollectEffects();
}

// Refusing during CollectShowAmount and CollectFly keeps the popup open until the payment in
// update() has run.
bool CollectCashLayer::CanHide() {
  return collectState == CollectHidden || collectState == CollectDoubleOffer || collectState == CollectDone;
}

void CollectCashLayer::MenuCallback(engine::Node* sender) {
  if (sender && sender->getTag() == kTagDoubleCash && dynamic_cast<MyMenuItem*>(sender)) {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->CanShowVideoAd()) {
      doubleCashVideo.Start();
      gm->ShowVideoAd();
    }
  }
  NotificationLayer::MenuCallback(sender);
}

void CollectCashLayer::OnVideoAdVideoCompleted(bool skipped) {
  if (!isVisible()) return;
  if (doubleCashVideo.Completed(skipped))
    if (MainLayer* main = GameManager::GetMainLayer()) main->VideoAdWatchedNow();
}

// TakeWatched() comes first in the test so that it runs even when the popup is hidden. cashDoubled
// must be set before the state change, which reads it.
void CollectCashLayer::OnVideoAdDidHide() {
  if (!doubleCashVideo.TakeWatched() || !isVisible()) return;
  cashDoubled = true;
  if (doubleCashItem) doubleCashItem->setVisible(false);
  SetCollectCashState(CollectShowAmount);
}
