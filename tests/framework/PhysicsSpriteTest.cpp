// Physics sprites: a sprite made from one of our shape files is bound to a body of the game
// manager's world, hit-tests points and overlaps other sprites on the body's fixtures, and moves its
// object when the body moves; a missing or damaged shape file, a missing world or picture, and an
// object without sprite give no body and no hit.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "FrameworkFixture.h"
#include "ShapedObject.h"
#include "engine/Files.h"
#include "framework/B2ShapeCache.h"

namespace {

// A manager with a horizontal offset for the desktop's portrait window.
class OffsetManager : public TestGameManager {
 public:
  float GetDesktopPortraitScreenDeltaPosition() override { return deltaX; }
  float deltaX = 0;
};

class PhysicsSpriteTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    GameManagerBase::SetFactory([] { return new OffsetManager(); });
    manager = static_cast<OffsetManager*>(Manager());
    manager->CreateBox2DWorld(b2Vec2(0, 0));
    // Bodies named after pictures of the manifest: a circle of radius 60 points in ring.png (120
    // points square), a square of 72 points filling icon_close.png. Read from the writable folder,
    // as the game reads only its own folders.
    std::string shapes = engine::Files::shared().writablePathFor("physics_shapes.plist");
    std::filesystem::copy_file(GUSHMORE_TEST_DIR "/data/physics_shapes.plist", shapes,
                               std::filesystem::copy_options::overwrite_existing);
    B2ShapeCache::Instance()->AddShapesWithFile(shapes.c_str());
  }
  void TearDown() override {
    objects.clear();
    B2ShapeCache::DestroyInstance();
    FrameworkTest::TearDown();
  }
  // An object in use whose base sprite is a physics sprite of the picture, at the position.
  ShapedObject* Make(const char* picture, engine::Vec2 at) {
    engine::RefPtr<ShapedObject> object(ShapedObject::create());
    object->GiveSprite(object->CreatePhysicsSpriteWithFileName(picture));
    object->Setup(parent.get(), -2);
    object->SetPosition(at, false);
    objects.push_back(object);
    return object.get();
  }
  b2World* World() const { return manager->GetBox2DWorld(); }

  OffsetManager* manager = nullptr;
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  std::vector<engine::RefPtr<ShapedObject>> objects;
};

}  // namespace

TEST_F(PhysicsSpriteTest, ASpriteFromOurShapeFileIsBoundToABodyWithItsFixtures) {
  ShapedObject* ring = Make("ring.png", {320, 640});
  PhysicsSprite* sprite = ring->GetBaseSpriteAsPhysicsSprite();
  ASSERT_NE(sprite, nullptr);
  b2Body* body = ring->GetB2Body();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetType(), b2_dynamicBody);
  EXPECT_EQ(reinterpret_cast<ShapedObject*>(body->GetUserData().pointer), ring);
  ASSERT_NE(body->GetFixtureList(), nullptr);
  EXPECT_EQ(body->GetFixtureList()->GetType(), b2Shape::e_circle);
  EXPECT_FLOAT_EQ(sprite->getPTMRatio(), 32);
  EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  // Placing the object placed the body (metres at 32 points each).
  EXPECT_FLOAT_EQ(body->GetPosition().x, 10);
  EXPECT_FLOAT_EQ(body->GetPosition().y, 20);
  ring->SetRotation(90);  // clockwise: a quarter turn the other way in Box2D
  EXPECT_NEAR(body->GetAngle(), -std::numbers::pi_v<float> / 2, 1e-5);
  // A plain sprite is no physics sprite.
  ShapedObject* plain = ShapedObject::create();
  plain->GiveSprite(40, 40, {0.5f, 0.5f});
  EXPECT_EQ(plain->GetBaseSpriteAsPhysicsSprite(), nullptr);
  EXPECT_EQ(plain->GetB2Body(), nullptr);
}

