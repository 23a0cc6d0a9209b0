#pragma once
// Everything that lives for a while on a page, moves by itself and is recycled: characters, the
// parachuted package and the effects. The object is a node that never joins the scene itself; it
// places one base sprite in the parent given to Setup and keeps its own position and rotation.
// A use ends through MoveToTrash: the game manager's pool owner runs Cleanup and parks the object
// in a free list until the next Setup.
#include <string>

#include "engine/Node.h"

namespace engine {
class Sprite;
}

class GameObject : public engine::Node {
 public:
  // Setup with this priority leaves the object unscheduled.
  static constexpr int kNoUpdatePriority = -2147483647;
  // The longest step one update takes, so a stalled frame never throws an object across a page.
  static constexpr float kMaxStep = 0.05f;

  ~GameObject() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "GameObject"; }

  bool IsA(const char* name) const { return className_ == name; }
  const std::string& GetClassName() const { return className_; }

  virtual void Destroy();
  virtual void Setup(engine::Node* parent, int updatePriority);
  virtual void Cleanup();
  virtual engine::Sprite* GetBaseSprite() const { return baseSprite_; }

  virtual void SetPosition(engine::Vec2 position, bool wholePixels);
  virtual void SetPosition(float x, float y, bool wholePixels);
  virtual void SetPositionX(float x, bool wholePixels);
  virtual void SetPositionY(float y, bool wholePixels);
  virtual void SetSpriteRelativePosition(engine::Vec2 offset);
  virtual engine::Vec2 GetPosition() const { return position_; }
  virtual float GetPositionX() const { return position_.x; }
  virtual float GetPositionY() const { return position_.y; }
  virtual engine::Vec2 GetSpriteCenteredPosition() const;
  virtual void SetRotation(float degrees);
  virtual float GetRotation() const { return rotation_; }
  virtual void SetRotationSpeed(float degreesPerSecond) { rotationSpeed_ = degreesPerSecond; }
  virtual float GetRotationSpeed() const { return rotationSpeed_; }
  virtual float GetSizeX() const;
  virtual float GetSizeY() const;
  virtual engine::Vec2 GetOldPosition() const { return oldPosition_; }
  virtual void OnGamePaused(bool paused);
  virtual void MoveToTrash();
  // One step of the object's own life; false sends it to the trash.
  virtual bool Tick(float dt);
  virtual void OnPositionUpdated() {}
  virtual void OnRotationUpdated() {}
  virtual float GetFootPositionY() const;
  virtual bool DoTick() const { return true; }

  // Whether the object has been on the screen: true from the first update that finds its
  // position inside the window.
  bool IsInScreen();

  int GetKind() const { return kind_; }
  bool IsFree() const { return free_; }
  int GetUniqueId() const { return uniqueId_; }
  bool IsReusable() const { return reusable_; }
  void SetReusable(bool reusable) { reusable_ = reusable; }
  bool IsReusableAtFrameEnd() const { return reusableAtFrameEnd_; }
  engine::Node* GetParentNode() const { return parentNode_; }
  void SetTrashWhenLeftOfScreen(bool on) { trashWhenLeftOfScreen_ = on; }
  void SetOffScreenMargin(float margin) { offScreenMargin_ = margin; }

 protected:
  // The object keeps one reference to its sprite; a previous one is let go.
  void SetBaseSprite(engine::Sprite* sprite);
  void PlaceSprite(bool wholePixels);

  int kind_ = -1;
  std::string className_ = "GameObject";

 private:
  engine::Vec2 position_;
  float rotation_ = 0;
  engine::Sprite* baseSprite_ = nullptr;  // retained
  engine::Node* parentNode_ = nullptr;
  engine::Vec2 spriteOffset_;
  float rotationSpeed_ = 0;
  engine::Vec2 oldPosition_;
  bool free_ = true;
  bool trashWhenLeftOfScreen_ = true;
  float offScreenMargin_ = 0;
  bool seenInScreen_ = false;
  int uniqueId_ = -1;
  bool reusable_ = false;
  bool reusableAtFrameEnd_ = true;
};
