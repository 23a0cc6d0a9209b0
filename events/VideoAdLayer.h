#pragma once
// A rewarded video for a ticket: watched to the end it pays and uses the ticket.
#include "events/CollectCashLayer.h"
#include "game/MainLayer.h"

class VideoAdLayer : public CollectCashLayer {
 public:
  static constexpr double kTicketRefillTime = MainLayer::kVideoAdTicketRefillTime;
  static VideoAdLayer* create() { return engine::makeNode<VideoAdLayer>(); }
  bool init() override;
  const char* typeName() const override { return "VideoAdLayer"; }
  void MenuCallback(engine::Node* sender) override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  bool WatchAd();

 private:
  bool videoRequested_ = false;
};

void RegisterVideoAdLayer();
