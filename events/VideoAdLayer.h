#pragma once
// A rewarded video for a ticket: watched to the end it pays and uses the ticket.
#include "events/CollectCashLayer.h"
#include "framework/RewardedVideo.h"
#include "game/MainLayer.h"

class VideoAdLayer : public CollectCashLayer {
 public:
  enum Tag : int { kTagCollect = 4 };
  static constexpr double kTicketRefillTime = MainLayer::kVideoAdTicketRefillTime;
  static VideoAdLayer* create() { return engine::makeNode<VideoAdLayer>(); }
  bool init() override;
  const char* typeName() const override { return "VideoAdLayer"; }
  void MenuCallback(engine::Node* sender) override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void OnVideoAdDidHide() override;
  bool WatchAd();

 private:
  RewardedVideo video_;
};

void RegisterVideoAdLayer();
