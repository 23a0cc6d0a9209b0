#pragma once
// The workplace hub: five tiles lead to the world oil reserves map, the tasks, the classroom, the
// statistics and the badges; back returns to the navigator. For now the tiles are plain tap areas
// under their captions (the picture, its bubbles and the reward dots come with the hub itself).
#include "game/GameIds.h"
#include "screens/FullscreenLayer.h"

class WorkplaceLayer : public OverlayLayer {
 public:
  enum Tag { kTagWorldOil = 69, kTagTasks = 70, kTagClassroom = 71, kTagStats = 72, kTagBadges = 73 };

  static WorkplaceLayer* create() { return engine::makeNode<WorkplaceLayer>(); }
  bool init() override;
  const char* typeName() const override { return "WorkplaceLayer"; }
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;
};

void RegisterWorkplaceLayer();
