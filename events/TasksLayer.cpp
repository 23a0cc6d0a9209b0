#include "events/TasksLayer.h"

#include "game/GameManager.h"

bool TasksLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("TASKS");
  return true;
}

void TasksLayer::OnTaskProgressUpdated(int id) { lastUpdatedTask_ = id; }

void TasksLayer::OnTaskAchieved(int id) { lastUpdatedTask_ = id; }

void RegisterTasksLayer() {
  GameManager::RegisterScreen(MenuLayerId::Tasks, [] { return TasksLayer::create(); });
}
