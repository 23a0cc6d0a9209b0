/*
 * Runs a bonus package that drifts in under a parachute, falls when touched, and pays oil or cash
 * when touched again on the ground. Tick drives the states Parachuting, Falling, Landed, Opening
 * and Rewarded; a box left alone on the ground goes to Done and fades without a reward. OnTouched
 * makes the two moves that depend on the player, and Tick returns false once the package is
 * finished. The object's position places the parachute and box through the update hooks, and what
 * it stands for changes with state_, so the state must be set before the position. The nodes are
 * kept from init to Destroy and are only attached and detached between uses.
 */
#include "platforms/Package.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/ParticleEffect.h"
#include "game/BigNumber.h"
#include "game/BigNumberText.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformLayer.h"

namespace {
constexpr float kPi = 3.14159265358979f;
// Fraction of the parachute's height below its anchor, and so also how far down the box hangs.
constexpr float kParachuteAnchorY = 0.6f;
constexpr float kLabelScale = 0.9f;
constexpr float kLabelGrowTime = 0.6f;
constexpr float kLabelShrinkAfter = 1.6f;
constexpr float kRiseSpeed = 200;
constexpr float kSlowRiseSpeed = 20;
constexpr float kBoxFadePerSecond = 1.5f;
constexpr float kParachuteFadePerSecond = 2.0f;

float Unit() { return GameManagerBase::HasInstance() ? sharedGameManager()->GetScaleUnitFactor() : 1.0f; }
// A whole number from 0 to 99, so a test of "< 92" holds in about 92 percent of draws.
int R100() { return static_cast<int>(lrand48() % 100); }
void Play(const char* sound) {
  if (GameManagerBase::HasInstance()) sharedGameManager()->PlayAudio(sound, false, 1.0f, false);
}
// Landing dust and the burst, over the page (the main layer is their parent).
void PlayEffect(ParticleEffectKind kind, engine::Vec2 at) {
  constexpr int kEffectZ = 52;
  if (MainLayerPools* pools = MainLayerPools::Current())
    if (GameObject* effect = pools->CreateParticleEffect(static_cast<int>(kind), kEffectZ, nullptr))
      effect->SetPosition(at, true);
}
// Holds a reference of its own, so the node outlives its removal from the parent in Cleanup and
// can be added again by Setup.
template <class T>
void Keep(T*& field, T* node) {
  field = node;
  if (field) field->retain();
}
// Undoes Keep. Clearing the field makes a second call do nothing, which matters because Destroy
// also runs from the destructor.
template <class T>
void Let(T*& field) {
  if (!field) return;
  field->removeFromParent(true);
  field->release();
  field = nullptr;
}
}  // namespace

Package::~Package() { Destroy(); }

bool Package::init() {
  if (!GameObject::init()) return false;
  Keep(box_, engine::Sprite::create("package_box.png"));
  Keep(parachute_, engine::Sprite::create("package_parachute.png"));
  Keep(label_, engine::Label::create(style::kFontSmall, "", engine::Label::Alignment::Center));
  Keep(oilIcon_, engine::Sprite::create("icon_oil.pvr"));
  Keep(cashIcon_, engine::Sprite::create("icon_cash.pvr"));
  if (box_) {
    box_->setTag(kTouchTag);
    // The box is placed by its top edge, so its bottom lies BoxHeight below its position. The
    // landing height and the effects count on this.
    box_->setAnchorPoint({0.5f, 1.0f});
  }
  if (parachute_) {
    parachute_->setTag(kTouchTag);
    parachute_->setAnchorPoint({0.5f, kParachuteAnchorY});
  }
  if (label_) {
    label_->setAnchorPoint({0.5f, 0.6f});
    label_->setColor(style::kBlack);
  }
  if (oilIcon_) {
    oilIcon_->setAnchorPoint({0, 0.5f});
    oilIcon_->setColor(style::kBlack);
  }
  if (cashIcon_) cashIcon_->setAnchorPoint({0, 0.5f});
  // The package starts left of the screen.
  SetTrashWhenLeftOfScreen(false);
  return true;
}

void Package::Destroy() {
  Let(box_);
  Let(parachute_);
  Let(label_);
  Let(oilIcon_);
  Let(cashIcon_);
  GameObject::Destroy();
}

MainLayer* Package::GetMainLayer() {
  return GameManagerBase::HasInstance() ? GameManager::GetMainLayer() : nullptr;
}

engine::Size Package::ParachuteSize() const {
  return parachute_ ? parachute_->getContentSize() : engine::Size{};
}
float Package::BoxHeight() const { return box_ ? box_->getContentSize().height : 0; }

