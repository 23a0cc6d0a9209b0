#pragma once
// Everything that lives for a while on a page, moves by itself and is recycled: characters, the
// parachuted package and the effects. The object is a node that never joins the scene itself; it
// places one base sprite in the parent given to Setup and keeps its own position and rotation.
// A use ends through MoveToTrash: the game manager's pool owner runs Cleanup and parks the object
// in a free list until the next Setup.
// It also carries up to three collision shapes (circles or rectangles, tested against another
// object or a rectangle), a physics sprite bound to a Box2D body made from a shape file, sprite-frame
// and animation helpers and a debug box that draws its shapes. Shape indices run from 0 to 2; any
// other index sets nothing and reads as no shape.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine
class b2Body;
class CollisionBox;
class GameLayer;
class MyAnimate;
class PhysicsSprite;

class GameObject : public engine::Node {
 public:
  // Setup with this priority leaves the object unscheduled.
  static constexpr int kNoUpdatePriority = -2147483647;
  // The longest step one update takes, so a stalled frame never throws an object across a page.
  static constexpr float kMaxStep = 0.05f;
  // Collision shape kinds.
  static constexpr int kShapeNone = 0, kShapeCircle = 1, kShapeRect = 2, kShapePolygon = 3;
  static constexpr int kMaxCollisionShapes = 3;

  GameObject();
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
  // The base sprite when it is a physics sprite, else null.
  virtual PhysicsSprite* GetBaseSpriteAsPhysicsSprite() const { return physicsSprite_; }

  virtual void SetPosition(engine::Vec2 position, bool wholePixels);
  virtual void SetPosition(float x, float y, bool wholePixels);
  virtual void SetPositionX(float x, bool wholePixels);
  virtual void SetPositionY(float y, bool wholePixels);
  virtual void SetSpriteRelativePosition(engine::Vec2 offset);
  virtual void SetSpriteRelativePositionX(float x);
  virtual void SetSpriteRelativePositionY(float y);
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
  virtual float GetOuterRadius() const;
  virtual float GetInnerRadius() const;
  virtual engine::Vec2 GetOldPosition() const { return oldPosition_; }
  virtual float GetOldPositionX() const { return oldPosition_.x; }
  virtual float GetOldPositionY() const { return oldPosition_.y; }
  virtual void OnGamePaused(bool paused);
  virtual void MoveToTrash();
  // Whether the point (in the parent's space) lies in a fixture of the physics sprite's body.
  virtual bool IsPointInPhysicsSprite(engine::Vec2 point);
  // False unless both objects have bound physics sprites.
  virtual bool IsPhysicsSpriteOverlap(GameObject* other);
  // Whether a fixture of one body touches a fixture of the other.
  virtual bool IsPhysicsSpriteOverlap(PhysicsSprite* a, PhysicsSprite* b);
  virtual b2Body* GetB2Body() const;
  // The leading shape slots in use (0 to 3).
  virtual int GetCollisionShapesCount() const;
  virtual int GetCollisionShapeType(int i) const { return Shape(i).type; }
  virtual engine::Vec2 GetCollisionCenter(int i) const;
  // The box of a circle or a rectangle, in the parent's space.
  virtual engine::Rect GetCollisionRect(int i) const;
  // The polygon in the parent's space (rebuilt after a move or a turn).
  virtual const std::vector<engine::Vec2>& GetCollisionPolygon(int i);
  virtual float GetCollisionRadius(int i) const;
  virtual float GetCollisionWidth(int i) const;
  virtual float GetCollisionHeight(int i) const;
  virtual bool IsCollidingWith(GameObject* other);
  virtual bool IsCollidingWith(const engine::Rect& rect);
  // Whether the other object takes no part in collision tests.
  virtual bool IgnoreCollision(const GameObject* other) const { return other && other->ignoreCollisions_; }
  // One step of the object's own life; false sends it to the trash.
  virtual bool Tick(float dt);
  virtual void OnPositionUpdated() { MarkPolygonsDirty(); }
  virtual void OnRotationUpdated() { MarkPolygonsDirty(); }
  virtual float GetFootPositionY() const;
  virtual void OnSpriteRelativePositionUpdated() {}
  virtual engine::Vec2 GetPolygonSpriteCenteredPosition() const { return GetSpriteCenteredPosition(); }
  virtual engine::Vec2 GetPolygonCollisionCenterDelta(int i) const { return Shape(i).centerDelta; }
  virtual bool DoTick() const { return true; }
  // A physics sprite of the picture or the sheet frame, bound to a new body of the shape named by
  // the name up to its first "."; null when the picture or frame is unknown. The caller keeps it
  // as the base sprite.
  virtual PhysicsSprite* CreatePhysicsSpriteWithFileName(const char* file);
  virtual PhysicsSprite* CreatePhysicsSpriteWithFrameName(const char* frameName);

