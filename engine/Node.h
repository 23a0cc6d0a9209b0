#pragma once
// The node tree: children kept sorted (stably) by z then arrival, tags, anchor, position, separate
// x/y scale, clockwise rotation in degrees, visibility, opacity and colour as bytes, transforms,
// enter/exit hooks and clean-up on removal (stops actions and scheduled updates of the subtree).
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
 public:
  static constexpr int kNoTag = -1;

  static Node* create() { return makeNode<Node>(); }
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // --- tree ---
  void addChild(Node* child);  // keeps the child's own z and tag
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  void removeChild(Node* child, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  Node* getChildByTag(int tag) const;  // first in child order
  const std::vector<Node*>& getChildren() const { return children_; }
  Node* getParent() const { return parent_; }
  void reorderChild(Node* child, int z);

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int getLocalZOrder() const { return z_; }

  // --- geometry ---
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  virtual void setAnchorPoint(const Vec2& a) { anchor_ = a; }
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& s) { contentSize_ = s; }
  const Size& getContentSize() const { return contentSize_; }

  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degrees) { rotation_ = degrees; }  // clockwise, unbounded
  float getRotation() const { return rotation_; }

  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& c) { color_ = c; }
  const Color3B& getColor() const { return color_; }

  // Parent space from node space (anchor, scale and rotation about the anchor, position).
  virtual Affine nodeToParent() const;
  Affine nodeToWorld() const;
  Affine worldToNode() const { return nodeToWorld().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& world) const { return worldToNode().apply(world); }
  Vec2 convertToWorldSpace(const Vec2& local) const { return nodeToWorld().apply(local); }
  Rect boundingBox() const;  // in parent space, axis-aligned

  // --- life cycle ---
  virtual void onEnter();  // node joins a running scene (recursive)
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops this node's actions and update, and those of every descendant.
  virtual void cleanup();

  // --- updates (scheduler) ---
  virtual void update(float /*dt*/) {}
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);  // lower runs first
  void unscheduleUpdate();
  bool isUpdateScheduled() const;

  // --- actions ---
  Action* runAction(Action* action);  // (re)starts it on this node
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  int getNumberOfRunningActions() const;

  // --- drawing ---
  // Draws this node alone (children are visited by the renderer walk). toWorld maps node space to
  // design points.
  virtual void draw(Renderer& /*r*/, const Affine& /*toWorld*/) {}
  // Clip nodes answer a world rectangle that clips their children.
  virtual bool clipsChildren() const { return false; }
  virtual Rect clipRectInWorld() const { return {}; }
  // The same region in the node's own space, when the node knows it (so a turned clip stays turned).
  virtual bool clipRegionLocal(Rect& /*region*/) const { return false; }

  // --- description for the runner's tree dump ---
  virtual const char* typeName() const { return "Node"; }
  virtual std::string describeContent() const { return {}; }  // picture name or text

  // Order of arrival, for stable sorting.
  unsigned long arrival() const { return arrival_; }

  // The node is being destroyed (set in ~Node before actions and updates are dropped).
  bool isBeingDestroyed() const { return destroying_; }

 protected:
  void sortChildren();

 private:
  void insertChild(Node* child);
  template <class F>
  void forEachChildSafely(F&& visit);

  std::vector<Node*> children_;
  Node* parent_ = nullptr;
  int tag_ = kNoTag;
  int z_ = 0;
  unsigned long arrival_ = 0;
  Vec2 position_;
  Vec2 anchor_{0, 0};
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  bool visible_ = true;
  bool running_ = false;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool destroying_ = false;

  // Book-keeping of the scheduler and the action manager, so their look-ups need no search.
  friend class Scheduler;
  friend class ActionManager;
  bool updateScheduled_ = false;
  bool updatePending_ = false;  // scheduled during a tick, joins at its end
  int updatePriority_ = 0;
  unsigned long updateOrder_ = 0;
  int runningActions_ = 0;
  bool actionsPaused_ = false;
};

}  // namespace engine
