#pragma once
// What a tap on a working platform's page earned: "+" and the amount rising above a drop that
// falls and shrinks away; a cash tap is green, faster, lives twice as long and shows the cash icon.
#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "game/BigNumber.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class PlatformLayer;

class TapOil : public engine::Node {
 public:
  static TapOil* create() { return engine::makeNode<TapOil>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "TapOil"; }

  void Setup(PlatformLayer* owner, int z, engine::Vec2 position, const BigNumber& amount, bool isCash);
  // Takes the label and the sprites off the node (a service; the pools keep theirs whole).
  void Cleanup();

  float GetAge() const { return age_; }
  bool IsCash() const { return isCash_; }
  engine::Label* GetLabel() const { return label_; }
  engine::Sprite* GetDrop() const { return drop_; }
  engine::Sprite* GetRing() const { return ring_; }
  engine::Sprite* GetCashIcon() const { return cashIcon_; }

 private:
  float age_ = 0;
  bool isCash_ = false;
  PlatformLayer* owner_ = nullptr;
  engine::Sprite* ring_ = nullptr;
  engine::Sprite* drop_ = nullptr;
  engine::Label* label_ = nullptr;
  engine::Sprite* cashIcon_ = nullptr;
  std::string text_;
  // Made once and run again at every use, so a reused label allocates nothing.
  engine::RefPtr<engine::Action> labelPopOil_, labelPopCash_, labelShrink_, dropPop_, ringShrink_;
};