  // Whether the sprite (the base sprite without one) shows the frame; false without a sprite or
  // when the frame is known neither to the game manager's frame map (while it is on) nor the
  // engine's frame cache.
  bool IsFrameDisplayed(const std::string& frameName);
  bool IsFrameDisplayed(const std::string& frameName, const engine::Sprite* sprite);
  bool IsFrameDisplayed(const engine::SpriteFrame* frame) const;
  static bool IsFrameDisplayed(const engine::SpriteFrame* frame, const engine::Sprite* sprite);
  // Half the diagonal of the scaled content box; the larger half side. 0 without a sprite.
  static float GetSpriteOuterRadius(const engine::Node* sprite);
  static float GetSpriteInnerRadius(const engine::Node* sprite);

  void SetupCollisionShapeCircle(float radius, int i);
  void SetupCollisionShapeRect(float width, float height, int i);
  // The shape's centre from the sprite-centred position.
  void SetCollisionShapeCenterDelta(float dx, float dy, int i);
  void SetIgnoreCollisions(bool on) { ignoreCollisions_ = on; }
  bool IsIgnoringCollisions() const { return ignoreCollisions_; }

  // The size of a frame of the engine's frame cache in points; 0 when it is not there.
  static float GetSpriteFrameWidth(const char* frameName);
  static float GetSpriteFrameHeight(const char* frameName);
  // The sprite's frame animation with the tag, run alone or repeated forever; null without one.
  static MyAnimate* GetSpriteMyAnimate(const engine::Node* sprite, int tag);
  static void SetSpriteAnimCurrentFrame(const engine::Node* sprite, int tag, int frame, float time);
  // The frame that animation shows; -1 without one.
  static int GetSpriteAnimCurrentFrame(const engine::Node* sprite, int tag);
  // The game scene's layer with that tag; null without a game scene or such a layer.
  static GameLayer* GetGameLayer(int tag);

  // Whether the object has been on the screen: true from the first call that finds its position
  // inside the window, until the next Setup.
  bool IsInScreen();
  // Entirely: every shape's box inside the window (also with no shapes). Otherwise: one bound of a
  // shape (left, right, bottom or top) within the window's range on its own axis.
  bool IsCollisionAreaInScreen(bool entirely);
  // Binds the sprite to a new dynamic body of the game manager's world with the fixtures of the
  // shape named by the name up to its first "."; nothing without a sprite, a name, a world or a
  // loaded shape of that name (the sprite then stays a plain one, and a message says why).
  void SetupPhysicsSprite(PhysicsSprite* sprite, const char* name);

  // Setup then gives the object a collision box, through the game manager.
  void SetShowCollisionBox(bool on) { showCollisionBox_ = on; }
  bool IsShowingCollisionBox() const { return showCollisionBox_; }
  CollisionBox* GetCollisionBox() const { return collisionBox_.get(); }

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
  struct CollisionShape {
    int type = kShapeNone;
    engine::Vec2 centerDelta;                  // from the sprite-centred position
    float radius = 0;                          // circles
    float width = 0, height = 0;               // rectangles
    std::vector<engine::Vec2> vertices;        // polygons, about the shape's centre
    std::vector<engine::Vec2> cachedVertices;  // the same in the parent's space
    bool polygonDirty = true;
  };

  // The object keeps one reference to its sprite; a previous one is let go.
  void SetBaseSprite(engine::Sprite* sprite);
  void PlaceSprite(bool wholePixels);
  // Shape i, or an empty shape for an index outside 0..2.
  const CollisionShape& Shape(int i) const;
  // Shape i to change; null for an index outside 0..2 (with a message).
  CollisionShape* ShapeToChange(int i);
  void MarkPolygonsDirty();

  int kind_ = -1;
  std::string className_ = "GameObject";

 private:
  // The sprite (and a physics sprite's body) turned to the angle.
  void TurnSprite(float degrees);
  void DropCollisionBox();

  engine::Vec2 position_;
  float rotation_ = 0;
  engine::Sprite* baseSprite_ = nullptr;    // retained
  PhysicsSprite* physicsSprite_ = nullptr;  // the base sprite when it is one
  engine::Node* parentNode_ = nullptr;
  engine::Vec2 spriteOffset_;
  float rotationSpeed_ = 0;
  engine::Vec2 oldPosition_;
  bool free_ = true;
  CollisionShape shapes_[kMaxCollisionShapes];
  bool ignoreCollisions_ = false;
  bool trashWhenLeftOfScreen_ = true;
  float offScreenMargin_ = 0;
  bool showCollisionBox_ = false;
  engine::RefPtr<CollisionBox> collisionBox_;
  bool seenInScreen_ = false;
  int uniqueId_ = -1;
  bool reusable_ = false;
  bool reusableAtFrameEnd_ = true;
};
