#pragma once
// The task list; a task's row is refreshed while the list is shown.
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class TasksLayer : public OverlayLayer, public TasksScreenPart {
 public:
  static TasksLayer* create() { return engine::makeNode<TasksLayer>(); }
  bool init() override;
  const char* typeName() const override { return "TasksLayer"; }
  void OnTaskProgressUpdated(int id) override;
  void OnTaskAchieved(int id) override;
  int GetLastUpdatedTask() const { return lastUpdatedTask_; }

 private:
  int lastUpdatedTask_ = -1;
};

void RegisterTasksLayer();
