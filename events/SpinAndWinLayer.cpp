/*
 * A prize wheel that the player turns by dragging and flicking. EndDrag makes an average speed of
 * the drag, RotateWheelWithRevolutions sets up the spin, and update() advances it along a slowing
 * curve until SettleSpin looks up the prize by the wheel's rotation. Cash is paid at once, while a
 * manager or investor waits out awardDelay before HandOverCharacter gives it and opens its screen.
 * A watched video adds a free spin. init builds the lasting labels, but the wheel sprites are made
 * in OnShow and removed in OnHide, which leaves wheel null.
 */
#include "events/SpinAndWinLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "events/RewardNodes.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/PopupSchedule.h"
#include "game/ScreenOpeners.h"
#include "game/TaskTable.h"
#include "screens/ScreenSupport.h"

namespace {

using layout::Picture;
using layout::Text;
using rewards::CanShowVideoAd;
using rewards::FirstUnboughtInvestor;
using rewards::Window;
using L = SpinAndWinLayer;

// The result line stands on the centre line; the free-spin corner and the spins badge are measured
// from the left edge.
enum Origin { kAtCentre, kAtLeft, kOriginCount };

// Layout, in u.
constexpr float kResultLineDY = 820;  // from the window's centre
// The claim button from CreateMenuItems and the grey waiting panel from init share this place and
// scale, because UpdateFreeSpinElements swaps one for the other.
constexpr float kCornerX = 256;
constexpr float kCornerDY = 634;
constexpr float kCornerScale = 0.8f;
constexpr float kCornerLineApart = 30;
constexpr float kCornerTextScale = 0.72f;
constexpr float kBadgeX = 128;
constexpr float kBadgeDY = 424;
constexpr float kWheelDY = -84;
constexpr float kBaseBelowWheel = 854;
constexpr float kPointerAboveWheel = 704;
// The upper strip hangs 58 down from the base's y. The lower one is placed 1.5 * 58 = 87 below
// that y and rises 29, so its top meets the upper strip at 58. This fits only while the lower
// height is half the upper.
constexpr float kStripTopHeight = 58;
constexpr float kStripBottomHeight = 29;
constexpr float kClaimLabelScale = 0.9f;
constexpr float kClaimLabelsApart = 40;
constexpr engine::Vec2 kRaised{0.5f, 0.6f};
constexpr int kZStrips = 61;
constexpr int kZTexts = 62;
constexpr int kZCornerTexts = 63;
constexpr int kZWheel = 63;
constexpr int kZWheelTop = 64;
constexpr engine::Color3B kPanelGrey{89, 98, 115};
constexpr engine::Color3B kClaimOrange{255, 89, 3};
constexpr engine::Color3B kClaimPink{244, 77, 176};
constexpr engine::Color3B kStripTop{245, 75, 24};
constexpr engine::Color3B kStripBottom{235, 54, 0};
// Motion.
constexpr float kTitleSlide = 1.5f;
constexpr float kResultSlideOut = 0.8f;
constexpr float kWheelPop = 1.0f;
constexpr float kCornerPop = 0.7f;
constexpr float kCenterCapStartScale = 1.5f;
// A flick slower than one turn a second starts no spin, and the wheel stays where the drag left
// it.
constexpr float kMinRevolutionsPerSecond = 1.0f;
constexpr float kPointerReturnSpeed = 500;
constexpr float kPointerFlap = 10;
constexpr float kSegmentDegrees = 360.0f / SpinAndWinLayer::kSegments;
constexpr float kCharacterDelay = 2.0f;
constexpr float kSorryDelay = 1.0f;
// When both kinds can be given, rolls 0 to 58 pick a manager and 59 to 99 an investor.
constexpr int kManagerChance = 59;  // of 100

// Prizes by sector (cash, or a character).
// clang-format off
constexpr int kSegmentPrizes[SpinAndWinLayer::kSegments] = {
    11, 6, 8, 4, 5, 10, 7, 9, 15, 3, SpinAndWinLayer::kCharacterPrize, 2, 12, 1, SpinAndWinLayer::kCharacterPrize, 13,
};
// clang-format on

MainLayer* Main() { return GameManager::GetMainLayer(); }

// A missing main layer or platform counts as level 0, which the callers treat as not built.
int PlatformLevel(const MainLayer* main, int kind) {
  const PlatformPart* platform = main ? main->GetPlatformLayer(kind) : nullptr;
  return platform ? platform->GetPlatformLevel() : 0;
}

engine::Sprite* Tinted(const char* picture, engine::Color3B colour) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  if (sprite) sprite->setColor(colour);
  return sprite;
}

}  // namespace

