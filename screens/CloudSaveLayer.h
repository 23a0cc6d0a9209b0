#pragma once
// Copies the whole game to the cloud store and back, where the build has one (the Amazon build).
// Saving or loading needs the store available and the player signed in to it; otherwise a tap is
// refused with a sound and a notice says why. Back returns to the navigator.
#include "screens/FullscreenLayer.h"

class CloudSaveLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagSave = 30, kTagLoad = 31 };
  static constexpr engine::Color3B kGrey{166, 166, 166};

  static CloudSaveLayer* create() { return engine::makeNode<CloudSaveLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "CloudSaveLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;

  // What the message line says: the explanation, then the result of the last save or load.
  std::string GetMessage() const;
  // The yellow notice while the cloud cannot be used ("" when none is shown).
  std::string GetNotice() const;
  engine::Sprite* GetSaveButton() const { return saveButton_; }
  engine::Sprite* GetLoadButton() const { return loadButton_; }
  engine::Label* GetIntroductionMark() const { return introductionMark_; }

 private:
  // Available and signed in: a save or load can go through.
  static bool IsCloudUsable();
  void ShowNotice(const std::string& text);
  void SetLoadLook(bool enabled);

  engine::Sprite* saveButton_ = nullptr;
  engine::Sprite* loadButton_ = nullptr;
  engine::Label* saveCaption_ = nullptr;
  engine::Label* loadCaption_ = nullptr;
  engine::Label* message_ = nullptr;
  engine::Label* notice_ = nullptr;
  engine::Label* introductionMark_ = nullptr;
};

void RegisterCloudSaveLayer();
