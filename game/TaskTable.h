#pragma once
// The 214 fixed tasks of the game, in task-id order.
constexpr int kTaskCount = 214;

struct TaskRow {
  int target;
  int xpReward;
  const char* description;
};

extern const TaskRow kTaskTable[kTaskCount];

