#pragma once
// A debug sprite that draws one game object's collision shapes over the game, each filled in
// translucent red: rectangles by their corners, circles by the square around them, polygons by their
// vertices. It draws through a custom command of the GL renderer; a renderer without GL draws none
// of it (and says so once).
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "framework/FlatColourProgram.h"

class GameObject;

class CollisionBox : public engine::Sprite {
 public:
  static constexpr float kRed = 1, kGreen = 0.2f, kBlue = 0.2f, kAlpha = 0.4f;
  static constexpr int kMaxPolygonVertices = 16;

  static CollisionBox* create() { return engine::makeNode<CollisionBox>(); }
  bool init() override;

  // The object must stay alive while bound; it unbinds itself when it lets the box go.
  void Show(GameObject* object) { object_ = object; }
  void Hide() { object_ = nullptr; }
  GameObject* GetObject() const { return object_; }
  // Shapes drawn so far (a test's view of the draw pass).
  int DrawnShapes() const { return drawnShapes_; }

  void update(float /*dt*/) override {}
  void draw(engine::Renderer& r, const engine::Affine& toWorld) override;
  const char* typeName() const override { return "CollisionBox"; }

 private:
  void drawShapes(const float modelViewProjection[16]);

  GameObject* object_ = nullptr;
  FlatColourProgram program_{"CollisionBox"};
  int drawnShapes_ = 0;
};
