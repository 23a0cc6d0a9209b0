#pragma once
// The oil derrick, the first page: a pumpjack that rises out of the ground when its construction
// ends and then pumps for good, the well head beside it, two rows of stones on the ground, and two
// workers, one walking about, one standing by the well. A random pump sound plays once per stroke
// while the page is shown.
#include "platforms/PlatformKindClass.h"

class Worker;
namespace engine {
class Texture;
}

class OilDerrickPlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(OilDerrickPlatformLayer)
  ~OilDerrickPlatformLayer() override;

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;

  engine::Sprite* GetDerrick() const { return derrick_; }
  engine::Sprite* GetDerrickHole() const { return derrickHole_; }
  Worker* GetWorkerA() const { return workerA_; }
  Worker* GetWorkerB() const { return workerB_; }

 private:
  engine::Sprite* derrick_ = nullptr;
  engine::Sprite* derrickHole_ = nullptr;
  engine::Action* pumping_ = nullptr;  // retained
  engine::Sprite* groundDecorations_[2][9] = {};
  Worker* workerA_ = nullptr;
  Worker* workerB_ = nullptr;
  bool soundCycle_ = false;
  engine::Texture* firstFrame_ = nullptr;
};