// Eases out with the fifth power: 0 gives 0, 0.5 gives 1 - 0.03125 = 0.96875 and 1 gives 1. The
// slope at 0 is 5, so a spin starts at five times its average speed and creeps to its end. Beyond
// 1 the result would run past 1, so the caller has to keep x in range.
float SpinAndWinLayer::BezierBlend(float x) { return 1 + std::pow(x - 1, 5.0f); }

float SpinAndWinLayer::NormaliseAngle(float degrees) {
  // The check comes first: an endless angle has no place on the wheel.
  if (!std::isfinite(degrees)) return 0;
  float angle = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -30 becomes 330 here. A tiny negative angle can round up to exactly
  // 360 in float, which the last line turns into 0 to keep the result in [0, 360).
  if (angle < 0) angle += 360;
  return angle >= 360 ? 0 : angle;
}

int SpinAndWinLayer::GetSectorForRotation(float rotation) {
  float a = NormaliseAngle(NormaliseAngle(rotation) + 90);
  // Sector i covers (22.5 i, 22.5 (i + 1)]; the landing angle 0 counts as 360.
  if (a <= 0) a = 360;
  const int sector = static_cast<int>(std::ceil(a / kSegmentDegrees)) - 1;
  return sector < 0 ? 0 : sector >= kSegments ? kSegments - 1 : sector;
}

int SpinAndWinLayer::GetSegmentPrize(int sector) {
  return sector >= 0 && sector < kSegments ? kSegmentPrizes[sector] : 0;
}

void SpinAndWinLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = Window();
  claimSpinItem = MyMenuItem::create(Tinted("btn_small_white_normal.png", kClaimOrange),
                                     Tinted("btn_small_white_selected.png", kClaimPink),
                                     Tinted("btn_small_white_normal.png", kPanelGrey),
                                     [this](engine::Node* sender) { MenuCallback(sender); });
  if (claimSpinItem) {
    claimSpinItem->setTag(kTagClaimSpin);
    claimSpinItem->setPosition({kCornerX, window.height / 2 + kCornerDY});
    claimSpinItem->setScale(kCornerScale);
    claimSpinItem->pressCallback = [this](MyMenuItem* sender) { MenuOnSelectedCallback(sender); };
    claimSpinItem->CreateLabelBMFont("CLAIM FREE SPIN!", rewards::kFontSmall);
    claimSpinItem->CreateLabel2BMFont("watch a trailer", rewards::kFontSmall);
    claimSpinItem->SetLabelScale(kClaimLabelScale);
    claimSpinItem->SetLabel2Scale(kClaimLabelScale);
    claimSpinItem->SetLabelAnchorPoint({0.5f, 0.6f});
    claimSpinItem->SetLabel2AnchorPoint({0.5f, 0.6f});
    claimSpinItem->SetLabelDeltaPosition({0, kClaimLabelsApart});
    claimSpinItem->SetLabel2DeltaPosition({0, -kClaimLabelsApart});
    items.push_back(claimSpinItem);
  }
  NotificationLayer::CreateMenuItems(items);
}

