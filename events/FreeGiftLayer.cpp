/*
 * Plays the free gift from the box's arrival to the wait for the next one, as a state machine on
 * top of CollectCashLayer. OnShow starts GiftDrop; a tap on the box leads through GiftOpening and
 * GiftBurst to GiftReward, where the base class's collectState leads until GiftNextInfo shows the
 * countdown. OnBack enters GiftLeaving, and update then hides the overlay. SetState does the work
 * of entering a state, update the work of each frame. The states share giftTime and the shake
 * fields, whose meaning changes from one state to the next.
 */
#include "events/FreeGiftLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/RewardNodes.h"
#include "framework/LocalPushNotificationManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"
#include "game/NodeBuilder.h"
#include "game/PopupSchedule.h"
#include "game/ScreenOpeners.h"
#include "game/TaskTable.h"
#include "screens/ScreenSupport.h"

namespace {

using layout::Text;
using rewards::CanShowVideoAd;
using rewards::FirstUnboughtInvestor;
using rewards::Window;
using L = FreeGiftLayer;

// kOriginCount sizes the origins array in init; another origin goes before it, and the count of 1
// passed to BuildNodes there must grow with it.
enum Origin { kAtCentre, kOriginCount };

// Layout, in u from the window's centre unless said otherwise.
constexpr float kDescDY = 616;
constexpr float kDescWidth = 840;
constexpr float kDescScale = 1.1f;
constexpr float kBoxRestDY = -100;
constexpr float kBandTopDY = -100;
constexpr float kBandHeight = 430;
constexpr float kBandTitleBelow = 100;
constexpr float kBandTimeBelow = 290;
constexpr float kBandTitleScale = 0.9f;
constexpr float kBandTimeScale = 1.4f;
constexpr float kMoreCashDY = -726;
constexpr float kMoreCashLabelScale = 0.7f;
constexpr float kPressedLabelDY = -9;
constexpr float kConfettiMargin = 64;
constexpr float kConfettiScale = 0.7f;
constexpr int kZBox = 60;
constexpr int kZBand = 61;
constexpr int kZTexts = 62;
constexpr int kZFlash = 72;
constexpr engine::Color3B kBandTeal{0, 144, 145};
// The box's motion: drop, wobbles (degrees, degrees per second), opening, burst.
constexpr float kDropTime = 2.0f;
// Counted from the start of the drop, so the first wobble comes half a second after the 2 s move
// has ended.
constexpr float kFirstWobbleIn = 2.5f;
constexpr float kWobblePause = 3.0f;
constexpr float kWobbleSpeed = 120;
constexpr float kWobbleAngle = 6;
constexpr int kWobbleTurns = 7;
constexpr float kOpeningSpeed = 160;
constexpr float kOpeningAngle = 4;
constexpr float kOpeningShrinkPerSecond = 0.6f;
constexpr float kOpenedScale = 0.25f;
constexpr float kFlashFadePerSecond = 1.5f;
constexpr float kBurstTime = 3.0f;
constexpr float kEarlyGravityTime = 0.3f;
constexpr float kEarlyGravity = -750;
constexpr float kGravity = -500;
constexpr float kFallGravity = -250;
constexpr float kJitter = 4;
// Entrances and exits, s.
constexpr float kDescFadeIn = 1.0f;
constexpr float kBandSlide = 0.5f;
constexpr float kBandLeave = 0.7f;
constexpr float kPopTime = 0.5f;

// A random fraction in [0, 1).
float Fraction() { return static_cast<float>(lrand48() * (1.0 / 2147483648.0)); }

MainLayer* Main() { return GameManager::GetMainLayer(); }

}  // namespace

// Turns a step's delay into hours and minutes, dropping leftover seconds: 21600 s is 360 minutes
// and gives "6:00", 5400 s gives "1:30".
std::string FreeGiftLayer::GetIntervalText(int step) {
  const int minutes = static_cast<int>(MainLayer::FreeGiftDelay(step) / 60);
  char text[16];
  std::snprintf(text, sizeof text, "%i:%02i", minutes / 60, minutes % 60);
  return text;
}

