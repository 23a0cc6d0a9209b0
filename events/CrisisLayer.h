#pragma once
// The business crisis: a headline, its story and the loss it brings, with three ways out: accept
// the loss, skip it for 5 cash, or skip it for free with a rewarded video watched to the end.
// Whichever is chosen, the next crisis comes 28800 s later; there is no other way to close it.
#include <string>

#include "framework/RewardedVideo.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CrisisLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagSkipByVideo = 65, kTagSkipForCash = 66, kTagAccept = 67 };
  static constexpr int kSkipPrice = 5;

  static CrisisLayer* create() { return engine::makeNode<CrisisLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "CrisisLayer"; }
  void OnShow() override;
  void OnVideoAdDidHide() override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  BankOnBackLayer GetBankOnBackLayerToShow() const override { return BankOnBackCrisis; }

  void OnCrisisEnded();
  static int GetSkipPrice() { return kSkipPrice; }
  // The texts of a crisis by its type, id and damage (empty for ids outside the tables).
  static std::string GetTitleText(int type, int id);
  static std::string GetDescriptionText(int type, int id);
  static std::string GetConsequenceText(int type, int id, int damage);

  engine::Label* GetDescriptionLabel() const { return descriptionLabel; }
  engine::Label* GetConsequenceLabel() const { return consequenceLabel; }
  engine::Label* GetTitleLabel() const override { return titleLabel; }

 private:
  engine::Sprite* crisisIcon = nullptr;
  engine::Label* titleLabel = nullptr;
  engine::Label* descriptionLabel = nullptr;
  engine::Label* consequenceLabel = nullptr;
  MyMenuItem* skipByVideoItem = nullptr;
  MyMenuItem* skipForCashItem = nullptr;
  MyMenuItem* acceptItem = nullptr;
  engine::Sprite* videoIcon = nullptr;
  engine::Sprite* cashIcon = nullptr;
  RewardedVideo video;
};

void RegisterCrisisLayer();
