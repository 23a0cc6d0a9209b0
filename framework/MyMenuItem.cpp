/*
 * Adds two optional labels, a press callback and hold-to-repeat to the engine's button. Each label
 * lives in a slot with its offsets and colours; the slot methods do the work and the public
 * methods pick slot 0 or 1. Pressing and releasing place the labels anew, and enabling or
 * disabling recolours them. A press also resets the timing state from which update decides when to
 * run the button's action again.
 */
#include "framework/MyMenuItem.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "framework/GameManagerBase.h"

namespace {

// The game's wall clock (the engine's, before a game manager exists).
double Now() {
  GameManagerBase* gm = sharedGameManager();
  return gm ? gm->GetTimeIntervalSinceOSRefDate() : engine::Clock::shared().now();
}

}  // namespace

MyMenuItem* MyMenuItem::createWithFiles(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback) {
  engine::Sprite* normalSprite = engine::Sprite::create(normal);
  // Only the normal picture is required; the other two may be null.
  if (!normalSprite) return nullptr;
  engine::Sprite* selectedSprite = selected.empty() ? nullptr : engine::Sprite::create(selected);
  engine::Sprite* disabledSprite = disabled.empty() ? nullptr : engine::Sprite::create(disabled);
  return create(normalSprite, selectedSprite, disabledSprite, std::move(callback));
}

bool MyMenuItem::init(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                      Callback callback) {
  engine::Button::Callback wrapped;
  // Adapts the button's callback type to the one taking a node. An empty callback is left
  // unwrapped, because calling it through the lambda would throw.
  if (callback) wrapped = [callback](engine::Button* self) { callback(self); };
  return engine::Button::init(normal, selected, disabled, std::move(wrapped));
}

engine::Vec2 MyMenuItem::GetCenterPosition() const {
  return {getContentSize().width / 2, getContentSize().height / 2};
}

void MyMenuItem::setPosition(const engine::Vec2& p) {
  // Truncation goes towards zero: (10.7, -3.2) becomes (10, -3).
  engine::Button::setPosition({std::trunc(p.x), std::trunc(p.y)});
}

// --- labels ---

engine::Label* MyMenuItem::CreateLabel(ItemLabel& slot, const std::string& text, const std::string& font) {
  if (slot.label) {
    removeChild(slot.label, true);
    slot.label = nullptr;
  }
  // A new label starts centred without offsets, so offsets must be set after creating it. The
  // slot's colours carry over.
  slot.delta = slot.selectedDelta = {};
  engine::Label* label = engine::Label::create(font, text, engine::Label::Alignment::Left);
  if (!label) return nullptr;
  const engine::Vec2 centre = GetCenterPosition();
  label->setPosition({std::trunc(centre.x), std::trunc(centre.y)});
  addChild(label, 1);
  slot.label = label;
  label->setColor(isEnabled() ? slot.color : slot.disabledColor);
  return label;
}

void MyMenuItem::SetText(ItemLabel& slot, const std::string& text, const std::string& font) {
  // An existing label keeps its font; the font argument matters only when the label is created
  // here.
  if (slot.label)
    slot.label->setString(text);
  else
    CreateLabel(slot, text, font);
}

// Lets scale and colour be set before any text, using a placeholder label. Creation can fail, so
// callers still check the label for null.
MyMenuItem::ItemLabel& MyMenuItem::Ensure(ItemLabel& slot) {
  if (!slot.label) CreateLabel(slot, kEmptyText, kDefaultFont);
  return slot;
}

void MyMenuItem::Place(ItemLabel& slot) {
  if (!slot.label) return;
  const engine::Vec2 centre = GetCenterPosition();
  // Computed from the centre rather than the current position, so repeated presses do not add up.
  // In a 100 by 40 item, offset (0, 5) puts the label at (50, 25), and a pressed offset (0, -2)
  // moves it to (50, 23).
  engine::Vec2 p = centre + slot.delta;
  if (isSelected()) p = p + slot.selectedDelta;
  slot.label->setPosition(p);
}

void MyMenuItem::SetDelta(ItemLabel& slot, const engine::Vec2& offset) {
  slot.delta = offset;
  Place(slot);
}

float MyMenuItem::Width(const ItemLabel& slot) {
  // Multiplied by the scale to give the width as drawn within the item; 0 without a label.
  return slot.label ? slot.label->getContentSize().width * slot.label->getScaleX() : 0;
}

engine::Label* MyMenuItem::CreateLabelBMFont(const std::string& text, const std::string& font) {
  return CreateLabel(labels_[0], text, font);
}
engine::Label* MyMenuItem::CreateLabel2BMFont(const std::string& text, const std::string& font) {
  return CreateLabel(labels_[1], text, font);
}
void MyMenuItem::SetLabelText(const std::string& text, const std::string& font) {
  SetText(labels_[0], text, font);
}
void MyMenuItem::SetLabel2Text(const std::string& text, const std::string& font) {
  SetText(labels_[1], text, font);
}