// The base class's items go in first, then the button that leads to an investor. If it cannot be
// made, the list simply lacks it.
void FreeGiftLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  CollectCashLayer::CreateMenuItems(items);
  const engine::Size window = Window();
  moreGiftCashItem = MakeItem("btn_big_normal.pvr", "btn_big_selected.pvr", "", kTagMoreGiftCash,
                              {window.width / 2, window.height / 2 + kMoreCashDY});
  if (!moreGiftCashItem) return;
  moreGiftCashItem->CreateLabelBMFont("Want to earn more cash from free gift?", rewards::kFontSmall);
  moreGiftCashItem->SetLabelScale(kMoreCashLabelScale);
  moreGiftCashItem->SetLabelSelectedDeltaPosition({0, kPressedLabelDY});
  items.push_back(moreGiftCashItem);
}

bool FreeGiftLayer::init() {
  if (!CollectCashLayer::init()) return false;
  giftState = GiftNone;
  SetupGiveCashCount(2, 3);
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Text(&L::giftDescLabel, "Collect your free gift and earn extra cash!", kDescScale).Wrap(kDescWidth).At(kAtCentre, 0, kDescDY).Z(kZTexts),
  };
  static constexpr layout::NodeRow<L> kBandNodes[] = {
      Text(&L::nextGiftTitleLabel, "NEXT FREE GIFT IN", kBandTitleScale).Font(style::kFontBig).At(kAtCentre, 0, kBandTopDY - kBandTitleBelow).Z(kZTexts),
      Text(&L::nextGiftTimeLabel, "6:00", kBandTimeScale).Font(style::kFontBig).At(kAtCentre, 0, kBandTopDY - kBandTimeBelow).Anchor({0.5f, 0.6f}).Z(kZTexts),
  };
  // clang-format on
  const engine::Size window = Window();
  const engine::Vec2 origins[kOriginCount] = {{window.width / 2, window.height / 2}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  // The band starts off screen on the left and slides in; the flash covers the window.
  nextGiftBand = rewards::AddBand(this, kBandTeal, {window.width, kBandHeight}, {0, 1},
                                  {-window.width, window.height / 2 + kBandTopDY}, kZBand);
  // These texts lie on the band but are not its children: they stay in place and fade while the
  // band slides beneath them.
  layout::BuildNodes(*this, kBandNodes, {origins, 1},
                     [this](engine::Node* node, int z) { addChild(node, z); });
  flashSprite = rewards::AddBand(this, rewards::kWhite, window, {0, 0}, {0, 0}, kZFlash);
  // SetState and update use the band, its texts and the flash without a null check, so init has to
  // fail when one is missing. The box is made later and is checked at each use.
  return giftDescLabel && nextGiftBand && nextGiftTitleLabel && nextGiftTimeLabel && flashSprite;
}

// Resets what an earlier showing may have left behind, since the same layer can be shown again.
// The triple boost is rolled once per showing, here, and not when the cash is paid.
void FreeGiftLayer::OnShow() {
  CollectCashLayer::OnShow();
  cashX2 = IsInvestorActive(7);
  cashX3 = rewards::RollTripleBoost(IsInvestorActive(43));
  giftCollected = false;
  if (moreGiftCashItem) moreGiftCashItem->setVisible(false);
  if (giftBox) giftBox->removeFromParent();
  giftBox = engine::Sprite::create("freegift_box.pvr");
  if (giftBox) {
    giftBox->setTag(kTagGiftBox);
    // Starts below the bottom edge, so the "drop" in fact carries the box upwards to its resting
    // place.
    giftBox->setPosition({Window().width / 2, -giftBox->getContentSize().height / 2});
    addChild(giftBox, kZBox);
  }
  SetState(GiftDrop);
}

