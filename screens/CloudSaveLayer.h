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

 private:
  std::string lastMessage_;
};

void RegisterCloudSaveLayer();
