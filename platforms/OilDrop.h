#pragma once
// A drop of oil on a platform page: a fill drop falls from above onto the oil stack, a collect drop
// flies from the stack to the main screen's oil counter. The platform keeps its drops in a pool and
// hears when one has arrived.
#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "game/BigNumber.h"

namespace engine {
class Sprite;
}
class PlatformLayer;

class OilDrop : public engine::Node {
 public:
  enum Type { kFill = 0, kCollect = 1 };
  static constexpr float kFallHeight = 360;  // where a fill drop starts above the stack's base

  static OilDrop* create() { return engine::makeNode<OilDrop>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "OilDrop"; }

  void Setup(PlatformLayer* owner, engine::Node* parent, int z, engine::Vec2 position,
             const BigNumber& amount);
  void SetupAsFillType(PlatformLayer* owner, int z, engine::Vec2 position, const BigNumber& amount);
  void SetupAsCollectType(PlatformLayer* owner, engine::Node* parent, int z, engine::Vec2 position,
                          const BigNumber& amount, engine::Vec2 target);
  // Takes the sprite off the drop (a service; the pools keep their drops whole).
  void Cleanup();

  PlatformLayer* GetOwner() const { return owner_; }
  engine::Sprite* GetSprite() const { return sprite_; }
  int GetType() const { return type_; }
  float GetAge() const { return age_; }
  const BigNumber& GetAmount() const { return amount_; }
  engine::Vec2 GetStartPosition() const { return start_; }
  engine::Vec2 GetTargetPosition() const { return target_; }

 private:
  PlatformLayer* owner_ = nullptr;
  engine::Sprite* sprite_ = nullptr;
  engine::Vec2 start_;
  engine::Vec2 target_;
  int type_ = kFill;
  float age_ = 0;
  BigNumber amount_;
  // Made once and run again at every use, so a reused drop allocates nothing.
  engine::RefPtr<engine::Action> popIn_;
};
