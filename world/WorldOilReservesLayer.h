#pragma once
// The world oil reserves map: one popup per continent with the production multiplier its
// controlled regions give, opening that continent's screen; above the map the progress over the
// 28 regions and, from x2, the whole world's multiplier. Locked with a notice until the geologist
// and geophysicist platform is built. Back returns to the workplace.
#include <array>

#include "screens/FullscreenLayer.h"

class WorldOilReservesLayer : public OverlayLayer {
 public:
  // The continents' popups, in continent order (Africa, Australia, Asia, Europe, North and South
  // America); each opens the menu tag - 68.
  enum Tag : int {
    kTagAfrica = 74,
    kTagAustralia = 75,
    kTagAsia = 76,
    kTagEurope = 77,
    kTagNorthAmerica = 78,
    kTagSouthAmerica = 79,
  };
  static constexpr int kContinentCount = 6;

  static WorldOilReservesLayer* create() { return engine::makeNode<WorldOilReservesLayer>(); }
  bool init() override;
  const char* typeName() const override { return "WorldOilReservesLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;

  // The summed bonuses of the continent's controlled regions; 1 when none (or no such continent).
  static int GetContinentProfitMultiplier(int continent);
  // The progress bar and its percent over the 28 regions.
  void UpdateProgress();

  engine::Label* GetPercentLabel() const { return percentLabel_; }
  engine::Label* GetProductionLabel() const { return productionLabel_; }
  engine::Sprite* GetProgressFill() const { return progressFill_; }
  engine::Label* GetMultiplierLabel(int continent) const;

 private:
  engine::Label* controlledLabel_ = nullptr;
  engine::Label* percentLabel_ = nullptr;
  engine::Sprite* progressBackground_ = nullptr;
  engine::Sprite* progressFill_ = nullptr;
  engine::Label* productionLabel_ = nullptr;
  engine::Sprite* map_ = nullptr;
  std::array<engine::Sprite*, kContinentCount> popups_{};
  std::array<engine::Label*, kContinentCount> nameLabels_{};
  std::array<engine::Label*, kContinentCount> multiplierLabels_{};
};