TEST_F(PhysicsSpriteTest, APointHitsTheBodyItselfNotItsPictureBox) {
  ShapedObject* ring = Make("ring.png", {400, 500});  // a circle of 60 points in a 120-point square
  struct Case {
    const char* what;
    float deltaX;
    engine::Vec2 point;
    bool hit;
  };
  // clang-format off
  const Case cases[] = {
      {"inside the circle",                          0,   {450, 500}, true},
      {"in the picture's corner, outside the circle", 0,  {455, 555}, false},
      {"beyond the picture",                         0,   {500, 500}, false},
      {"the desktop offset moves the point left",    100, {550, 500}, true},
      {"the same point without the offset",          0,   {550, 500}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    manager->deltaX = c.deltaX;
    EXPECT_EQ(ring->IsPointInPhysicsSprite(c.point), c.hit) << c.what;
  }
}

TEST_F(PhysicsSpriteTest, TwoSpritesOverlapWhenTheirFixturesTouch) {
  ShapedObject* ring = Make("ring.png", {400, 500});
  ShapedObject* square = Make("icon_close.png", {400, 500});
  struct Case {
    const char* what;
    engine::Vec2 squareAt;
    bool overlap;
  };
  // clang-format off
  const Case cases[] = {
      {"square over the circle's edge",               {490, 500}, true},
      {"square just off the edge",                    {497, 500}, false},
      {"square's corner in the circle's box, not in it", {400 + 36 + 46, 500 + 36 + 46}, false},
      {"far apart",                                   {900, 900}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    square->SetPosition(c.squareAt, false);
    EXPECT_EQ(ring->IsPhysicsSpriteOverlap(square), c.overlap) << c.what;
    EXPECT_EQ(square->IsPhysicsSpriteOverlap(ring), c.overlap) << c.what << ", the other way";
  }
  // Both must have one.
  ShapedObject* plain = ShapedObject::create();
  plain->GiveSprite(400, 400, {0.5f, 0.5f});
  plain->SetPosition(400, 500, false);
  EXPECT_FALSE(ring->IsPhysicsSpriteOverlap(plain));
  EXPECT_FALSE(plain->IsPhysicsSpriteOverlap(ring));
  EXPECT_FALSE(ring->IsPhysicsSpriteOverlap(nullptr, ring->GetBaseSpriteAsPhysicsSprite()));
}

TEST_F(PhysicsSpriteTest, TheObjectFollowsItsBody) {
  ShapedObject* ring = Make("ring.png", {320, 640});
  ring->SetSpriteRelativePosition({8, 0});
  b2Body* body = ring->GetB2Body();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->GetPosition().x, 10.25f);  // the sprite, 8 points right of the object
  int before = ring->positionUpdates;

  body->SetTransform(b2Vec2(20, 10), -std::numbers::pi_v<float> / 2);
  Frame();
  EXPECT_EQ(ring->GetOldPosition(), engine::Vec2(320, 640));
  EXPECT_FLOAT_EQ(ring->GetPositionX(), 640 - 8);
  EXPECT_FLOAT_EQ(ring->GetPositionY(), 320);
  EXPECT_NEAR(ring->GetRotation(), 90, 1e-3);
  EXPECT_EQ(ring->positionUpdates, before + 1);
  // A body that stays still moves nothing.
  Frame();
  EXPECT_EQ(ring->positionUpdates, before + 1);

  // Falling in the world's gravity, the object goes down with the body.
  World()->SetGravity(b2Vec2(0, -10));
  for (int i = 0; i < 30; ++i) {
    manager->UpdateBox2DWorld(1.0f / 60, 8, 3);
    Frame();
  }
  EXPECT_LT(ring->GetPositionY(), 320 - 10);
  EXPECT_FLOAT_EQ(ring->GetPositionY(), body->GetPosition().y * 32);
  // And it is drawn where the body is.
  engine::Vec2 centre = ring->GetBaseSprite()->nodeToParent().apply({60, 60});
  EXPECT_NEAR(centre.x, body->GetPosition().x * 32, 1e-3);
  EXPECT_NEAR(centre.y, body->GetPosition().y * 32, 1e-3);
}

TEST_F(PhysicsSpriteTest, WithoutAUsableShapeAWorldOrAPictureThereIsNoBody) {
  std::filesystem::path dir = engine::Files::shared().writablePath();
  std::ofstream(dir / "damaged.plist") << "<plist version=\"1.0\"><dict><key>bodies</key><dict><key>ring";
  std::ofstream(dir / "empty.plist")
      << "<plist version=\"1.0\"><dict><key>bodies</key><dict><key>hud_tapoil</key>"
         "<dict/></dict><key>metadata</key><dict><key>ptm_ratio</key><real>32</real>"
         "</dict></dict></plist>";
  B2ShapeCache::DestroyInstance();
  testing::internal::CaptureStderr();
  B2ShapeCache::Instance()->AddShapesWithFile((dir / "damaged.plist").c_str());
  B2ShapeCache::Instance()->AddShapesWithFile((dir / "missing.plist").c_str());
  B2ShapeCache::Instance()->AddShapesWithFile((dir / "empty.plist").c_str());
  ShapedObject* damaged = Make("ring.png", {400, 500});      // its file could not be read
  ShapedObject* empty = Make("hud_tapoil.png", {400, 500});  // a body without fixtures
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no loaded shape ring with fixtures; ring.png stays without a body"), std::string::npos)
      << said;
  for (ShapedObject* object : {damaged, empty}) {
    ASSERT_NE(object->GetBaseSpriteAsPhysicsSprite(), nullptr);  // still shows its picture
    EXPECT_EQ(object->GetB2Body(), nullptr);
    EXPECT_FALSE(object->IsPointInPhysicsSprite({400, 500}));
    EXPECT_FALSE(object->IsPhysicsSpriteOverlap(object));
    Frame();  // follows no body
    EXPECT_EQ(object->GetPosition(), engine::Vec2(400, 500));
  }
  EXPECT_EQ(World()->GetBodyCount(), 0);

  // An unknown picture gives no sprite; a null name or sprite, nothing.
  ShapedObject* object = ShapedObject::create();
  EXPECT_EQ(object->CreatePhysicsSpriteWithFileName("no_such_picture.png"), nullptr);
  EXPECT_EQ(object->CreatePhysicsSpriteWithFrameName("no_such_frame"), nullptr);
  EXPECT_EQ(object->CreatePhysicsSpriteWithFileName(nullptr), nullptr);
  object->SetupPhysicsSprite(nullptr, "ring.png");
  // An object without sprite: no body, no size, no hit.
  EXPECT_EQ(object->GetB2Body(), nullptr);
  EXPECT_FLOAT_EQ(object->GetOuterRadius(), 0);
  EXPECT_FLOAT_EQ(object->GetInnerRadius(), 0);
  EXPECT_FALSE(object->IsPointInPhysicsSprite({0, 0}));
  EXPECT_FALSE(object->IsPhysicsSpriteOverlap(damaged));
  EXPECT_EQ(World()->GetBodyCount(), 0);
}

TEST_F(PhysicsSpriteTest, NoWorldGivesNoBody) {
  GameManagerBase::DestroyInstance();
  Manager();  // a manager that made no world
  testing::internal::CaptureStderr();
  ShapedObject* ring = Make("ring.png", {400, 500});
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("no physics world; ring.png stays without a body"), std::string::npos) << said;
  EXPECT_EQ(ring->GetB2Body(), nullptr);
}

TEST_F(PhysicsSpriteTest, TheBodyGoesWithItsSpriteAndTheSpriteForgetsABodyWhoseWorldWent) {
  ShapedObject* ring = Make("ring.png", {400, 500});
  Make("icon_close.png", {100, 100});
  ASSERT_EQ(World()->GetBodyCount(), 2);
  ring->Destroy();
  engine::ReleasePool::shared().drain();  // the sprite goes at the frame's end
  EXPECT_EQ(World()->GetBodyCount(), 1);

  // The manager and its world end while an object still holds its sprite.
  ShapedObject* square = objects.back().get();
  PhysicsSprite* sprite = square->GetBaseSpriteAsPhysicsSprite();
  GameManagerBase::DestroyInstance();
  EXPECT_EQ(sprite->getB2Body(), nullptr);
  EXPECT_EQ(square->GetB2Body(), nullptr);
  EXPECT_FALSE(square->IsPointInPhysicsSprite({100, 100}));
  square->update(1.0f / 60);
  objects.clear();  // the sprite goes without touching the gone world
}