bool SpinAndWinLayer::init() {
  if (!NotificationLayer::init()) return false;
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Text(&L::titleLabel, "You won ", 1.0f).At(kAtCentre, 0, kResultLineDY).Anchor({0, 0.55f}).Z(kZTexts),
      Text(&L::prizeLabel, "0", 1.0f).At(kAtCentre, 0, kResultLineDY).Anchor({0, 0.55f}).Colour(rewards::kAmountGreen).Z(kZTexts),
      Picture(&L::prizeCashIcon, "icon_cash.pvr").At(kAtCentre, 0, kResultLineDY).Anchor({0, 0.5f}).Z(kZTexts),
      Picture(&L::nextFreeSpinPanel, "btn_small_white_normal.png").At(kAtLeft, kCornerX, kCornerDY).Scale(kCornerScale).Colour(kPanelGrey).Z(kZTexts),
      Text(&L::nextFreeSpinLabel, "NEXT FREE SPIN", kCornerTextScale).At(kAtLeft, kCornerX, kCornerDY + kCornerLineApart).Anchor(kRaised).Colour(style::kGreyBlue).Z(kZCornerTexts),
      Text(&L::nextFreeSpinTimeLabel, "NEXT FREE SPIN", kCornerTextScale).At(kAtLeft, kCornerX, kCornerDY - kCornerLineApart).Anchor(kRaised).Colour(style::kGreyBlue).Z(kZCornerTexts),
      Picture(&L::spinsBadge, "ui_red_circle_icon.png").At(kAtLeft, kBadgeX, kBadgeDY).Z(kZTexts),
      Text(&L::spinsLabel, "0", 1.0f).At(kAtLeft, kBadgeX, kBadgeDY).Anchor(kRaised).Z(kZCornerTexts),
  };
  // clang-format on
  const engine::Size window = Window();
  // Indexed by Origin, so the order must stay kAtCentre, then kAtLeft.
  const engine::Vec2 origins[kOriginCount] = {{window.width / 2, window.height / 2}, {0, window.height / 2}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  for (int i = 0; i < kSegments; ++i) {
    segmentAngles[i] = i * kSegmentDegrees;
    segmentPrizes[i] = kSegmentPrizes[i];
  }
  // Later methods use these nodes without a null check, so a missing one must make init fail.
  return titleLabel && prizeLabel && prizeCashIcon && nextFreeSpinPanel && nextFreeSpinLabel &&
         nextFreeSpinTimeLabel && spinsBadge && spinsLabel;
}

// A stored time of 0 counts as due here, but without a main layer nothing is due.
bool SpinAndWinLayer::IsFreeSpinDue() const {
  const MainLayer* main = Main();
  return main && main->NextFreeSpinAndWinTime <= rewards::Now();
}

void SpinAndWinLayer::OnShow() {
  NotificationLayer::OnShow();
  scheduleUpdate();
  // Each showing starts from rest. A character won in the last showing leaves awardState set, and
  // CanSpinTheWheel would go on refusing the wheel if it were not cleared here.
  cashX2 = cashX3 = busy = spinning = false;
  awardState = AwardNone;
  awardDelay = 0;
  trackedTouch = nullptr;
  video = RewardedVideo();
  cashX2 = IsInvestorActive(8);
  // Rolled once per showing, so the spins made until the next OnShow all pay with the same boost.
  cashX3 = rewards::RollTripleBoost(IsInvestorActive(42));
  const engine::Size window = Window();
  const engine::Vec2 at{window.width / 2, window.height / 2 + kWheelDY};
  for (engine::Sprite* sprite : {wheel, wheelCenter, wheelBase, pointer})
    if (sprite) sprite->removeFromParent();
  wheel = rewards::AddSprite(this, "spinandwin_wheel.png", at, kZWheel);
  wheelCenter = rewards::AddSprite(this, "spinandwin_center.png", at, kZWheelTop);
  wheelBase = rewards::AddSprite(this, "spinandwin_base.png", {at.x, at.y - kBaseBelowWheel}, 62);
  pointer = rewards::AddSprite(this, "spinandwin_pointer.png", {at.x, at.y + kPointerAboveWheel}, kZWheelTop);
  if (wheelBase) wheelBase->setAnchorPoint({0.5f, 0});
  if (pointer) pointer->setAnchorPoint({0.5f, 0.62f});
  // Unlike the wheel, the strips stay between showings and are built once. They are placed by the
  // base's y, so the base has to exist first.
  if (!groundStripTop && wheelBase) {
    groundStripTop = rewards::AddBand(this, kStripTop, {window.width, kStripTopHeight}, {0.5f, 1},
                                      {window.width / 2, wheelBase->getPositionY()}, kZStrips);
    groundStripBottom =
        rewards::AddBand(this, kStripBottom, {window.width, kStripBottomHeight}, {0.5f, 0},
                         {window.width / 2, wheelBase->getPositionY() - 1.5f * kStripTopHeight}, kZStrips);
  }
  const MainLayer* main = Main();
  titleLabel->setVisible(true);
  // Standing alone, the title is centred on its anchor. SlideResultLineIn moves the anchor to the
  // left edge when the title heads a result line.
  titleLabel->setAnchorPoint({0.5f, 0.55f});
  titleLabel->setString(main && main->getSpinAndWinSpinsCount() >= 1 ? "Spin and Win!"
                        : IsFreeSpinDue()                            ? "Claim your free spin!"
                                                                     : "A free spin every day!");
  titleLabel->stopAllActions();
  titleLabel->setPositionX(-rewards::ScaledWidth(titleLabel) / 2);
  titleLabel->runAction(engine::EaseElasticOut::create(
      engine::MoveTo::create(kTitleSlide, {window.width / 2, titleLabel->getPositionY()}),
      rewards::kElasticPeriod));
  rewards::SetVisible({prizeLabel, prizeCashIcon}, false);
  // The pop runs as an action on the wheel, so CanSpinTheWheel refuses a grab until the wheel has
  // its full size.
  for (engine::Sprite* sprite : {wheel, wheelBase, pointer}) rewards::PopIn(sprite, 1.0f, kWheelPop);
  if (wheelCenter) {
    wheelCenter->setScale(kCenterCapStartScale);
    wheelCenter->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kWheelPop, 1.0f)));
  }
  for (engine::Sprite* sprite : {spinsBadge, groundStripTop, groundStripBottom})
    rewards::PopIn(sprite, 1.0f, kCornerPop);
  rewards::PopIn(nextFreeSpinPanel, kCornerScale, kCornerPop);
  for (engine::Label* label : {spinsLabel, nextFreeSpinLabel, nextFreeSpinTimeLabel})
    rewards::FadeInFromZero(label, kCornerPop);
  UpdateNextFreeSpinLabels();
  // Must follow the pops, the fades and UpdateNextFreeSpinLabels, which make the waiting panel and
  // its texts visible. This call hides them again when the free spin is due.
  UpdateFreeSpinElements();
  UpdateSpinsLabel();
  PlaySound("spinthewheel_show");
}

