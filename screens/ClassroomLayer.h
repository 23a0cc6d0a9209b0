#pragma once
// The 40 skills: one learned at a time, a rewarded video shortens it, each learned one pays once.
#include "framework/RewardedVideo.h"
#include "screens/FullscreenLayer.h"

class ClassroomLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagLearn = 4, kTagVideoReduce = 54 };
  static ClassroomLayer* create() { return engine::makeNode<ClassroomLayer>(); }
  bool init() override;
  const char* typeName() const override { return "ClassroomLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void OnVideoAdDidHide() override;
  int GetBankOnBackLayerToShow() const override { return BankOnBackClassroom; }
  // Starts the next skill when the cash covers its price, else shows the dialog.
  bool StartLearning();
  bool RequestReduceLearnTime();
  bool CollectReward(int index);
  // The skill being learned finished; the main loop calls it while the screen is shown.
  void OnSkillLearned() override;
  int GetRefreshCount() const { return refreshes_; }

 private:
  void Refresh();
  int refreshes_ = 0;
  RewardedVideo video_;
};

void RegisterClassroomLayer();
