// Physics support: a shape file's bodies become fixtures (a too-large polygon refused), and the
// world's contacts reach the game manager's hooks.
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FrameworkFixture.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Window.h"
#include "engine/gl/GlHeadless.h"
#include "framework/B2DebugDrawLayer.h"
#include "framework/B2ShapeCache.h"

namespace {

// Checks the path from a shape file to Box2D fixtures, the contact reports of the manager's world
// and the debug drawing of a world. The fixture writes the shape text to a folder of its own, and
// the tests load it into the shared shape cache, which then fills bodies by shape name.
// ContactManager overrides the two contact hooks to log their order, and the factory set in SetUp
// is what makes Manager() return one. The shape and drawing tests use a local b2World, while the
// contact test steps the manager's own.
class ContactManager : public TestGameManager {
 public:
  void OnBox2DBeginContact(b2Contact*) override { log.push_back("begin"); }
  void OnBox2DEndContact(b2Contact*) override { log.push_back("end"); }
};

// Polygon bodies with a triangle and a square, a circle body, and a 9-vertex polygon.
const char* kShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>bodies</key><dict>
  <key>crate</key><dict>
    <key>anchorpoint</key><string>{0.25,0.75}</string>
    <key>fixtures</key><array><dict>
      <key>density</key><real>2</real><key>friction</key><real>0.5</real><key>restitution</key><real>0.1</real>
      <key>filter_categoryBits</key><integer>2</integer><key>filter_maskBits</key><integer>65535</integer>
      <key>filter_groupIndex</key><integer>-1</integer><key>isSensor</key><false/>
      <key>fixture_type</key><string>POLYGON</string>
      <key>polygons</key><array>
        <array><string>{0,0}</string><string>{64,0}</string><string>{0,64}</string></array>
        <array><string>{0,0}</string><string>{32,0}</string><string>{32,32}</string><string>{0,32}</string></array>
      </array></dict></array></dict>
  <key>ball</key><dict>
    <key>anchorpoint</key><string>{0.5,0.5}</string>
    <key>fixtures</key><array><dict>
      <key>density</key><real>1</real><key>isSensor</key><true/>
      <key>fixture_type</key><string>CIRCLE</string>
      <key>circle</key><dict><key>radius</key><real>32</real><key>position</key><string>{16,16}</string></dict>
    </dict><dict><key>fixture_type</key><string>EDGE</string></dict></array></dict>
  <key>star</key><dict>
    <key>fixtures</key><array><dict><key>fixture_type</key><string>POLYGON</string>
      <key>polygons</key><array><array>
        <string>{0,0}</string><string>{10,0}</string><string>{20,5}</string><string>{25,15}</string>
        <string>{20,25}</string><string>{10,30}</string><string>{0,30}</string><string>{-5,20}</string>
        <string>{-5,10}</string></array></array></dict></array></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>32</real></dict>
</dict></plist>)";

// Each test starts with a freshly written shapes.plist and ends without a shape cache, so shapes
// loaded by one test can't satisfy the lookups of the next.
class PhysicsTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    GameManagerBase::SetFactory([] { return new ContactManager(); });
    // The process id keeps test processes running at the same time from deleting each other's
    // folder in TearDown.
    dir_ = std::filesystem::temp_directory_path() / ("gushmore-physics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::Files::shared().setWritablePath(dir_.string());
    std::ofstream(dir_ / "shapes.plist") << kShapes;
  }
  void TearDown() override {
    B2ShapeCache::DestroyInstance();
    std::filesystem::remove_all(dir_);
    FrameworkTest::TearDown();
  }
  // Returns a temporary string: its c_str() may be passed straight to a call, as below, but a
  // pointer kept beyond that statement would dangle.
  std::string File(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

// Box2D keeps a body's fixtures in a linked list without a count, so the list is walked; a body
// without fixtures gives 0.
int FixtureCount(b2Body* body) {
  int n = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
  return n;
}

}  // namespace

