// The game object's collision shapes: which pairs of circles and rectangles touch (against another
// object and against a rectangle), each kind's box and sizes, indices outside the three slots, the
// polygon cache, and whether the shapes lie in the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "ShapedObject.h"
#include "engine/Director.h"

namespace {

// One shape of an object without sprite: its centre is the object's position plus the delta.
struct ShapeSpec {
  // A value that is none of the three kinds, such as 0, makes Make set up nothing in that slot,
  // which is how a table row leaves a gap between shapes.
  int type;
  // For a polygon, a is half the width and height of a triangle with corners (-a, -a), (a, -a) and
  // (0, a), and b is unused.
  float a, b;  // circle: radius; rectangle: width, height
  engine::Vec2 at;
};

class CollisionTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Manager();
  }
  // The place in the list is the slot number, so a row's order decides which of the three slots
  // each shape takes. Shapes and deltas are given before Setup, and the position is left to the
  // test, so without a SetPosition call the deltas act as plain coordinates.
  ShapedObject* Make(const std::vector<ShapeSpec>& shapes) {
    engine::RefPtr<ShapedObject> object(ShapedObject::create());
    for (int i = 0; i < int(shapes.size()); ++i) {
      const ShapeSpec& s = shapes[size_t(i)];
      if (s.type == GameObject::kShapeCircle) object->SetupCollisionShapeCircle(s.a, i);
      if (s.type == GameObject::kShapeRect) object->SetupCollisionShapeRect(s.a, s.b, i);
      if (s.type == GameObject::kShapePolygon)
        object->SetupCollisionShapePolygon({{-s.a, -s.a}, {s.a, -s.a}, {0, s.a}}, i);
      object->SetCollisionShapeCenterDelta(s.at.x, s.at.y, i);
    }
    object->Setup(parent.get(), GameObject::kNoUpdatePriority);
    // The fixture's reference keeps the object alive after the local RefPtr goes, so the raw
    // pointer handed back stays valid until the test ends.
    objects.push_back(object);
    return object.get();
  }
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  std::vector<engine::RefPtr<ShapedObject>> objects;
};

constexpr int kC = GameObject::kShapeCircle, kR = GameObject::kShapeRect, kP = GameObject::kShapePolygon;

}  // namespace

// Both objects stand at the same position, so only the deltas decide. Two circles, or two
// rectangles, touch at equality: radii 10 and 20 touch at distance 30. A circle and a rectangle
// need real overlap: a 20 wide rectangle centred at 20 starts at 10, just where a circle of radius
// 10 ends, and that is no touch, while centred at 19 it is one.
TEST_F(CollisionTest, PairsOfShapesTouchAsTheirKindsSay) {
  struct Case {
    const char* what;
    // Every shape of a may meet any of b. In the row about second shapes, the rectangle of a ends
    // at 5 and the circle of b, centred at 9 with radius 5, reaches back to 4, while the first
    // shapes lie far off. In the corner row the nearest corner is (7.5, 7.5), about 10.6 from the
    // circle's centre, so radius 10 falls short although the bounding boxes overlap.
    std::vector<ShapeSpec> a, b;
    bool touch;
  };
  // clang-format off
  const Case cases[] = {
      {"circles exactly ra + rb apart",         {{kC, 10, 0, {0, 0}}},  {{kC, 20, 0, {30, 0}}},     true},
      {"circles a little further",              {{kC, 10, 0, {0, 0}}},  {{kC, 20, 0, {30.01f, 0}}}, false},
      {"rectangles sharing an edge",            {{kR, 20, 10, {0, 0}}}, {{kR, 20, 10, {20, 0}}},    true},
      {"rectangles a little apart",             {{kR, 20, 10, {0, 0}}}, {{kR, 20, 10, {20.5f, 0}}}, false},
      {"circle reaching into a rectangle",      {{kC, 10, 0, {0, 0}}},  {{kR, 20, 20, {19, 0}}},    true},
      {"circle touching a rectangle's side",    {{kC, 10, 0, {0, 0}}},  {{kR, 20, 20, {20, 0}}},    false},
      {"rectangle, then the circle in it",      {{kR, 20, 20, {0, 0}}}, {{kC, 5, 0, {3, 3}}},       true},
      {"circle short of a rectangle's corner",  {{kC, 10, 0, {0, 0}}},  {{kR, 20, 20, {17.5f, 17.5f}}}, false},
      {"second shape of each touches",          {{kC, 1, 0, {-100, 0}}, {kR, 10, 10, {0, 0}}},
                                                {{kR, 1, 1, {100, 0}}, {kC, 5, 0, {9, 0}}},         true},
      {"a polygon pair, however they lie",      {{kP, 20, 0, {0, 0}}},  {{kP, 20, 0, {0, 0}}},      false},
      {"a polygon and a circle on it",          {{kP, 20, 0, {0, 0}}},  {{kC, 20, 0, {0, 0}}},      false},
      {"no shapes at all",                      {},                     {{kC, 20, 0, {0, 0}}},      false},
  };
  // clang-format on
  for (const Case& c : cases) {
    ShapedObject* a = Make(c.a);
    ShapedObject* b = Make(c.b);
    a->SetPosition(500, 400, false);
    b->SetPosition(500, 400, false);
    EXPECT_EQ(a->IsCollidingWith(b), c.touch) << c.what;
    // The answer must not depend on which object asks, so a mixed pair is handled alike whether
    // the circle is the caller's or the argument's.
    EXPECT_EQ(b->IsCollidingWith(a), c.touch) << c.what << ", the other way";
  }
}

