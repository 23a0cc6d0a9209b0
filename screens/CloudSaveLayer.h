#pragma once
// Saves the game to the cloud store and loads it back, where the build has one.
#include <string>

#include "screens/FullscreenLayer.h"

class CloudSaveLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagSave = 30, kTagLoad = 31 };
  static CloudSaveLayer* create() { return engine::makeNode<CloudSaveLayer>(); }
  bool init() override;
  const char* typeName() const override { return "CloudSaveLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  // What the screen last told the player ("" before any save or load).
  const std::string& GetLastMessage() const { return lastMessage_; }
  // The yellow notice while the build's cloud store cannot be used ("" when it can).
  std::string GetNotice() const;

 private:
  void ShowNotice();
  std::string lastMessage_;
  engine::Label* notice_ = nullptr;
};

void RegisterCloudSaveLayer();