// Enters a state and runs its one-time effects. The state being left is kept because GiftLeaving
// chooses its exit by it. GiftReward has no effects of its own and falls to the default.
void FreeGiftLayer::SetState(int state) {
  previousState = giftState;
  giftState = state;
  const engine::Size window = Window();
  switch (state) {
    case GiftDrop:
      // In GiftDrop giftTime counts down to the next wobble, and exactly 0 means that the box is
      // wobbling now.
      giftTime = kFirstWobbleIn;
      shakeDirection = 1;
      shakeCount = 0;
      rewards::SetVisible({flashSprite, nextGiftBand, nextGiftTitleLabel, nextGiftTimeLabel}, false);
      if (giftBox)
        giftBox->runAction(engine::EaseElasticOut::create(
            engine::MoveTo::create(kDropTime, {window.width / 2, window.height / 2 + kBoxRestDY}),
            rewards::kElasticPeriod));
      rewards::FadeInFromZero(giftDescLabel, kDescFadeIn);
      PlaySound("freegift_box_drop");
      break;
    case GiftOpening:
      shakeDirection = 1;
      // The tap may come in mid-wobble, with the box tilted by up to 6 degrees; the tremble of the
      // opening starts from upright.
      if (giftBox) giftBox->setRotation(0);
      PlaySound("freegift_box_prepare_explode");
      break;
    case GiftBurst:
      // From here giftTime counts up, as the time since the burst.
      giftTime = 0;
      // The fade is tracked in a float because the sprite holds whole steps only: at 60 frames a
      // second each frame takes off 6.375, and the fraction would be lost.
      flashOpacity = 255;
      flashSprite->setVisible(true);
      flashSprite->setOpacity(255);
      rewards::SetVisible({giftBox, giftDescLabel}, false);
      RemoveConfetti();
      for (int i = 0; i < kConfettiCount; ++i) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "freegift_confetti_%i.pvr",
                      static_cast<int>(lrand48() % 8) + 1);
        const float x = kConfettiMargin + Fraction() * (window.width - 2 * kConfettiMargin);
        const float y = kConfettiMargin + Fraction() * (window.height - 2 * kConfettiMargin);
        engine::Sprite* piece = rewards::AddSprite(this, picture, {x, y}, kZTexts);
        // Each piece flies up at 300 to 500 u/s, at most 15 degrees off the vertical; a positive
        // angle leans left. A speed of 400 at 10 degrees gives a velocity of about (-69, 394).
        const float speed = 300 + 200 * Fraction();
        const float angle = (30 * Fraction() - 15) * static_cast<float>(M_PI / 180);
        const float spin = lrand48() % 100 > 48 ? 1.0f : -1.0f;
        const float spinSpeed = 100 + 100 * Fraction();
        if (!piece) continue;
        piece->setScale(kConfettiScale);
        // The four lists grow together and only for a piece that exists, so index i means the same
        // piece in all of them. The update loops rely on this.
        confettiSprites.push_back(piece);
        confettiVelocities.push_back({-speed * std::sin(angle), speed * std::cos(angle)});
        confettiSpinDirections.push_back(spin);
        confettiSpinSpeeds.push_back(spinSpeed);
      }
      PlaySound("freegift_box_explode");
      break;
    case GiftNextInfo: {
      rewards::SetVisible({nextGiftBand, nextGiftTitleLabel, nextGiftTimeLabel}, true);
      // The button appears only while investor 7 or 43 is still unbought; a negative result means
      // there is none to offer.
      if (IsShowStockholderTipAllowed() && FirstUnboughtInvestor(7, 43) >= 0)
        rewards::PopIn(moreGiftCashItem, 1.0f, kPopTime);
      nextGiftBand->stopAllActions();
      // The slide is relative, so the band must first be put exactly one window width to the left;
      // otherwise it would not come to rest at x = 0.
      nextGiftBand->setPositionX(-window.width);
      nextGiftBand->runAction(engine::MoveBy::create(kBandSlide, {window.width, 0}));
      rewards::FadeInFromZero(nextGiftTitleLabel, kBandSlide);
      rewards::FadeInFromZero(nextGiftTimeLabel, kBandSlide);
      // The ladder moved on when the cash was paid; the band shows the new step's wait.
      if (const MainLayer* main = Main()) nextGiftTimeLabel->setString(GetIntervalText(main->NextFreeGiftID));
      break;
    }
    case GiftLeaving:
      // Before GiftNextInfo it is the box and its description that leave. Once the band has been
      // shown, the box is already hidden and the band with its texts leaves instead.
      if (previousState != GiftNextInfo) {
        if (giftBox) {
          giftBox->stopAllActions();
          giftBox->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kPopTime, 0)));
        }
        rewards::FadeOut(giftDescLabel, kPopTime);
      } else {
        nextGiftBand->stopAllActions();
        nextGiftBand->runAction(engine::MoveBy::create(kBandLeave, {-window.width, 0}));
        rewards::FadeOut(nextGiftTitleLabel, kPopTime);
        rewards::FadeOut(nextGiftTimeLabel, kPopTime);
      }
      rewards::PopOut(moreGiftCashItem, kPopTime);
      break;
    default:
      break;
  }
}