TEST_F(CollisionTest, AnObjectIgnoringCollisionsTouchesNothingUntilItIsSetUpAgain) {
  ShapedObject* a = Make({{kC, 10, 0, {0, 0}}});
  ShapedObject* b = Make({{kC, 10, 0, {5, 0}}});
  ASSERT_TRUE(a->IsCollidingWith(b));
  // Setting the flag on one object of the pair is enough: a never sets its own, yet neither
  // direction reports a touch afterwards.
  b->SetIgnoreCollisions(true);
  EXPECT_TRUE(a->IgnoreCollision(b));
  EXPECT_FALSE(a->IsCollidingWith(b));
  EXPECT_FALSE(b->IsCollidingWith(a));
  EXPECT_TRUE(b->IsCollidingWith(engine::Rect(0, 0, 10, 10)));  // a rectangle is no object
  // The flag belongs to one use of the object. Cleanup followed by Setup brings it back colliding,
  // with its circle still in place, so a reused object does not inherit the setting.
  b->Cleanup();
  b->Setup(parent.get(), GameObject::kNoUpdatePriority);
  EXPECT_TRUE(a->IsCollidingWith(b));
  EXPECT_FALSE(a->IsCollidingWith(nullptr));
}

TEST_F(CollisionTest, ShapesTouchARectangleAsTheySay) {
  // The same square given from its other corner, with a negative size.
  const engine::Rect square(100, 100, 50, 50), flipped(150, 150, -50, -50);
  struct Case {
    const char* what;
    std::vector<ShapeSpec> shapes;
    // Edges count as in the pair test. A circle at x 90 with radius 10 only reaches the edge at
    // 100 and does not touch, while a rectangle centred at y 155 with height 10 starts at 150, on
    // the top edge, and does. The circle at (92, 92) is about 11.3 from the corner, beyond its
    // radius. An empty slot ends the search, so a shape behind it is not tested.
    bool touch;
    // Defaults to false so that only the rows meant for the flipped square name it. Their answers
    // equal those for the plain square, so a negative width or height must be normalised before
    // edges are compared.
    bool againstFlipped = false;
  };
  // clang-format off
  const Case cases[] = {
      {"circle over the left edge",           {{kC, 10, 0, {95, 120}}},                           true},
      {"circle touching the left edge",       {{kC, 10, 0, {90, 120}}},                           false},
      {"circle off the corner's diagonal",    {{kC, 10, 0, {92, 92}}},                            false},
      {"rectangle sharing the top edge",      {{kR, 10, 10, {120, 155}}},                         true},
      {"rectangle above it",                  {{kR, 10, 10, {120, 156}}},                         false},
      {"the third shape touches",             {{kR, 1, 1, {0, 0}}, {kC, 1, 0, {0, 0}}, {kC, 5, 0, {125, 125}}}, true},
      {"a shape after an empty slot is unused", {{kR, 1, 1, {0, 0}}, {0, 0, 0, {0, 0}}, {kC, 5, 0, {125, 125}}}, false},
      {"no shapes",                           {},                                                 false},
      {"circle over the left edge, flipped",  {{kC, 10, 0, {95, 120}}},                           true,  true},
      {"circle touching it, flipped",         {{kC, 10, 0, {90, 120}}},                           false, true},
      {"circle inside it, flipped",           {{kC, 5, 0, {125, 125}}},                           true,  true},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(Make(c.shapes)->IsCollidingWith(c.againstFlipped ? flipped : square), c.touch) << c.what;
}

// Shape centres start from the sprite's centre, not from the position: (100, 200) plus (20, 10)
// gives (120, 210). The circle's delta (5, -5) then makes (125, 205), and its box starts 10 lower
// on each axis, at (115, 195).
TEST_F(CollisionTest, EachKindGivesItsBoxAndSizesAboutTheSpriteCentre) {
  ShapedObject* object = Make({});
  object->GiveSprite(40, 20, {0, 0});  // the sprite's centre lies (20, 10) from the position
  object->SetPosition(100, 200, false);
  object->SetupCollisionShapeCircle(10, 0);
  object->SetCollisionShapeCenterDelta(5, -5, 0);
  object->SetupCollisionShapeRect(30, 8, 1);
  object->SetCollisionShapeCenterDelta(-1, 2, 1);
  ASSERT_EQ(object->GetCollisionShapesCount(), 2);
  struct Case {
    int i, type;
    engine::Vec2 centre;
    engine::Rect rect;
    // A rectangle has a radius too, half the sum of its sides: (30 + 8) / 2 = 19. A circle's width
    // and height are both its diameter.
    float radius, width, height;
  };
  // clang-format off
  const Case cases[] = {
      {0, kC, {125, 205}, {115, 195, 20, 20}, 10, 20, 20},
      {1, kR, {119, 212}, {104, 208, 30, 8},  19, 30, 8},
      // Outside the three slots: no shape, at the sprite's centre.
      {3, 0,  {120, 210}, {120, 210, 0, 0},   0,  0,  0},
      {-1, 0, {120, 210}, {120, 210, 0, 0},   0,  0,  0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    EXPECT_EQ(object->GetCollisionShapeType(c.i), c.type);
    EXPECT_EQ(object->GetCollisionCenter(c.i), c.centre);
    EXPECT_EQ(object->GetCollisionRect(c.i), c.rect);
    EXPECT_FLOAT_EQ(object->GetCollisionRadius(c.i), c.radius);
    EXPECT_FLOAT_EQ(object->GetCollisionWidth(c.i), c.width);
    EXPECT_FLOAT_EQ(object->GetCollisionHeight(c.i), c.height);
  }
  EXPECT_TRUE(object->GetCollisionPolygon(3).empty());
}

TEST_F(CollisionTest, AnIndexOutsideTheThreeSlotsChangesNoShape) {
  ShapedObject* object = Make({{kC, 10, 0, {0, 0}}});
  testing::internal::CaptureStderr();
  // These are the nearest index on either side of the valid range and one far beyond it. The calls
  // have to return without writing, so the 99s must not show up in any slot.
  for (int i : {-1, 3, 1000}) {
    object->SetupCollisionShapeCircle(99, i);
    object->SetupCollisionShapeRect(99, 99, i);
    object->SetCollisionShapeCenterDelta(99, 99, i);
  }
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("collision shape 3 is not one of 0 to 2"), std::string::npos) << said;
  EXPECT_EQ(object->GetCollisionShapesCount(), 1);
  // The box still being centred on the origin shows that the rejected delta of 99 did not reach
  // slot 0 either.
  EXPECT_EQ(object->GetCollisionRect(0), engine::Rect(-10, -10, 20, 20));
  // Slots 1 and 2 stay free.
  object->SetupCollisionShapeRect(4, 4, 1);
  EXPECT_EQ(object->GetCollisionShapesCount(), 2);
}

// GetCollisionPolygon returns each vertex plus the delta and the sprite's centre, which is the
// position here because of the middle anchor: (10, 0) + (1, 2) + (100, 200) = (111, 202). The
// result is cached, and the steps below edit a vertex behind the cache's back to show when it is
// rebuilt.
TEST_F(CollisionTest, ThePolygonCacheFollowsMovesAndIsBuiltOnlyWhenAsked) {
  ShapedObject* object = Make({});
  object->GiveSprite(40, 20, {0.5f, 0.5f});
  object->SetupCollisionShapePolygon({{0, 0}, {10, 0}, {0, 10}}, 0);
  object->SetCollisionShapeCenterDelta(1, 2, 0);
  object->SetPosition(100, 200, false);
  using Points = std::vector<engine::Vec2>;
  EXPECT_EQ(object->GetCollisionPolygon(0), (Points{{101, 202}, {111, 202}, {101, 212}}));

  // Kept while nothing moves: a change of the list alone is not seen.
  object->PolygonVertices(0)[0] = {5, 5};
  EXPECT_EQ(object->GetCollisionPolygon(0)[0], engine::Vec2(101, 202));
  // A move rebuilds it where the object now is.
  object->SetPositionX(300, false);
  // The vertex edited earlier turns up only now: (5, 5) + (1, 2) + (300, 200) = (306, 207).
  EXPECT_EQ(object->GetCollisionPolygon(0), (Points{{306, 207}, {311, 202}, {301, 212}}));
  // A turn rebuilds it with the same points (the cache does not turn).
  object->PolygonVertices(0)[0] = {0, 0};
  // Putting the vertex back first makes the rebuild visible, since the old cache would still give
  // (306, 207).
  object->SetRotation(90);
  EXPECT_EQ(object->GetCollisionPolygon(0), (Points{{301, 202}, {311, 202}, {301, 212}}));

  // The end of a use empties the lists.
  object->Cleanup();
  EXPECT_TRUE(object->GetCollisionPolygon(0).empty());
  EXPECT_EQ(object->GetCollisionShapeType(0), kP);  // the shapes themselves stay for the next use
}

TEST_F(CollisionTest, TheCollisionAreaIsInTheScreenEntirelyOrByOneBoundOnItsAxis) {
  engine::Size win = engine::Director::shared().getWinSize();
  const float w = win.width, h = win.height;
  struct Case {
    const char* what;
    std::vector<ShapeSpec> shapes;
    // The first flag needs every bound of every shape within the window, edges included: a circle
    // of radius 10 centred at 9 starts at -1 and fails. The second needs just one bound within the
    // window's range on its own axis, so a rectangle at (-100, 500) passes by its vertical bounds,
    // 490 and 510. With no shapes nothing can fail the first and nothing can meet the second.
    bool entirely, partly;
  };
  // clang-format off
  const Case cases[] = {
      {"a rectangle filling the window to its edges", {{kR, w, h, {w / 2, h / 2}}},                true,  true},
      {"a circle at the bottom-left corner, inside",   {{kC, 10, 0, {10, 10}}},                     true,  true},
      {"a circle one point over the left edge",        {{kC, 10, 0, {9, 500}}},                     false, true},
      {"a rectangle one point over the top",           {{kR, 20, 20, {500, h - 9}}},                false, true},
      {"a second shape over the right edge",           {{kC, 5, 0, {500, 500}}, {kR, 20, 20, {w - 9, 500}}}, false, true},
      // Each bound is tested on its own axis: a shape left of the window, at a height inside it.
      {"left of the window, at a height within it",    {{kR, 20, 20, {-100, 500}}},                 false, true},
      {"left of and below the window",                 {{kR, 20, 20, {-100, -100}}},                false, false},
      {"right of and above the window",                {{kC, 10, 0, {w + 11, h + 11}}},             false, false},
      {"no shapes",                                    {},                                          true,  false},
  };
  // clang-format on
  for (const Case& c : cases) {
    ShapedObject* object = Make(c.shapes);
    EXPECT_EQ(object->IsCollisionAreaInScreen(true), c.entirely) << c.what;
    EXPECT_EQ(object->IsCollisionAreaInScreen(false), c.partly) << c.what;
  }
}
