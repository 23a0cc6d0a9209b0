#pragma once
// The makers' other games; its waiting nodes go when the store page closes. No button opens it.
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class MoreGamesLayer : public OverlayLayer, public AppStoreClosedPart {
 public:
  static MoreGamesLayer* create() { return engine::makeNode<MoreGamesLayer>(); }
  bool init() override;
  const char* typeName() const override { return "MoreGamesLayer"; }
  void OnAppStoreClosed() override;
  void ShowWaiting();
  bool IsWaiting() const;

 private:
  engine::Node* waiting_ = nullptr;
};

void RegisterMoreGamesLayer();