// Records a paid gift: task progress, the next gift's time and the save. giftCollected then keeps
// OnBack from scheduling another reminder. Without a main layer none of this happens and the flag
// stays false.
void FreeGiftLayer::OnCashCollected(int amount) {
  MainLayer* main = Main();
  if (!main) return;
  main->IncrementTask(task::kEarnFreeGiftCash, amount);
  // The gift counts as taken with its payment, in the same save, so a kill cannot pay it twice.
  LocalPushNotificationManager::Instance()->CancelNotification("FreeGiftLocalPushNotification");
  main->SetNextFreeGiftTime(true, true);
  main->IncrementTask(task::kCollectFreeGift, 1);
  giftCollected = true;
  main->SaveState(true, false);
}

// The base class runs first, so the GiftReward case sees the collectState of this very frame. A
// hidden layer does not advance its gift state.
void FreeGiftLayer::update(float dt) {
  CollectCashLayer::update(dt);
  if (!isVisible()) return;
  switch (giftState) {
    case GiftDrop:
      UpdateDrop(dt);
      break;
    case GiftOpening:
      UpdateOpening(dt);
      break;
    case GiftBurst:
      UpdateBurst(dt);
      break;
    case GiftReward:
      // The band need not wait for the offer to double the cash to be answered: it comes in as
      // soon as that offer is up, or when collecting is done without one.
      if (collectState == CollectDoubleOffer || collectState == CollectDone) {
        SetState(GiftNextInfo);
        PlaySound("next_event");
      } else if (collectState == CollectShowAmount) {
        UpdateConfettiFall(dt);
      }
      break;
    case GiftNextInfo:
      // The running countdown replaces the fixed interval text that SetState put there on entry.
      if (const MainLayer* main = Main())
        nextGiftTimeLabel->setString(rewards::ClockText(main->NextFreeGiftTime - rewards::Now()));
      break;
    case GiftLeaving:
      // The overlay is hidden only after the box's shrinking has ended, so the exit can be seen.
      if (!rewards::IsRunning(giftBox)) {
        if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->HideOverlayMenu(false);
      }
      break;
    default:
      break;
  }
}