void MyMenuItem::SetLabelScale(float scale) {
  if (engine::Label* l = Ensure(labels_[0]).label) l->setScale(scale);
}
void MyMenuItem::SetLabel2Scale(float scale) {
  if (engine::Label* l = Ensure(labels_[1]).label) l->setScale(scale);
}

void MyMenuItem::SetLabelColor(const engine::Color3B& color) {
  ItemLabel& slot = Ensure(labels_[0]);
  slot.color = color;
  if (slot.label) slot.label->setColor(color);
}
void MyMenuItem::SetLabel2Color(const engine::Color3B& color) {
  ItemLabel& slot = Ensure(labels_[1]);
  slot.color = color;
  if (slot.label) slot.label->setColor(color);
}

void MyMenuItem::SetLabelVisible(bool visible) {
  if (labels_[0].label) labels_[0].label->setVisible(visible);
}
void MyMenuItem::SetLabel2Visible(bool visible) {
  if (labels_[1].label) labels_[1].label->setVisible(visible);
}
void MyMenuItem::SetLabelAnchorPoint(const engine::Vec2& anchor) {
  if (labels_[0].label) labels_[0].label->setAnchorPoint(anchor);
}
void MyMenuItem::SetLabel2AnchorPoint(const engine::Vec2& anchor) {
  if (labels_[1].label) labels_[1].label->setAnchorPoint(anchor);
}

void MyMenuItem::SetLabelDeltaPosition(const engine::Vec2& offset) { SetDelta(labels_[0], offset); }
void MyMenuItem::SetLabel2DeltaPosition(const engine::Vec2& offset) { SetDelta(labels_[1], offset); }
void MyMenuItem::SetLabelSelectedDeltaPosition(const engine::Vec2& offset) {
  labels_[0].selectedDelta = offset;
  Place(labels_[0]);
}
void MyMenuItem::SetLabel2SelectedDeltaPosition(const engine::Vec2& offset) {
  labels_[1].selectedDelta = offset;
  Place(labels_[1]);
}

std::string MyMenuItem::GetLabelText() const {
  return labels_[0].label ? labels_[0].label->getString() : std::string();
}
std::string MyMenuItem::GetLabel2Text() const {
  return labels_[1].label ? labels_[1].label->getString() : std::string();
}
float MyMenuItem::GetLabelWidth() const { return Width(labels_[0]); }
float MyMenuItem::GetLabel2Width() const { return Width(labels_[1]); }

// The slot keeps its colours for a later label.
void MyMenuItem::ReleaseLabel2() {
  if (labels_[1].label) removeChild(labels_[1].label, true);
  labels_[1].label = nullptr;
}

// --- pressing, enabling, repeating ---

void MyMenuItem::selected() {
  // The base class goes first because Place asks isSelected() whether to add the pressed offset.
  engine::Button::selected();
  for (ItemLabel& slot : labels_) Place(slot);
  pressTime_ = Now();
  timeSinceLastRepeat_ = 0;
  // Zero tells update that this press has not repeated yet.
  repeatInterval_ = 0;
  if (pressCallback) {
    // The callback may remove the item from its parent; this reference keeps it alive until the
    // call returns.
    engine::RefPtr<MyMenuItem> keep(this);
    pressCallback(this);
  }
}

void MyMenuItem::unselected() {
  engine::Button::unselected();
  for (ItemLabel& slot : labels_) Place(slot);
}

void MyMenuItem::setEnabled(bool enabled) {
  engine::Button::setEnabled(enabled);
  for (ItemLabel& slot : labels_)
    if (slot.label) slot.label->setColor(enabled ? slot.color : slot.disabledColor);
}

void MyMenuItem::SetEnableRepeatedEventsOnTapAndHold(bool enable) {
  repeatWhileHeld_ = enable;
  // Updates are scheduled even when turning repeats off; update then returns at once.
  scheduleUpdate();
}

void MyMenuItem::update(float dt) {
  if (!repeatWhileHeld_ || !isSelected() || !isEnabled()) return;
  // The initial delay is measured by the clock, later intervals by summing dt.
  const double held = Now() - pressTime_;
  if (held < kRepeatDelay) return;
  // activate() may release the item, and members are still written after it.
  engine::RefPtr<MyMenuItem> keep(this);
  // The first repeat comes after 0.4 seconds of holding and sets the next interval to 0.25.
  if (repeatInterval_ == 0) {
    repeatInterval_ = kFirstRepeatInterval;
    activate();
    return;
  }
  timeSinceLastRepeat_ += dt;
  if (timeSinceLastRepeat_ < repeatInterval_) return;
  // Time beyond the interval is dropped, so one update runs the action at most once, even after a
  // long frame.
  timeSinceLastRepeat_ = 0;
  activate();
  // Intervals shrink by a quarter each time, 0.25, 0.1875, 0.140625 and so on, down to the floor
  // of 0.0125.
  repeatInterval_ *= kRepeatSpeedUp;
  if (repeatInterval_ < kMinRepeatInterval) repeatInterval_ = kMinRepeatInterval;
}
