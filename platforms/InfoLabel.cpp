/*
 * Plays one floating text from pop-in to shrink-out. Setup restarts the label for a new text, and
 * update moves it, starts the shrinking and reports to the owner once it has gone. The label's
 * scale and its running actions serve as the state, with no separate flag.
 */
#include "platforms/InfoLabel.h"

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "game/GameStyle.h"
#include "platforms/PlatformLayer.h"
#include "platforms/PlatformScenery.h"

bool MovableInfoLabel::init() {
  label_ = engine::Label::create(style::kFontSmall, "TEXT");
  if (label_) addChild(label_);
  popIn_ = engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 0.7f));
  shrink_ = engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0));
  return true;
}

void MovableInfoLabel::Setup(PlatformLayer* owner, engine::Node* parent, int z, engine::Vec2 position,
                             const std::string& text) {
  scheduleUpdate();
  if (label_) {
    label_->stopAllActions();
    label_->setString(text);
    label_->setScale(0);
    if (popIn_) label_->runAction(popIn_.get());
    label_->setOpacity(255);
  }
  age_ = 0;
  direction_ = {0, 1};
  owner_ = owner;
  setPosition(position);
  setOpacity(255);
  // A label already under this parent stays where it is, and z is then not applied again.
  if (parent && getParent() != parent) {
    if (getParent()) removeFromParent(false);
    parent->addChild(this, z);
  }
}

void MovableInfoLabel::Cleanup() {
  if (label_ && label_->getParent()) label_->removeFromParent();
}

void MovableInfoLabel::update(float dt) {
  age_ += dt;
  bool idle = !label_ || label_->getNumberOfRunningActions() == 0;
  // Scale 0 with nothing running means the shrinking is over. The pop-in starts from 0 too, but
  // its running action keeps it from counting as done.
  if (idle && (!label_ || label_->getScale() == 0)) {
    if (owner_) owner_->OnMovableInfoLabelDone(this);
    return;
  }
  float speed = 520 * scenery::Unit();
  // For the first 0.2 s, while the text pops in, it creeps at 52 scaled units per second instead
  // of 520.
  if (age_ <= 0.2f) speed *= 0.1f;
  setPosition(getPosition() + direction_ * (speed * dt));
  if (age_ > 0.3f && idle && label_ && label_->getScale() > 0)
    if (shrink_) label_->runAction(shrink_.get());
}