// Restores what an earlier run may have changed: the box hidden by opening or faded in Done, and
// the parachute shrunk and faded. The state is set before the position because OnPositionUpdated
// moves the parachute only while Parachuting.
void Package::Setup(engine::Node* parent, int zOrder, PlatformLayer* platform) {
  GameObject::Setup(parent, -2);
  platform_ = platform;
  state_ = PackageState::Parachuting;
  stateTime_ = 0;
  bounced_ = false;
  fallSpeed_ = 0;
  bobDirection_ = R100() > 49 ? 1.0f : -1.0f;
  bobTimer_ = kBobPeriod;
  driftDirection_ = 1;
  swingDirection_ = R100() > 49 ? 1.0f : -1.0f;
  if (parachute_) {
    parachute_->setVisible(true);
    parachute_->setScale(1);
    parachute_->setOpacity(255);
  }
  if (box_) {
    box_->setVisible(true);
    box_->setOpacity(255);
  }
  for (engine::Node* n : {static_cast<engine::Node*>(label_), static_cast<engine::Node*>(oilIcon_),
                          static_cast<engine::Node*>(cashIcon_)})
    if (n) n->setVisible(false);
  if (parent)
    for (engine::Node* n : {static_cast<engine::Node*>(box_), static_cast<engine::Node*>(parachute_),
                            static_cast<engine::Node*>(label_), static_cast<engine::Node*>(oilIcon_),
                            static_cast<engine::Node*>(cashIcon_)})
      if (n) parent->addChild(n, zOrder);
  float h = engine::Director::shared().getWinSize().height;
  // Starts with the parachute's right edge at the left side of the screen, wholly out of view.
  SetPositionX(-ParachuteSize().width / 2, true);
  SetPositionY(0.75f * h, true);
  SetRotation(0);
}

// The nodes are children of the page parent given to Setup, so they must be detached here one by
// one. The references stay for the next Setup.
void Package::Cleanup() {
  for (engine::Node* n : {static_cast<engine::Node*>(box_), static_cast<engine::Node*>(parachute_),
                          static_cast<engine::Node*>(label_), static_cast<engine::Node*>(oilIcon_),
                          static_cast<engine::Node*>(cashIcon_)})
    if (n && n->getParent()) n->removeFromParent(true);
  GameObject::Cleanup();
}

void Package::OnPositionUpdated() {
  // Once the box is falling the parachute no longer follows, and fades where it was let go.
  if (state_ == PackageState::Parachuting && parachute_) parachute_->setPosition(GetPosition());
  UpdateBoxPosAndRot();
  GameObject::OnPositionUpdated();
}

void Package::OnRotationUpdated() {
  if (parachute_) parachute_->setRotation(GetRotation());
  UpdateBoxPosAndRot();
  GameObject::OnRotationUpdated();
}

void Package::UpdateBoxPosAndRot() {
  if (!box_) return;
  if (state_ == PackageState::Parachuting) {
    // The box hangs from the parachute's lower edge and swings with it.
    float d = -(ParachuteSize().height * kParachuteAnchorY);
    // Node rotation is clockwise in degrees, while sin and cos take counterclockwise radians,
    // hence the minus sign. With a parachute 100 high, d is -60: at rotation 0 the box hangs at
    // (0, -60), and at 10 degrees at about (-10.4, -59.1).
    float a = GetRotation() * (-kPi / 180);
    box_->setPosition(GetPosition() + engine::Vec2(-std::sin(a) * d, std::cos(a) * d));
  } else {
    box_->setPosition(GetPosition());
  }
  box_->setRotation(GetRotation());
}

void Package::EnterState(PackageState state) {
  state_ = state;
  stateTime_ = 0;
}

// The first touch drops the box and the second, after landing, opens it. Touches in the other
// states do nothing, so a package can't be opened twice.
void Package::OnTouched() {
  if (state_ == PackageState::Landed) {
    EnterState(PackageState::Opening);
    if (box_) box_->setVisible(false);
    // The position is the box's top edge, so half its height down is its middle.
    PlayEffect(ParticleEffectKind::PackageBoxExplode, {GetPositionX(), GetPositionY() - BoxHeight() / 2});
    Play("package_box_explode");
  } else if (state_ == PackageState::Parachuting) {
    fallSpeed_ = 0;
    // Must come before the position changes below, or the parachute would be pulled down with the
    // box. From here on the position means the box's top, not the parachute's anchor.
    state_ = PackageState::Falling;
    SetRotation(0);
    // The box keeps its place while the parachute is let go.
    SetPositionY(GetPositionY() - ParachuteSize().height * kParachuteAnchorY, true);
    Play("package_box_drop");
  }
}