TEST_F(PhysicsTest, AShapeFileGivesBodiesTheirFixtures) {
  B2ShapeCache* cache = B2ShapeCache::Instance();
  cache->AddShapesWithFile(File("shapes.plist").c_str());
  EXPECT_FLOAT_EQ(cache->GetRatio(), 32);
  ASSERT_NE(cache->GetShape("crate"), nullptr);
  ASSERT_NE(cache->GetShape("ball"), nullptr);
  ASSERT_NE(cache->GetShape("star"), nullptr);
  // Box2D allows 8 vertices in a polygon by default. The shape itself stays known by name, only
  // without fixtures.
  EXPECT_TRUE(cache->GetShape("star")->fixtures.IsEmpty());  // 9 vertices: refused
  EXPECT_EQ(cache->AnchorPointForShape("crate"), engine::Vec2(0.25f, 0.75f));
  EXPECT_EQ(cache->AnchorPointForShape("nothing"), engine::Vec2(0.5f, 0.5f));

  b2World world(b2Vec2(0, -10));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* crate = world.CreateBody(&def);
  cache->AddFixturesToBody(crate, "crate");
  // One fixture entry with two polygons, the triangle and the square, becomes two Box2D fixtures,
  // and both must carry the entry's density, friction and filter.
  ASSERT_EQ(FixtureCount(crate), 2);
  for (b2Fixture* f = crate->GetFixtureList(); f; f = f->GetNext()) {
    EXPECT_EQ(f->GetType(), b2Shape::e_polygon);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(f->GetDensity(), 2);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
    EXPECT_EQ(f->GetFilterData().categoryBits, 2);
    EXPECT_EQ(f->GetFilterData().groupIndex, -1);
    // Box2D's own skin around polygons, twice its linear slop of 0.005; it doesn't come from the
    // file.
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.01f);
  }
  b2Body* ball = world.CreateBody(&def);
  cache->AddFixturesToBody(ball, "ball");
  ASSERT_EQ(FixtureCount(ball), 1);  // the EDGE fixture gives nothing
  auto* circle = static_cast<b2CircleShape*>(ball->GetFixtureList()->GetShape());
  // Points become metres through the file's ratio of 32: radius 32 / 32 = 1, centre 16 / 32 = 0.5.
  EXPECT_FLOAT_EQ(circle->m_radius, 1);
  EXPECT_FLOAT_EQ(circle->m_p.x, 0.5f);
  EXPECT_FLOAT_EQ(circle->m_p.y, 0.5f);
  EXPECT_TRUE(ball->GetFixtureList()->IsSensor());
  EXPECT_EQ(ball->GetFixtureList()->GetFilterData().maskBits, 0);  // missing: 0
  b2Body* star = world.CreateBody(&def);
  cache->AddFixturesToBody(star, "star");
  // An unknown name must leave the body as it is.
  cache->AddFixturesToBody(star, "nothing");
  EXPECT_EQ(FixtureCount(star), 0);

  // A file without metadata loads nothing and keeps the ratio.
  std::ofstream(dir_ / "bare.plist")
      << "<plist version=\"1.0\"><dict><key>bodies</key><dict/></dict></plist>";
  cache->AddShapesWithFile(File("bare.plist").c_str());
  cache->AddShapesWithFile(File("missing.plist").c_str());
  EXPECT_FLOAT_EQ(cache->GetRatio(), 32);
  // Crate, ball and star: the star counts although its only polygon was refused, and the two files
  // just loaded add nothing.
  EXPECT_EQ(cache->GetShapeCount(), 3u);
}