void SpinAndWinLayer::OnHide() {
  NotificationLayer::OnHide();
  // The loop takes the addresses of the members so that the pointers themselves are cleared.
  // update() and the touch methods test wheel and skip their work on it once it is null.
  for (engine::Sprite** sprite : {&wheel, &pointer, &wheelCenter, &wheelBase}) {
    if (*sprite) (*sprite)->removeFromParent();
    *sprite = nullptr;
  }
  trackedTouch = nullptr;
  screens::FreeUnusedTextures();
}

void SpinAndWinLayer::OnFreeSpinReady() {
  UpdateSpinsLabel();
  UpdateFreeSpinElements();
}

void SpinAndWinLayer::UpdateSpinsLabel() {
  const MainLayer* main = Main();
  char text[16];
  std::snprintf(text, sizeof text, "%i", main ? main->getSpinAndWinSpinsCount() : 0);
  spinsLabel->setString(text);
}

void SpinAndWinLayer::UpdateNextFreeSpinLabels() {
  rewards::SetVisible({nextFreeSpinPanel, nextFreeSpinLabel, nextFreeSpinTimeLabel}, true);
  nextFreeSpinLabel->setString("NEXT FREE SPIN");
  const float y = nextFreeSpinPanel->getPositionY();
  nextFreeSpinLabel->setPositionY(y + kCornerLineApart);
  nextFreeSpinTimeLabel->setPositionY(y - kCornerLineApart);
}

void SpinAndWinLayer::UpdateNextFreeSpinTime() {
  const MainLayer* main = Main();
  const double next = main ? main->NextFreeSpinAndWinTime : 0;
  const double now = rewards::Now();
  // Once the time has passed, or when none is known, the label keeps its last text.
  if (next <= 0 || next <= now) return;
  char text[32];
  GameManagerBase::FormatTimeText(rewards::ToMilliseconds(next - now), text, sizeof text, false, false, false,
                                  false);
  nextFreeSpinTimeLabel->setString(text);
}

void SpinAndWinLayer::UpdateFreeSpinElements() {
  const bool due = IsFreeSpinDue();
  if (claimSpinItem) claimSpinItem->setVisible(due);
  rewards::SetVisible({nextFreeSpinPanel, nextFreeSpinLabel, nextFreeSpinTimeLabel}, !due);
  if (!due) UpdateNextFreeSpinTime();
}