// Gives the y of the box's top when its bottom rests 8 units above the ground platform's lower
// edge. With a unit of 1, a top of 600, a height of 100 and a box 80 high, the result is 588 and
// the box's bottom is at 508.
float Package::LandingHeight() const {
  float u = Unit();
  float top = platform_ ? platform_->GetGroundPlatformTopY() : 0;
  float height = platform_ ? platform_->GetGroundPlatformHeight() : 0;
  return top - (height - 8 * u) + BoxHeight();
}

// Crosses the screen to the right, turns back, turns once more near the left edge and then leaves
// on the right. With a screen 1000 wide and a parachute 200 wide, it starts at -100, turns at 800
// and at 200, and is gone beyond 1100.
bool Package::TickParachuting(float dt) {
  float u = Unit();
  float w = engine::Director::shared().getWinSize().width;
  float wp = ParachuteSize().width;
  SetPositionX(GetPositionX() + kDriftSpeed * u * dt * driftDirection_, true);
  SetPositionY(GetPositionY() + kBobSpeed * u * dt * bobDirection_, true);
  bobTimer_ -= dt;
  if (bobTimer_ <= 0) {
    bobTimer_ = kBobPeriod;
    bobDirection_ = -bobDirection_;
  }
  // Tested first, since the last pass to the right would otherwise turn again at w - wp.
  if (bounced_ && driftDirection_ > 0) {
    if (GetPositionX() > w + wp / 2) {
      if (MainLayer* main = GetMainLayer()) main->OnPackageLeftTheScreen();
      // Ends the package before the swing and the base Tick, after the main layer has been told.
      return false;
    }
  } else if (driftDirection_ > 0 && GetPositionX() > w - wp) {
    driftDirection_ = -1;
    SetPositionX(w - wp, true);
  } else if (driftDirection_ < 0 && GetPositionX() < wp) {
    bounced_ = true;
    driftDirection_ = 1;
    SetPositionX(wp, true);
  }
  // The swing is held at its limit when it turns, so a long frame can't carry it further.
  float r = GetRotation() + kSwingSpeed * swingDirection_ * dt;
  if (r > kSwingLimit) {
    swingDirection_ = -1;
    r = kSwingLimit;
  } else if (r < -kSwingLimit) {
    swingDirection_ = 1;
    r = -kSwingLimit;
  }
  SetRotation(r);
  return GameObject::Tick(dt);
}

// Picks the reward, pays it at once and then starts the label and icon, so the payment doesn't
// depend on the animation. The counter makes the first and third packages oil and the second cash.
// After those, cash comes up in about 5.6 percent of cases: 8 percent that miss the first draw,
// times 70 percent. Without a main layer nothing is paid.
void Package::PayReward() {
  MainLayer* main = GetMainLayer();
  int c = main ? main->getPackagesCounter() : 0;
  if (c == 0 || c == 2)
    rewardKind_ = 0;
  else if (c == 1)
    rewardKind_ = 1;
  else if (R100() < 92)
    rewardKind_ = 0;
  else
    rewardKind_ = R100() < 70 ? 1 : 0;
  if (main) main->setPackagesCounter(c + 1);
  std::string text;
  if (rewardKind_ == 0) {
    BigNumber reward;
    if (main) {
      int n = main->GetUnlockedPlatformsCount();
      // With 5 unlocked platforms the price is asked for 5 and 4; from 11 on both arguments are
      // the same.
      int m = n < 11 ? n - 1 : n;
      reward.Set(main->GetAverageLevelUpPrice(n, m));
      // Dividing by 8 and multiplying by 4 leaves half the average price: 1000 becomes 125 and
      // then 500.
      reward.Div(8);
      reward.Mul(4);
      main->AddOil(reward);
      main->OnOilChanged(false, 1);
    }
    text = "+" + FormatCashTextShortWithPostfix(reward) + " ";
    if (label_) label_->setColor(style::kBlack);
  } else {
    int r = R100();
    // Pays 2, 4, 6 or 10 cash, with chances of about 29, 30, 30 and 11 percent.
    int v = r < 29 ? 1 : r < 59 ? 2 : r < 89 ? 3 : 5;
    if (main) main->AddCash(2 * v, false);
    text = "+" + std::to_string(2 * v) + " ";
    if (label_) label_->setColor(style::kCashGreen);
  }
  engine::Sprite* icon = rewardKind_ == 0 ? oilIcon_ : cashIcon_;
  if (label_) {
    label_->setString(text);
    label_->setVisible(true);
    label_->setPosition(GetPosition());
    label_->setScale(0);
    label_->setOpacity(255);
    label_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kLabelGrowTime, kLabelScale)));
  }
  if (icon) {
    float labelWidth = label_ ? label_->getContentSize().width : 0;
    icon->setVisible(true);
    // Puts the icon's left edge at the label's right edge. The label is centred and grows to a
    // scale of 0.9, so half its final width is 0.45 of the unscaled one; change this factor
    // together with kLabelScale. The text must be set before the width is read.
    icon->setPosition({GetPositionX() + labelWidth * 0.45f, GetPositionY()});
    icon->setScale(0);
    icon->setOpacity(255);
    icon->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kLabelGrowTime, kLabelScale)));
  }
  Play("package_box_give");
}

