#pragma once
// The task list (menu 23): all 214 tasks as rows on horizontal pages, in id order, each with its
// progress bar and percentage, its description and its XP reward. The reward cell of an achieved
// task collects its XP: credited and saved at the tap, then shown flying to the head's counter.
#include <array>

#include "game/GameIds.h"
#include "game/GameParts.h"
#include "game/TaskTable.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
class ParticleEmitter;
class Sprite;
}  // namespace engine

class TasksLayer : public OverlayLayer, public TasksScreenPart {
 public:
  // The reward cell of task id carries kTagFirstTask + id.
  static constexpr int kTagFirstTask = 178;
  static constexpr int kTagLastTask = kTagFirstTask + kTaskCount - 1;
  // Seconds the collected XP flies to the head (the flight runs at 1.5 per second).
  static constexpr float kFlightSpeed = 1.5f;

  static TasksLayer* create() { return engine::makeNode<TasksLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "TasksLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;
  void HandleOnTouchEndedWithoutPagesSwipe(engine::Touch* touch) override;
  bool CanHide() override { return !collectingReward; }

  void OnTaskAchieved(int id) override;
  void OnTaskProgressUpdated(int id) override;
  void UpdateAchievedLabel();
  void UpdateTaskProgress(int id);
  void UpdateTaskCollectReward(int id);
  void CollectReward(int id);
  std::string GetTaskDescription(int id) const;
  int GetTaskXPWorth(int id) const;

  // Rows per page and pages for the window as it is.
  static int RowsPerPage();
  static int PageCount();
  bool IsCollectingReward() const { return collectingReward; }

  // The nodes of one task's row.
  struct Row {
    engine::Sprite* left = nullptr;
    engine::Sprite* middle = nullptr;
    engine::Sprite* right = nullptr;
    engine::Sprite* barBack = nullptr;
    engine::Sprite* barFill = nullptr;
    engine::Label* percent = nullptr;
    engine::Label* description = nullptr;
    engine::Label* collect = nullptr;
    engine::Label* xp = nullptr;
    engine::Sprite* xpIcon = nullptr;
    engine::Sprite* done = nullptr;
  };
  const Row& GetRow(int id) const { return rows_.at(static_cast<size_t>(id)); }
  engine::Label* GetAchievedCountLabel() const { return achievedCountLabel; }

 private:
  bool CreateHead();
  bool CreateRow(int id);
  void CentreXPGroup(int id);
  void GreyOutReward(int id);
  engine::Vec2 HeadXPTarget() const;

  bool collectingReward = false;
  float collectElapsed = 0;
  int collectTaskId = -1;
  engine::Label* achievedCaptionLabel = nullptr;
  engine::Label* achievedCountLabel = nullptr;
  std::array<Row, kTaskCount> rows_{};
  engine::ParticleEmitter* collectBurstEffect = nullptr;
  engine::ParticleEmitter* collectFlyEffect = nullptr;
  engine::Vec2 collectFlyStart;
};

void RegisterTasksLayer();