// The wheel is also refused while a character waits to be handed over, and for the second after
// "Spin the wheel again!".
bool SpinAndWinLayer::CanSpinTheWheel() const {
  return awardDelay <= 0 && !rewards::IsRunning(wheel) && awardState == AwardNone;
}

// Looks at built platforms only, so with none built the answer is true and SettleSpin offers no
// manager. A missing main layer gives true for the same effect.
bool SpinAndWinLayer::AreAllManagersHired() const {
  const MainLayer* main = Main();
  if (!main) return true;
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformLevel(main, kind) >= 1 && main->GetManagersCount(kind) < kMaxManagersPerPlatform)
      return false;
  return true;
}

bool SpinAndWinLayer::AreAllStockholdersHired() const {
  const MainLayer* main = Main();
  if (!main) return true;
  for (int investor = 0; investor < kInvestorCount; ++investor)
    if (!main->IsInvestorPurchased(investor)) return false;
  return true;
}

// --- the drag and the flick ---

bool SpinAndWinLayer::onTouchBegan(engine::Touch* touch) {
  if (!isVisible() || !touch) return false;
  if (NotificationLayer::onTouchBegan(touch)) return true;
  // The base layer has had first claim on the touch. A second finger is refused while one is
  // tracked, and the centre cap lying over the wheel cannot be grabbed.
  if (!CanSpinTheWheel() || trackedTouch || !wheel) return false;
  if (!GameManagerBase::IsPointInSprite(touch->location, wheel, true, false) ||
      GameManagerBase::IsPointInSprite(touch->location, wheelCenter, true, false))
    return false;
  trackedTouch = touch;
  touchStartTime = rewards::Now();
  dragRevolutions = 0;
  return true;
}

void SpinAndWinLayer::onTouchMoved(engine::Touch* touch) {
  if (touch && touch == trackedTouch && isVisible() && wheel) {
    engine::Vec2 c = wheel->getPosition();
    // As the game has always done on larger screens.
    if (sharedGameManager()->IsDeviceHD()) c = {2 * c.x, 2 * c.y};
    auto angle = [&](engine::Vec2 p) {
      float a = std::atan2(p.y - c.y, p.x - c.x) * 57.29578f;
      return a < 0 ? a + 360 : a;
    };
    const float aNow = angle(touch->location);
    float aPrev = angle(touch->previous);
    // The wheel's rotation counts against the angle from atan2, hence the minus. A step across 0
    // is off by a full turn here, which looks the same, so only the sum below needs the
    // correction.
    wheel->setRotation(wheel->getRotation() - (aNow - aPrev));
    // From 355 to 5 the plain difference is -350. With aPrev moved to -5 it is 10, and
    // dragRevolutions changes by 10 / -360 = -0.028 instead of almost a whole turn the other way.
    if (aNow > 270 && aPrev < 90)
      aPrev += 360;
    else if (aNow < 90 && aPrev > 270)
      aPrev -= 360;
    dragRevolutions += (aNow - aPrev) / -360;
  }
  NotificationLayer::onTouchMoved(touch);
}

void SpinAndWinLayer::EndDrag(engine::Touch* touch) {
  if (touch && touch == trackedTouch) {
    const double elapsed = rewards::Now() - touchStartTime;
    // A release at the grab's instant, or across a clock step, launches nothing.
    if (elapsed > 0 && std::isfinite(elapsed)) {
      // The speed is the average over the whole hold, so a pause before the release weakens the
      // flick: one turn in 0.5 s gives 2, the same turn in 2 s gives 0.5 and starts no spin.
      float v = static_cast<float>(dragRevolutions / elapsed);
      if (std::isfinite(v)) {
        if (v > kMaxRevolutionsPerSecond) v = kMaxRevolutionsPerSecond;
        if (v < -kMaxRevolutionsPerSecond) v = -kMaxRevolutionsPerSecond;
        std::fprintf(stderr, "SpinAndWinLayer: flick %.3f\n", v);
        RotateWheelWithRevolutions(v, kSpinDuration);
      }
    }
    trackedTouch = nullptr;
    // Runs even when the release starts no spin, so the old result line leaves after any drag.
    SlideResultLineOut();
  }
  if (isVisible()) dragRevolutions = 0;
}