// Alternates between waiting and wobbling until the box is tapped. A wobble swings between -6 and
// 6 degrees at 120 degrees per second: 0.05 s to the first edge, six swings of 0.1 s, then 0.05 s
// back to the middle, about 0.7 s in all, followed by a 3 s pause.
void FreeGiftLayer::UpdateDrop(float dt) {
  if (!giftBox) return;
  if (giftTime != 0) {
    giftTime -= dt;
    if (giftTime <= 0) {
      // Must be exactly 0, not slightly below, because the test above takes any other value for a
      // wait.
      giftTime = 0;
      shakeDirection = 1;
      shakeCount = 0;
      if (lrand48() % 100 < 49) shakeDirection = -1;
      PlaySound("freegift_box_shake");
    }
    return;
  }
  float rotation = giftBox->getRotation() + shakeDirection * kWobbleSpeed * dt;
  if (shakeCount != kWobbleTurns) {
    if (rotation > kWobbleAngle || rotation < -kWobbleAngle) {
      // Clamping to the edge keeps a long frame from tipping the box too far, and from counting a
      // second turn on the next frame while it is still outside.
      rotation = rotation > 0 ? kWobbleAngle : -kWobbleAngle;
      shakeDirection = -shakeDirection;
      ++shakeCount;
    }
  } else if ((shakeDirection > 0 && rotation > 0) || (shakeDirection < 0 && rotation < 0)) {
    // Back through the middle after the seventh turn: the wobble ends and a pause begins.
    rotation = 0;
    giftTime = kWobblePause;
  }
  giftBox->setRotation(rotation);
}

// Trembles and shrinks the box until it bursts. From full size to 0.25 at 0.6 per second takes
// 1.25 s.
void FreeGiftLayer::UpdateOpening(float dt) {
  if (!giftBox) return;
  float rotation = giftBox->getRotation() + shakeDirection * kOpeningSpeed * dt;
  if (rotation > kOpeningAngle || rotation < -kOpeningAngle) {
    rotation = rotation > 0 ? kOpeningAngle : -kOpeningAngle;
    shakeDirection = -shakeDirection;
    ++shakeCount;
  }
  giftBox->setRotation(rotation);
  const float scale = giftBox->getScale() - kOpeningShrinkPerSecond * dt;
  if (scale < kOpenedScale) {
    giftBox->setScale(kOpenedScale);
    SetState(GiftBurst);
    return;
  }
  giftBox->setScale(scale);
}

// Runs the 3 s after the burst: the white flash fades in two thirds of a second while the confetti
// rises, slows and falls.
void FreeGiftLayer::UpdateBurst(float dt) {
  giftTime += dt;
  if (flashSprite->isVisible()) {
    flashOpacity -= kFlashFadePerSecond * 255 * dt;
    if (flashOpacity <= 0) {
      flashOpacity = 0;
      flashSprite->setVisible(false);
    }
    flashSprite->setOpacity(static_cast<uint8_t>(flashOpacity));
  }
  // Stronger pull at first: a piece launched at 400 u/s is down to 175 after 0.3 s, then loses 500
  // per second and turns about 0.35 s later.
  const float gravity = giftTime <= kEarlyGravityTime ? kEarlyGravity : kGravity;
  for (size_t i = 0; i < confettiSprites.size(); ++i) {
    engine::Vec2& velocity = confettiVelocities[i];
    velocity.y += gravity * dt;
    engine::Sprite* piece = confettiSprites[i];
    engine::Vec2 at = piece->getPosition();
    at.x += velocity.x * dt;
    at.y += velocity.y * dt;
    piece->setRotation(piece->getRotation() + confettiSpinDirections[i] * confettiSpinSpeeds[i] * dt);
    // A flutter of up to 4 u each way, added to the position and not to the velocity, so it never
    // builds up into a drift in speed.
    at.x += 2 * kJitter * Fraction() - kJitter;
    at.y += 2 * kJitter * Fraction() - kJitter;
    piece->setPosition(at);
  }
  if (giftTime > kBurstTime) {
    SetState(GiftReward);
    // Hands over to the base class, which now shows the amount; GiftReward follows its progress
    // through collectState.
    SetCollectCashState(CollectShowAmount);
  }
}

