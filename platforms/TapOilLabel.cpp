/*
 * Runs one floating reward effect that is built once and can be replayed. init creates the
 * sprites, the label and the reusable actions; Setup puts everything back to its starting state
 * for one showing, starts the actions and attaches the node to the owner's page. From then on
 * update moves the pieces by age_, starts the label's shrink itself, and reports to the owner once
 * label and drop have both shrunk away.
 */
#include "platforms/TapOilLabel.h"

#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/BigNumberText.h"
#include "game/GameStyle.h"
#include "platforms/PlatformLayer.h"
#include "platforms/PlatformScenery.h"

bool TapOil::init() {
  ring_ = scenery::MakeSprite("ring.png");
  ring_->setColor({0, 0, 0});
  addChild(ring_);
  drop_ = scenery::MakeSprite("oil_drop.png");
  drop_->setColor({0, 0, 0});
  drop_->setAnchorPoint({0.5f, 1.0f});
  addChild(drop_);
  label_ = engine::Label::create(style::kFontSmall, "TEXT");
  if (label_) {
    label_->setScale(0.9f);
    label_->setColor({0, 0, 0});
    label_->setAnchorPoint({0.5f, 0});
    addChild(label_);
  }
  cashIcon_ = scenery::MakeSprite("icon_cash_big.pvr");
  cashIcon_->setAnchorPoint({0, 0.5f});
  addChild(cashIcon_);
  // The 0.1 s delay matches the first 0.1 s in update, when nothing moves, so a piece starts to
  // grow and to travel together.
  auto pop = [](float scale) -> engine::Action* {
    return engine::Sequence::create(engine::DelayTime::create(0.1f),
                                    engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, scale)));
  };
  labelPopOil_ = pop(0.8f);
  labelPopCash_ = pop(1.6f);
  dropPop_ = pop(1);
  labelShrink_ = engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0));
  ringShrink_ = engine::ScaleTo::create(0.3f, 0);
  return true;
}

void TapOil::Setup(PlatformLayer* owner, int z, engine::Vec2 position, const BigNumber& amount, bool isCash) {
  scheduleUpdate();
  isCash_ = isCash;
  float u = scenery::Unit();
  float labelWidth = 0;
  if (label_) {
    // Actions left from an earlier showing must end first, because the same action objects are
    // started again below.
    label_->stopAllActions();
    label_->setColor(isCash ? style::kCashGreen : style::kBlack);
    FormatCashTextShortWithPostfix(amount, text_);
    text_.insert(text_.begin(), '+');
    label_->setString(text_);
    label_->setScale(0);
    label_->setPosition({0, 0});
    if (engine::Action* pop = isCash ? labelPopCash_.get() : labelPopOil_.get()) label_->runAction(pop);
    label_->setOpacity(255);
    labelWidth = label_->getContentSize().width;
  }
  cashIcon_->setVisible(isCash);
  cashIcon_->setScale(0);
  // The label is centred on x 0 and ends at scale 1.6, so half its final width plus a gap clears
  // it: with u 1 and a width of 100 the icon's left edge is at 20 + 80 = 100.
  cashIcon_->setPosition({20 * u + 1.6f * labelWidth / 2, 0.6f * cashIcon_->getContentSize().height});
  drop_->stopAllActions();
  drop_->setScale(0);
  drop_->setPosition({0, 0});
  drop_->setOpacity(255);
  if (dropPop_) drop_->runAction(dropPop_.get());
  ring_->stopAllActions();
  ring_->setScale(0.7f);
  if (ringShrink_) ring_->runAction(ringShrink_.get());
  age_ = 0;
  owner_ = owner;
  setPosition(position);
  engine::Node* parent = owner ? owner->GetPageParent() : nullptr;
  // z is applied just when the parent changes; a reuse on the same page keeps the node where it
  // is.
  if (parent && getParent() != parent) {
    if (getParent()) removeFromParent(false);
    parent->addChild(this, z);
  }
}

void TapOil::Cleanup() {
  for (engine::Node* node : {static_cast<engine::Node*>(ring_), static_cast<engine::Node*>(drop_),
                             static_cast<engine::Node*>(label_), static_cast<engine::Node*>(cashIcon_)})
    if (node && node->getParent()) node->removeFromParent();
}

void TapOil::update(float dt) {
  age_ += dt;
  // Scale 0 is the label's state both before its pop and after its shrink; the count of running
  // actions tells the two apart.
  bool labelIdle = !label_ || (label_->getNumberOfRunningActions() == 0 && label_->getScale() == 0);
  if (labelIdle && drop_->getNumberOfRunningActions() == 0 && drop_->getScaleY() == 0) {
    if (owner_) owner_->OnTapOilDone(this);
    return;
  }
  float u = scenery::Unit();
  // Oil rises at 20u per second from 0.1 s and at 200u after 0.3 s, shrinking after 0.5 s. Cash
  // rises at 200u from 0.1 s and at 400u after 0.6 s, shrinking after 1 s.
  float v = (isCash_ ? 400 : 200) * u;
  float k = isCash_ ? 2 : 1;
  if (age_ > 0.3f * k) {
    if (age_ > 0.5f * k && label_ && label_->getNumberOfRunningActions() == 0 && label_->getScale() > 0)
      if (labelShrink_) label_->runAction(labelShrink_.get());
  } else if (age_ > 0.1f) {
    v *= isCash_ ? 0.5f : 0.1f;
  } else {
    v = 0;
  }
  if (label_) {
    label_->setPositionY(label_->getPositionY() + v * dt);
    if (isCash_) {
      cashIcon_->setPositionY(label_->getPositionY() + 0.6f * cashIcon_->getContentSize().height);
      // 0.625 * 1.6 = 1, so the icon reaches full size just as the cash label does.
      cashIcon_->setScale(0.625f * label_->getScale());
    }
  }
  float fall = age_ <= 0.1f ? 0 : (age_ <= 0.3f ? v * 0.1f : v);
  drop_->setPositionY(drop_->getPositionY() - fall * dt);
  // Once its pop has ended, the drop loses height faster than width. Height reaches 0 after about
  // 0.2 s, which ends this step and satisfies the test at the top of update.
  if (drop_->getNumberOfRunningActions() == 0 && drop_->getScaleY() > 0) {
    drop_->setScaleX(std::max(0.0f, drop_->getScaleX() - 3 * dt));
    drop_->setScaleY(std::max(0.0f, drop_->getScaleY() - 5 * dt));
  }
}