void SpinAndWinLayer::onTouchEnded(engine::Touch* touch) {
  EndDrag(touch);
  NotificationLayer::onTouchEnded(touch);
}

void SpinAndWinLayer::onTouchCancelled(engine::Touch* touch) {
  if (isVisible()) EndDrag(touch);
  NotificationLayer::onTouchCancelled(touch);
}

// The sign of v is the direction, and a negative one turns the wheel back. Two turns a second over
// 4 s make 360 * 2 * 4 = 2880 degrees, eight full turns.
void SpinAndWinLayer::RotateWheelWithRevolutions(float v, float duration) {
  if (!std::isfinite(v) || std::fabs(v) < kMinRevolutionsPerSecond || !wheel) return;
  spinning = busy = true;
  spinElapsed = 0;
  spinDuration = duration;
  // Starting from an angle in [0, 360) keeps the rotation from growing spin after spin, which
  // would cost float precision.
  spinStartAngle = NormaliseAngle(wheel->getRotation());
  wheel->setRotation(spinStartAngle);
  spinTotalAngle = 360 * v * duration;
  PlaySound("spinthewheel_spin");
}

void SpinAndWinLayer::SlideResultLineOut() {
  const float w = rewards::LineWidth({titleLabel, prizeLabel, prizeCashIcon});
  rewards::SlideLineOut({titleLabel, prizeLabel, prizeCashIcon}, -(w / 2 + Window().width / 2),
                        kResultSlideOut);
}

// The texts and the cash icon's visibility must be set before this call, because SlideLineIn
// measures the visible nodes to centre them.
void SpinAndWinLayer::SlideResultLineIn() {
  titleLabel->setVisible(true);
  titleLabel->setAnchorPoint({0, 0.55f});
  prizeLabel->setVisible(true);
  rewards::SlideLineIn({titleLabel, prizeLabel, prizeCashIcon}, kTitleSlide);
}

// --- the frame ---

void SpinAndWinLayer::update(float dt) {
  NotificationLayer::update(dt);
  if (!isVisible() || !wheel) return;
  if (awardDelay > 0) {
    awardDelay -= dt;
    if (awardDelay < 0) {
      awardDelay = 0;
      // After "Spin the wheel again!" awardState is AwardNone, so the end of the delay only frees
      // the wheel.
      if (awardState == AwardManager || awardState == AwardInvestor) {
        HandOverCharacter();
        // The handover opens another screen, and the rest of the frame is skipped because wheel is
        // null if that has hidden this one.
        return;
      }
    }
  }
  const float prev = wheel->getRotation();
  if (spinning) {
    spinElapsed += dt;
    if (spinElapsed >= spinDuration) {
      spinning = false;
      // Held at the full duration so that the blend is exactly 1 and the wheel stops at its
      // planned angle.
      spinElapsed = spinDuration;
      SettleSpin();
    }
    wheel->setRotation(spinStartAngle + spinTotalAngle * BezierBlend(spinElapsed / spinDuration));
  }
  if (pointer && pointer->getRotation() != 0) {
    const float r = pointer->getRotation();
    // At 60 frames a second a step is 8.3 degrees, so a flap of 10 goes to 1.7 and then to 0.
    // Comparing with the step keeps the pointer from swinging past zero.
    const float step = kPointerReturnSpeed * dt;
    pointer->setRotation(std::fabs(r) <= step ? 0 : r - (r > 0 ? step : -step));
  }
  const float rotation = wheel->getRotation();
  if (rotation != prev && pointer) {
    const float a = NormaliseAngle(rotation + 90), b = NormaliseAngle(prev + 90);
    // When the rotation goes from 10 to 25, b is 100 and a is 115, so the boundary 112.5 counts as
    // crossed. The intervals are half open, so a boundary on which a frame ends is not counted
    // twice. The break allows one click per frame, however many boundaries a fast frame passes.
    for (int k = 0; k < kSegments; ++k) {
      const float boundary = segmentAngles[k];
      const bool crossed =
          rotation > prev ? (b <= boundary && boundary < a) : (a < boundary && boundary <= b);
      if (!crossed) continue;
      pointer->setRotation(rotation > prev ? -kPointerFlap : kPointerFlap);
      PlaySound("spinthewheel_click");
      break;
    }
  }
  if (IsFreeSpinDue()) {
    // The button changes only when the availability of a video changes, so its text is not set
    // again every frame.
    if (claimSpinItem && CanShowVideoAd() && !claimSpinItem->isEnabled()) {
      claimSpinItem->setEnabled(true);
      claimSpinItem->SetLabel2Text("watch a trailer", rewards::kFontSmall);
    } else if (claimSpinItem && !CanShowVideoAd() && claimSpinItem->isEnabled()) {
      claimSpinItem->setEnabled(false);
      claimSpinItem->SetLabel2Text("fetching ads...", rewards::kFontSmall);
    }
  } else {
    UpdateNextFreeSpinTime();
    const MainLayer* main = Main();
    if (nextFreeSpinTimeLabel->isVisible() && main && main->getSpinAndWinSpinsCount() >= 1)
      UpdateNextFreeSpinLabels();
  }
}

