#pragma once
// The classroom: the company's 40 skills, learned strictly one after the other. A skill costs cash
// and takes its time; while it is learned a rewarded video the screen asked for cuts a fifth of its
// time. Once learned it raises oil production for good and offers its XP, collected by a tap (the
// XP is credited at the tap and then flies to the head). One swipe page per skill, a classroom
// scene whose worker follows the next skill's state, and below the head the skills learned and
// the production bonus they give. The rules and the saved values are the main layer's.
#include <array>

#include "engine/Animation.h"
#include "framework/RewardedVideo.h"
#include "game/MainLayer.h"
#include "game/ShownScreens.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class ParticleEmitter;
}

// The picture of the worker in the classroom scene.
enum ClassroomWorkerState : int {
  WorkerIdle = 0,
  WorkerLearnNow = 1,  // the next skill is affordable
  WorkerLearning = 2,
};

class ClassroomLayer : public OverlayLayer, public SkillLearnedListener {
 public:
  enum Tag : int {
    kTagLearn = 26,
    kTagLearning = 27,  // the learning panel: a rewarded video cuts the time
    kTagCollect = 28,
  };
  // Seconds the collected reward takes to reach the head's XP counter.
  static constexpr float kFlightSeconds = 1.0f / 1.5f;

  static ClassroomLayer* create() { return engine::makeNode<ClassroomLayer>(); }
  ~ClassroomLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "ClassroomLayer"; }
  void OnShow() override;
  void OnHide() override;
  void OnVideoAdDidHide() override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void MenuCallback(engine::Node* sender) override;
  // Back leads to the workplace the classroom is opened from.
  void OnBack() override;
  void OnPageChanged(bool jumped) override;
  // The main loop finished the skill being learned (the level is already raised).
  void OnSkillLearned() override;
  BankOnBackLayer GetBankOnBackLayerToShow() const override { return BankOnBackClassroom; }

  // What the three buttons start.
  void OnLearnSkill();
  void OnWatchVideoAd();
  void OnCollectReward(int skill);

  void SetWorkerState(int state);
  void UpdateSkillPage();
  void UpdateCurrentSkillLevelLabel();
  void UpdateProductionIncreaseLabel();
  void RunActionLearnPopup();
  void RunActionCollectRewardPopup();
  void RunActionProgressPopup();
  // Where the eyes sit on the worker of the current state, from the worker's position.
  engine::Vec2 GetWorkerEyesRelativePosition() const;

  // What the screen shows, for the tests (null while hidden).
  int GetWorkerState() const { return workerState_; }
  bool IsRewardFlightActive() const { return flightActive_; }
  engine::Sprite* GetSkillPicture(int skill) const;
  engine::Label* GetSkillNumberLabel(int skill) const;
  engine::Label* GetSkillNameLabel(int skill) const;
  MyMenuItem* GetLearnItem() const { return learnItem_; }
  MyMenuItem* GetLearningItem() const { return learningItem_; }
  MyMenuItem* GetCollectItem() const { return collectItem_; }
  engine::Label* GetLearnPriceLabel() const { return learnPriceLabel_; }
  engine::Label* GetCollectXPLabel() const { return collectXPLabel_; }
  engine::Label* GetCollectCaption() const { return collectCaption_; }
  engine::Sprite* GetCollectXPIcon() const { return collectXPIcon_; }
  engine::Label* GetTimeCutCaption() const { return timeCutCaption_; }
  engine::Label* GetVideoCaption() const { return videoCaption_; }
  engine::Label* GetPercentLabel() const { return percentLabel_; }
  engine::Label* GetRemainingTimeLabel() const { return remainingTimeLabel_; }
  engine::Sprite* GetProgressFill() const { return progressFill_; }
  engine::Label* GetSkillLevelLabel() const { return skillLevelLabel_; }
  engine::Label* GetProductionLabel() const { return productionLabel_; }
  engine::Sprite* GetWorker() const { return worker_; }
  engine::Sprite* GetEyes() const { return eyes_; }

 private:
  // The skill of the page shown (page - 1).
  int CurrentSkill() const { return GetCurrentPage() - 1; }
  void BuildPages(const MainLayer& main);
  void BuildGroups();
  void BuildWorker();
  void ShowLearnGroup(int skill);
  void ShowCollectGroup(int skill, bool learned);
  void SetGroupVisible(std::initializer_list<engine::Node*> nodes, bool visible);
  void SetCollectGroupLearned(bool learned);
  void UpdateLearningProgress(float dt);
  void UpdateRewardFlight(float dt);
  void UpdateBlink(float dt);
  void RemoveFlightEffects();
  void ReleaseShownNodes();
  static const char* OpenEyesPicture(int state);

  // The pages: one picture, number and name per skill (children of the swipe-pages container).
  std::array<engine::Sprite*, kSkillCount> skillPictures_{};
  std::array<engine::Label*, kSkillCount> skillNumberLabels_{};
  std::array<engine::Label*, kSkillCount> skillNameLabels_{};
  engine::Sprite* table_ = nullptr;  // null while the pages are not built
  engine::Sprite* upperBand_ = nullptr;
  engine::Sprite* lowerBand_ = nullptr;
  // The three buttons live in one menu of their own, drawn at the scene's depth.
  engine::Menu* groupsMenu_ = nullptr;
  // Learn group.
  MyMenuItem* learnItem_ = nullptr;
  engine::Label* learnCaption_ = nullptr;
  engine::Label* learnPriceLabel_ = nullptr;
  engine::Sprite* learnCashIcon_ = nullptr;
  // Collect group.
  MyMenuItem* collectItem_ = nullptr;
  engine::Label* collectCaption_ = nullptr;
  engine::Label* collectXPLabel_ = nullptr;
  engine::Sprite* collectXPIcon_ = nullptr;
  // Learning group.
  MyMenuItem* learningItem_ = nullptr;
  engine::Sprite* videoIcon_ = nullptr;
  engine::Label* videoCaption_ = nullptr;
  engine::Label* timeCutCaption_ = nullptr;
  engine::Label* percentLabel_ = nullptr;
  engine::Label* remainingTimeLabel_ = nullptr;
  engine::Sprite* progressFrame_ = nullptr;
  engine::Sprite* progressFill_ = nullptr;
  // Below the head.
  engine::Label* skillLevelLabel_ = nullptr;
  engine::Label* productionLabel_ = nullptr;

  // The video this screen asked for; it pays once, only when watched to the end.
  RewardedVideo video_;
  float pulseDirection_ = -1;
  // The reward flight (only visual: the XP is credited at the tap).
  bool flightActive_ = false;
  float flightElapsed_ = 0;
  int flightSkill_ = 0;
  engine::ParticleEmitter* burst_ = nullptr;
  engine::ParticleEmitter* trail_ = nullptr;
  engine::Vec2 flightStart_;
  // The worker and his eyes.
  engine::Sprite* worker_ = nullptr;
  engine::Sprite* eyes_ = nullptr;
  int workerState_ = WorkerIdle;
  float blinkCountdown_ = 2.0f;
  bool eyesResetDone_ = false;
  std::array<engine::RefPtr<engine::Animation>, 3> blinkAnimations_{};
};

void RegisterClassroomLayer();