// While the amount is shown the confetti sinks under a gentler pull, without flutter, and fades
// out. Opacity is held at 0 before the cast, since a negative float has no valid uint8_t value.
void FreeGiftLayer::UpdateConfettiFall(float dt) {
  for (size_t i = 0; i < confettiSprites.size(); ++i) {
    engine::Vec2& velocity = confettiVelocities[i];
    velocity.y += kFallGravity * dt;
    engine::Sprite* piece = confettiSprites[i];
    piece->setPosition({piece->getPositionX() + velocity.x * dt, piece->getPositionY() + velocity.y * dt});
    piece->setRotation(piece->getRotation() + confettiSpinDirections[i] * confettiSpinSpeeds[i] * dt);
    const float opacity = piece->getOpacity() - kFlashFadePerSecond * 255 * dt;
    piece->setOpacity(static_cast<uint8_t>(opacity > 0 ? opacity : 0));
  }
}

// Takes the pieces off the layer before the lists forget them, and empties all four lists together
// to keep their indices matched.
void FreeGiftLayer::RemoveConfetti() {
  for (engine::Sprite* piece : confettiSprites) piece->removeFromParent();
  confettiSprites.clear();
  confettiVelocities.clear();
  confettiSpinDirections.clear();
  confettiSpinSpeeds.clear();
}

void FreeGiftLayer::MenuCallback(engine::Node* sender) {
  if (IsButtonSender(sender)) {
    if (sender->getTag() == kTagMoreGiftCash && dynamic_cast<MyMenuItem*>(sender)) {
      // Looked up again at the tap, so an investor bought since the button appeared is not
      // offered.
      const int investor = FirstUnboughtInvestor(7, 43);
      if (investor >= 0) ShowInvestor(investor, -1);
    } else if (sender->getTag() == kTagGiftBox && giftState == GiftDrop) {
      // Accepted only in GiftDrop, so further taps cannot restart the opening or the burst.
      SetState(GiftOpening);
    }
  }
  CollectCashLayer::MenuCallback(sender);
}

// Closing an untaken gift schedules a later reminder. The layer is not hidden here: GiftLeaving
// plays the exit and update hides it afterwards.
void FreeGiftLayer::OnBack() {
  if (giftState != GiftNextInfo && !giftCollected)
    if (MainLayer* main = Main()) main->ScheduleFreeGiftNotifyAgainTime(true);
  SetState(GiftLeaving);
}

// Hiding is refused from the opening until the next gift's band is up, so the player cannot leave
// between tapping the box and being paid.
bool FreeGiftLayer::CanHide() {
  return CollectCashLayer::CanHide() && (giftState == GiftDrop || giftState == GiftNextInfo);
}

void FreeGiftLayer::OnHide() {
  CollectCashLayer::OnHide();
  RemoveConfetti();
  if (giftBox) giftBox->removeFromParent();
  // Cleared because OnShow would otherwise try to remove the old box a second time.
  giftBox = nullptr;
  screens::FreeUnusedTextures();
}

void RegisterFreeGiftLayer() {
  GameManager::RegisterScreen(MenuLayerId::FreeGift, [] { return FreeGiftLayer::create(); });
  // Due at its time, once (or again four hours after it was closed untaken).
  PopupRow row{MenuLayerId::FreeGift, PopupStep::FreeGift};
  row.condition = [](const MainLayer& main) {
    const double now = sharedGameManager()->GetTimeIntervalSinceOSRefDate();
    // The gift's own time must have passed in either case; with the allow flag off, so must the
    // reminder time that OnBack schedules.
    return now >= main.NextFreeGiftTime &&
           (main.getAllowFreeGiftToShow() || now >= main.getFreeGiftNotifyAgainTime());
  };
  row.savedFlag = &MainLayer::setAllowFreeGiftToShow;
  RegisterPopup(row);
}
