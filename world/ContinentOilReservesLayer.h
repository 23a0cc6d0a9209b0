#pragma once
// The common base of the six continent screens: each region of the continent gets a CONQUER button
// with its price, a collect-reward widget with its experience points, and its name and production
// labels over the continent's map, one picture per region. CONQUER takes the region under control
// for cash (raising the world multiplier at once); the reward then flies to the head's XP counter
// and is paid when it lands. Back returns to the world map.
#include <array>
#include <span>

#include "game/GameIds.h"
#include "game/OilReservesRegions.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class ParticleEmitter;
}

// One continent: its screen's data, the rest is the family's.
struct ContinentInfo {
  struct Region {
    int id;
    const char* picture;  // the region's piece of the map, a frame of the continent's sheets
  };
  const char* title;
  MenuLayerId menuId;
  std::array<const char*, 2> sheets;   // the second one may be null
  std::span<const Region> regions;     // in map order
  std::span<const int> creationOrder;  // the order its widgets are made in (their drawing order)
};

class ContinentOilReservesLayer : public OverlayLayer {
 public:
  // Tags: a region's CONQUER button is its id (80 to 107), its collect-reward button id + 28.
  enum Tag : int {
    kTagFirstConquer = kFirstOilReservesRegionId,
    kTagLastConquer = kLastOilReservesRegionId,
    kTagFirstCollect = kFirstOilReservesRegionId + kCollectRewardTagOffset,
    kTagLastCollect = kLastOilReservesRegionId + kCollectRewardTagOffset,
  };
  // Map tints of a region under control and of a free one.
  static constexpr engine::Color3B kControlledTint{224, 86, 196};
  static constexpr engine::Color3B kFreeTint{89, 98, 115};
  // Seconds the reward takes to reach the head's XP counter.
  static constexpr float kFlightSeconds = 1.0f / 1.5f;

  explicit ContinentOilReservesLayer(const ContinentInfo& continent) : continent_(continent) {}
  ~ContinentOilReservesLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "ContinentOilReservesLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  // Back leads to the world map the continents are opened from.
  void OnBack() override;
  // The bank, reached through the not-enough-cash dialog, returns here.
  BankOnBackLayer GetBankOnBackLayerToShow() const override {
    return static_cast<BankOnBackLayer>(ToInt(continent_.menuId));
  }
  // After a conquest: the map's controlled pieces re-tinted, their tasks advanced.
  virtual void OnExpandedTo(int region);

  // The flows the buttons start.
  void OnControlOilReserves(int region);
  void OnCollectRewardFor(int tag);

  const ContinentInfo& GetContinent() const { return continent_; }
  bool IsCollecting() const { return collecting_; }
  // What the screen shows of a region while it is shown (null when not made).
  engine::Sprite* GetExpandButton(int region) const { return Widgets(region).expandButton; }
  engine::Sprite* GetCollectRewardButton(int region) const { return Widgets(region).rewardButton; }
  engine::Label* GetNameLabel(int region) const { return Widgets(region).nameLabel; }
  engine::Label* GetCollectRewardLabel(int region) const { return Widgets(region).rewardLabel; }
  engine::Sprite* GetMapPicture(int region) const;

 protected:
  // The region widgets; ids 80 to 107, collect tags 108 to 135.
  void CreateExpandButton(int region);
  void CreateCollectReward(int tag);
  void CreateRegionLabels(int region, const std::string& name);
  void ReleaseExpandButton(int region);
  void ReleaseCollectReward(int tag);
  void ReleaseRegionLabels(int region);
  void SetExpandButtonVisible(int region, bool visible);
  void SetCollectRewardVisible(int tag, bool visible);
  void SetCollectRewardEnabled(int tag, bool enabled);
  void SetRegionLabelsVisible(int region, bool visible);
  void SetRegionLabelsEnabled(int region, bool enabled);
  void RunExpandButtonShowAction(int region);
  void RunExpandButtonHideAction(int region);
  void RunCollectRewardShowAction(int tag);
  void RunCollectRewardHideAction(int tag);
  void RunRegionLabelsShowAction(int region);
  void RunRegionLabelsHideAction(int region);

 private:
  struct RegionWidgets {
    engine::Sprite* expandButton = nullptr;
    engine::Label* conquerLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Sprite* cashIcon = nullptr;
    engine::Sprite* rewardButton = nullptr;
    engine::Label* rewardLabel = nullptr;
    engine::Label* awardLabel = nullptr;
    engine::Sprite* xpIcon = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* productionLabel = nullptr;
  };
  RegionWidgets& Widgets(int region) {
    return widgets_[static_cast<size_t>(region - kFirstOilReservesRegionId)];
  }
  const RegionWidgets& Widgets(int region) const {
    return widgets_[static_cast<size_t>(region - kFirstOilReservesRegionId)];
  }
  static bool IsRegion(int region) {
    return region >= kFirstOilReservesRegionId && region <= kLastOilReservesRegionId;
  }
  engine::Vec2 XPIconCentre(int region) const;
  void RemoveFlightEffects();

  const ContinentInfo& continent_;
  std::array<RegionWidgets, kOilReservesRegionCount> widgets_{};
  std::array<engine::Sprite*, kOilReservesRegionCount> mapPictures_{};  // by id - 80, while shown
  bool collecting_ = false;
  float flightTime_ = 0;
  int flightRegion_ = 0;  // id - 80
  engine::ParticleEmitter* burst_ = nullptr;
  engine::ParticleEmitter* trail_ = nullptr;
};
