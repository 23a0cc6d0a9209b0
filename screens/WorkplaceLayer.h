#pragma once
// The workplace hub: a picture of the company's workplace in five tiles, each with a speech bubble
// and a caption, leading to the world oil reserves map, the tasks, the classroom, the statistics
// and the badges. A red dot on a bubble says a reward waits there. Back returns to the navigator.
#include <array>

#include "game/GameIds.h"
#include "screens/FullscreenLayer.h"

class WorkplaceLayer : public OverlayLayer {
 public:
  // A tile's picture and its bubble share the tag.
  enum Tag { kTagWorldOil = 69, kTagTasks = 70, kTagClassroom = 71, kTagStats = 72, kTagBadges = 73 };
  static constexpr int kTileCount = 5;

  static WorkplaceLayer* create() { return engine::makeNode<WorkplaceLayer>(); }
  bool init() override;
  const char* typeName() const override { return "WorkplaceLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  using OverlayLayer::HandleTouchForChildren;
  bool HandleTouchForChildren(engine::Touch* touch, engine::Node* parent) override;
  void OnBack() override;

  engine::Sprite* GetTilePicture(int tile) const { return pictures_[static_cast<size_t>(tile)]; }
  engine::Sprite* GetTileBubble(int tile) const { return bubbles_[static_cast<size_t>(tile)]; }
  engine::Label* GetTileCaption(int tile) const { return captions_[static_cast<size_t>(tile)]; }
  // The red dot on a tile's bubble (null when no reward waits there).
  engine::Sprite* GetRewardDot(int tile) const { return dots_[static_cast<size_t>(tile)]; }

 private:
  bool IsRewardWaiting(int tile) const;

  std::array<engine::Sprite*, kTileCount> pictures_{};
  std::array<engine::Sprite*, kTileCount> bubbles_{};
  std::array<engine::Label*, kTileCount> captions_{};
  // By tile; the statistics tile never has one.
  std::array<engine::Sprite*, kTileCount> dots_{};
  std::array<engine::Label*, kTileCount> marks_{};
  engine::Sprite* upperFloor_ = nullptr;
  engine::Sprite* lowerFloor_ = nullptr;
};

void RegisterWorkplaceLayer();