// Takes a little under half a second, because cutting the opacity to a whole number each frame
// adds to the loss. The scale falls by one per second, so the parachute is at about half size when
// it's hidden.
void Package::FadeParachute(float dt) {
  if (!parachute_ || !parachute_->isVisible()) return;
  float o = parachute_->getOpacity() / 255.0f - kParachuteFadePerSecond * dt;
  if (o > 0) {
    parachute_->setOpacity(static_cast<uint8_t>(o * 255));
    parachute_->setScale(parachute_->getScale() - dt);
  } else {
    parachute_->setVisible(false);
  }
}

bool Package::Tick(float dt) {
  stateTime_ += dt;
  float u = Unit();
  switch (state_) {
    case PackageState::Parachuting:
      // Returns here, so the parachute starts fading only after it has been let go.
      return TickParachuting(dt);
    case PackageState::Falling: {
      // Speed grows up to a fixed limit. Both are multiplied by the unit, so the fall looks alike
      // at each screen scale.
      fallSpeed_ = std::min(fallSpeed_ + kFallAcceleration * u * dt, kFallSpeedLimit * u);
      SetPositionY(GetPositionY() - fallSpeed_ * dt, false);
      float landing = LandingHeight();
      if (GetPositionY() <= landing) {
        EnterState(PackageState::Landed);
        // Puts the box exactly on the ground, since the last step of the fall may have carried it
        // below.
        SetPositionY(landing, false);
        PlayEffect(ParticleEffectKind::PackageBoxLand, {GetPositionX(), landing - BoxHeight()});
        Play("package_box_land");
      }
      break;
    }
    case PackageState::Landed:
      // Nobody touched the box in time: it fades in Done, where touches are ignored.
      if (stateTime_ > kLandedTimeout) EnterState(PackageState::Done);
      break;
    case PackageState::Opening:
      if (stateTime_ > kOpeningTime) {
        EnterState(PackageState::Rewarded);
        PayReward();
      }
      break;
    case PackageState::Rewarded: {
      // Both tests are needed: the label is also at scale 0 when it starts to grow, but then an
      // action is running. With no label there is nothing to show, and the reward has already been
      // paid.
      if (!label_ || (label_->getNumberOfRunningActions() == 0 && label_->getScale() == 0)) return false;
      // Rises slowly while growing, then ten times faster: 12 units in the first 0.6 seconds, then
      // 200 a second.
      float v = stateTime_ <= kLabelGrowTime ? kSlowRiseSpeed * u : kRiseSpeed * u;
      // The count of running actions keeps the shrinking from being started again on each frame.
      // It lasts 0.6 seconds, so the label is gone about 2.2 seconds after the reward.
      if (stateTime_ > kLabelShrinkAfter && label_->getNumberOfRunningActions() == 0) {
        label_->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kLabelGrowTime, 0)));
        engine::Sprite* icon = rewardKind_ == 0 ? oilIcon_ : cashIcon_;
        if (icon) icon->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kLabelGrowTime, 0)));
      }
      label_->setPositionY(label_->getPosition().y + v * dt);
      engine::Sprite* icon = rewardKind_ == 0 ? oilIcon_ : cashIcon_;
      if (icon) icon->setPositionY(label_->getPosition().y);
      break;
    }
    case PackageState::Done: {
      // A missing box counts as fully faded, so box_ is known to be set after the return.
      float o = box_ ? box_->getOpacity() / 255.0f - kBoxFadePerSecond * dt : 0;
      if (o <= 0) return false;
      box_->setOpacity(static_cast<uint8_t>(o * 255));
      break;
    }
  }
  // Called in the states after the parachute is let go, so the fade carries on even if the box
  // lands first.
  FadeParachute(dt);
  return GameObject::Tick(dt);
}
