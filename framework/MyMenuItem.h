#pragma once
// The button of every screen: a picture button (normal, pressed and disabled pictures) with up to
// two bitmap-font labels. The labels move by a set offset while the button is pressed and take a
// grey-blue while it is disabled. A press callback runs the moment the finger goes down; with
// repeats on, holding the button runs its action again and again, faster and faster.
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Label.h"

class MyMenuItem : public engine::Button {
 public:
  using Callback = std::function<void(engine::Node*)>;
  static constexpr engine::Color3B kDefaultDisabledColor{140, 163, 187};
  // The first repeat after a press, the first interval after it, its shrink factor and its floor.
  static constexpr double kRepeatDelay = 0.4;
  static constexpr float kFirstRepeatInterval = 0.25f;
  static constexpr float kRepeatSpeedUp = 0.75f;
  static constexpr float kMinRepeatInterval = 0.0125f;

  static MyMenuItem* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                            Callback callback) {
    return engine::makeNode<MyMenuItem>(normal, selected, disabled, std::move(callback));
  }
  static MyMenuItem* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled) {
    return create(normal, selected, disabled, nullptr);
  }
  static MyMenuItem* create(engine::Node* normal, engine::Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
  }
  // The pictures by file name ("" for none); null when the normal picture cannot be made.
  static MyMenuItem* createWithFiles(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback);

  using engine::Button::init;
  bool init(engine::Node* normal, engine::Node* selected, engine::Node* disabled, Callback callback);
  const char* typeName() const override { return "MyMenuItem"; }

  // --- the first label ---
  engine::Label* CreateLabelBMFont(const std::string& text, const std::string& font = kDefaultFont);
  void SetLabelText(const std::string& text, const std::string& font = kDefaultFont);
  void SetLabelScale(float scale);
  void SetLabelColor(const engine::Color3B& color);
  void SetLabelDisabledColor(const engine::Color3B& color) { labels_[0].disabledColor = color; }
  void SetLabelVisible(bool visible);
  void SetLabelAnchorPoint(const engine::Vec2& anchor);
  void SetLabelDeltaPosition(const engine::Vec2& offset);
  void SetLabelSelectedDeltaPosition(const engine::Vec2& offset);
  std::string GetLabelText() const;
  float GetLabelWidth() const;
  engine::Label* GetLabel() const { return labels_[0].label; }
  const engine::Vec2& GetLabelDeltaPosition() const { return labels_[0].delta; }
  const engine::Vec2& GetLabelSelectedDeltaPosition() const { return labels_[0].selectedDelta; }

  // --- the second label ---
  engine::Label* CreateLabel2BMFont(const std::string& text, const std::string& font = kDefaultFont);
  void SetLabel2Text(const std::string& text, const std::string& font = kDefaultFont);
  void SetLabel2Scale(float scale);
  void SetLabel2Color(const engine::Color3B& color);
  void SetLabel2DisabledColor(const engine::Color3B& color) { labels_[1].disabledColor = color; }
  void SetLabel2Visible(bool visible);
  void SetLabel2AnchorPoint(const engine::Vec2& anchor);
  void SetLabel2DeltaPosition(const engine::Vec2& offset);
  void SetLabel2SelectedDeltaPosition(const engine::Vec2& offset);
  std::string GetLabel2Text() const;
  float GetLabel2Width() const;
  engine::Label* GetLabel2() const { return labels_[1].label; }
  void ReleaseLabel2();

  engine::Vec2 GetCenterPosition() const;
  // Whole points, so buttons never sit between pixels.
  void setPosition(const engine::Vec2& p) override;
  using engine::Node::setPosition;

  void SetEnableRepeatedEventsOnTapAndHold(bool enable);
  bool IsRepeatedEventsOnTapAndHold() const { return repeatWhileHeld_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  void update(float dt) override;

  // Runs with the item when a finger goes down on it.
  std::function<void(MyMenuItem*)> pressCallback;

 private:
  static constexpr const char* kDefaultFont = "font.fnt";
  static constexpr const char* kEmptyText = "empty";
  struct ItemLabel {
    engine::Label* label = nullptr;  // a child of the item
    engine::Vec2 delta;
    engine::Vec2 selectedDelta;
    engine::Color3B color;
    engine::Color3B disabledColor = kDefaultDisabledColor;
  };
  engine::Label* CreateLabel(ItemLabel& slot, const std::string& text, const std::string& font);
  void SetText(ItemLabel& slot, const std::string& text, const std::string& font);
  ItemLabel& Ensure(ItemLabel& slot);
  void Place(ItemLabel& slot);
  void SetDelta(ItemLabel& slot, const engine::Vec2& offset);
  static float Width(const ItemLabel& slot);

  ItemLabel labels_[2];
  bool repeatWhileHeld_ = false;
  double pressTime_ = 0;
  float timeSinceLastRepeat_ = 0;
  float repeatInterval_ = 0;
};