TEST_F(PhysicsTest, BodiesDroppedOnEachOtherReportBeginAndEndContact) {
  // The cast holds only because SetUp installed the factory that makes a ContactManager.
  auto* manager = static_cast<ContactManager*>(Manager());
  manager->CreateBox2DWorld(b2Vec2(0, -10));
  b2World* world = manager->GetBox2DWorld();
  ASSERT_NE(world, nullptr);
  manager->CreateBox2DWorld(b2Vec2(0, 5));
  EXPECT_EQ(manager->GetBox2DWorld(), world);  // one world

  b2BodyDef ground;
  ground.position.Set(0, 0);
  b2PolygonShape box;
  // SetAsBox takes half sizes: the ground is 10 m wide and 1 m high, with its top at y = 0.5. Its
  // body keeps the default static type and so doesn't fall.
  box.SetAsBox(5, 0.5f);
  world->CreateBody(&ground)->CreateFixture(&box, 0);
  b2BodyDef falling;
  falling.type = b2_dynamicBody;
  falling.position.Set(0, 3);
  b2Body* body = world->CreateBody(&falling);
  b2CircleShape ball;
  ball.m_radius = 0.5f;
  b2FixtureDef fd;
  fd.shape = &ball;
  fd.density = 1;
  fd.restitution = 0.9f;  // bounces off again: the contact ends
  body->CreateFixture(&fd);
  // 240 steps of 1/60 s make 4 s. The ball's lowest point starts at 2.5, 2 m above the ground's
  // top, and at 10 m/s² it lands after about 0.63 s, which leaves ample time to bounce off.
  for (int i = 0; i < 240; ++i) manager->UpdateBox2DWorld(1.0f / 60, 8, 3);
  ASSERT_GE(manager->log.size(), 2u);
  // Later bounces may log more pairs, so only the first two entries are compared.
  EXPECT_EQ(manager->log[0], "begin");
  EXPECT_EQ(manager->log[1], "end");
}

TEST_F(PhysicsTest, TheDebugLayerDrawsTheFixtures) {
  if (!engine::GlHeadless::shared().ensureContext()) GTEST_SKIP() << "no headless GL context here";
  engine::Window::shared().setFrameSize({96, 128});  // 16 points a pixel
  B2ShapeCache* cache = B2ShapeCache::Instance();
  cache->AddShapesWithFile(File("shapes.plist").c_str());
  b2World world(b2Vec2(0, 0));
  b2BodyDef def;
  // 24 * 32 = 768 and 32 * 32 = 1024 points, which at 16 points a pixel is column 48, row 64 of
  // the 96x128 frame.
  def.position.Set(24, 32);  // metres at 32 points each: the frame's centre
  b2Body* crate = world.CreateBody(&def);
  cache->AddFixturesToBody(crate, "crate");
  {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    B2DebugDrawLayer* layer = B2DebugDrawLayer::create(&world, cache->GetRatio());
    ASSERT_NE(layer, nullptr);
    // 31 is 1 + 2 + 4 + 8 + 16, the five drawing flags of b2Draw together.
    EXPECT_EQ(layer->GetDebugDraw()->GetFlags(), 31u);
    root->addChild(layer);
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(engine::GlHeadless::shared().render(root.get(), 96, 128, rgb));
    // The triangle (0..64 points right and up of the body) covers the pixel 1 right, 1 up of the centre.
    size_t inside = (size_t(64 - 2) * 96 + 48 + 1) * 3;
    // Three bytes a pixel with the top row first: row 62, column 49 starts at byte (62 * 96 + 49)
    // * 3 = 18003. Summing the channels checks that something was drawn without fixing its colour.
    EXPECT_GT(int(rgb[inside]) + rgb[inside + 1] + rgb[inside + 2], 60);
    size_t outside = (size_t(10) * 96 + 10) * 3;
    // Row 10, column 10 is far from the body, so it must keep the black background; otherwise a
    // frame filled with one colour would pass the check above.
    EXPECT_EQ(int(rgb[outside]) + rgb[outside + 1] + rgb[outside + 2], 0);
    EXPECT_GT(layer->GetDebugDraw()->DrawCalls(), 2);
  }
  // The layer was made autoreleased: it ends here, while the world it lets go of still lives.
  engine::ReleasePool::shared().drain();
  // The world is declared outside the block so that it outlives both the root and the layer; the
  // layer's end must leave the body in place.
  EXPECT_EQ(world.GetBodyCount(), 1);
}