void SpinAndWinLayer::SettleSpin() {
  MainLayer* main = Main();
  if (!main) return;
  const int prize = segmentPrizes[GetSectorForRotation(wheel->getRotation())];
  prizeCashIcon->setVisible(false);
  // The wheel can be spun with no spins left. The count is checked here, after the spin, and such
  // a spin ends in "Sorry" without a prize.
  if (main->getSpinAndWinSpinsCount() < 1) {
    titleLabel->setString("Sorry. ");
    prizeLabel->setString(IsFreeSpinDue() ? "Claim or get more spins!" : "Get more spins!");
    awardState = AwardNone;
    busy = false;
    SlideResultLineIn();
    return;
  }
  titleLabel->setString("You won ");
  if (prize != kCharacterPrize) {
    awardState = AwardCash;
    busy = false;
    prizeCashIcon->setVisible(true);
    prizeLabel->setString(rewards::BoostedAmountText(prize, cashX2, cashX3));
    main->AddCash(rewards::BoostFactor(cashX2, cashX3) * prize, true);
    UpdateCash(true, true);
  } else {
    const bool managerFree = !AreAllManagersHired(), investorFree = !AreAllStockholdersHired();
    const bool robotBuilt = PlatformLevel(main, ToInt(PlatformKind::Robot)) >= 1;
    bool manager = false, investor = false;
    // With both kinds open, an investor roll counts only if the robot platform is built, and
    // otherwise falls to a manager. With only investors left and no robot platform nothing can be
    // given, and the spin ends in "Sorry".
    if (managerFree && investorFree) {
      const bool investorRoll = lrand48() % 100 >= kManagerChance;
      investor = investorRoll && robotBuilt;
      manager = !investor;
    } else if (managerFree) {
      manager = true;
    } else if (investorFree && robotBuilt) {
      investor = true;
    }
    if (manager || investor) {
      prizeLabel->setString(manager ? "a Manager" : "an Investor");
      awardState = manager ? AwardManager : AwardInvestor;
      // busy stays true through the delay and the handover, until the next OnShow clears it.
      awardDelay = kCharacterDelay;
      PlaySound("spinthewheel_won_character");
    } else {
      titleLabel->setString("Sorry. ");
      prizeLabel->setString("Spin the wheel again!");
      // Leaving AwardNone here also means that the spin is not taken from the count below.
      awardState = AwardNone;
      busy = false;
      awardDelay = kSorryDelay;
    }
  }
  // A spin is spent only when it brought a prize. Cash is settled by now, so its state is cleared
  // and the wheel is free again. A character keeps its state, which update() needs for the
  // handover.
  if (awardState != AwardNone) {
    for (int id : task::kWinSpinPrize) main->IncrementTask(id, 1);
    main->setSpinAndWinSpinsCount(main->getSpinAndWinSpinsCount() - 1);
    UpdateSpinsLabel();
    UpdateNextFreeSpinLabels();
    if (awardState == AwardCash) awardState = AwardNone;
  }
  SlideResultLineIn();
}

// The choice is made at the handover and not in SettleSpin, so hires made during the delay are
// taken into account. Managers are drawn by platform: each built platform with a free place has
// the same chance, however many places it has left.
void SpinAndWinLayer::HandOverCharacter() {
  MainLayer* main = Main();
  if (!main) return;
  if (awardState == AwardManager) {
    int open[kPlatformKindCount], count = 0;
    for (int kind = 0; kind < kPlatformKindCount; ++kind)
      if (PlatformLevel(main, kind) >= 1 && main->GetManagersCount(kind) < kMaxManagersPerPlatform)
        open[count++] = kind;
    if (count == 0) return;
    const int kind = open[lrand48() % count];
    main->HireNextManager(kind);
    ShowManagers(PlatformKindAt(kind), false, MenuLayerId::SpinAndWin);
  } else if (awardState == AwardInvestor) {
    int free[kInvestorCount], count = 0;
    for (int investor = 0; investor < kInvestorCount; ++investor)
      if (!main->IsInvestorPurchased(investor)) free[count++] = investor;
    if (count == 0) return;
    const int investor = free[lrand48() % count];
    main->PurchaseInvestor(investor);
    ShowInvestor(investor, ToInt(MenuLayerId::SpinAndWin));
  }
}

// --- the free spin ---

void SpinAndWinLayer::MenuCallback(engine::Node* sender) {
  // No spin is granted here. It comes in OnVideoAdDidHide, after the video has been shown and
  // closed.
  if (sender && sender->getTag() == kTagClaimSpin && dynamic_cast<MyMenuItem*>(sender) && CanShowVideoAd()) {
    video.Start();
    GameManager::Instance()->ShowVideoAd();
    claimSpinItem->setEnabled(false);
  }
  NotificationLayer::MenuCallback(sender);
}

void SpinAndWinLayer::OnVideoAdVideoCompleted(bool skipped) {
  if (!isVisible()) return;
  if (video.Completed(skipped))
    if (MainLayer* main = Main()) main->VideoAdWatchedNow();
}

void SpinAndWinLayer::OnVideoAdDidHide() {
  MainLayer* main = Main();
  // TakeWatched is asked last, so a hidden screen or a missing main layer returns before the
  // watched video is taken.
  if (!isVisible() || !main || !video.TakeWatched()) return;
  main->setSpinAndWinSpinsCount(main->getSpinAndWinSpinsCount() + 1);
  main->setFirstFreeSpinAndWinDone(true);
  main->SetNextFreeSpinAndWinTime(true, false);
  // These two read the free spin time and the spin count, so they must follow the setters above.
  UpdateFreeSpinElements();
  UpdateSpinsLabel();
  rewards::LogAppEvent("VideoAd - claim spin");
  main->VideoAdWatchedNow();
  // The claim gives the spin even with no ticket left; the ticket count never goes below 0.
  if (main->HasVideoAdsTickets()) main->OnVideoAdsWatchAd();
  prizeLabel->setVisible(false);
  titleLabel->setVisible(true);
  // The title stands alone again, so it returns to the centred anchor and enters from the left as
  // in OnShow.
  titleLabel->setAnchorPoint({0.5f, 0.55f});
  titleLabel->setString("Spin and Win!");
  titleLabel->stopAllActions();
  titleLabel->setPositionX(-rewards::ScaledWidth(titleLabel) / 2);
  titleLabel->runAction(engine::EaseElasticOut::create(
      engine::MoveTo::create(kTitleSlide, {Window().width / 2, titleLabel->getPositionY()}),
      rewards::kElasticPeriod));
  PlaySound("claim_spin");
}

void RegisterSpinAndWinLayer() {
  GameManager::RegisterScreen(MenuLayerId::SpinAndWin, [] { return SpinAndWinLayer::create(); });
  // The free spin came due; a wheel already shown hears of it instead.
  PopupRow row{MenuLayerId::SpinAndWin, PopupStep::FreeSpin};
  row.condition = [](const MainLayer& main) {
    // A time of 0 opens no popup, although IsFreeSpinDue counts it as due. The allow flag has to
    // be set as well.
    const double due = main.NextFreeSpinAndWinTime;
    return sharedGameManager()->GetTimeIntervalSinceOSRefDate() >= due && due > 0 &&
           main.getAllowSpinAndWinToShow();
  };
  row.savedFlag = &MainLayer::setAllowSpinAndWinToShow;
  row.refresh = [] { TellIfShown(MenuLayerId::SpinAndWin, &FreeSpinReadyListener::OnFreeSpinReady); };
  RegisterPopup(row);
}
