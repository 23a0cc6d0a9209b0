/*
 * Checks the life of a particle emitter: reading its property list, emitting, aging, drawing and
 * being scheduled. Tests fill in an EmitterFile, write it to a scratch folder and create the
 * emitter from it, then step it by fixed frames or through the scheduler. Parsed files are cached
 * by name and random numbers come from a generator of the emitters' own, so the fixture clears the
 * one and seeds the other before each test. Drawing is checked through a renderer that records
 * quads.
 */
#include <cmath>
#include <sstream>

#include "engine/Clock.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/Plist.h"
#include "engine/TextureCache.h"
#include "tests/engine_drawables/DrawablesFixture.h"

using engine::ParticleEmitter;
using engine::RefPtr;

namespace {

constexpr float kFrame = 1.0f / 60;

// The defaults emit 50 / 0.5 = 100 particles a second, straight up and without spread. A test
// changes only the fields it is about.
struct EmitterFile {
  float maxParticles = 50, duration = 1, life = 0.5f, lifeVar = 0, speed = 100, speedVar = 0;
  float angle = 90, angleVar = 0, gravityY = 0;
  std::string texture = "spark.png";
  // Raw keys and values placed just before the dictionary closes, for settings that have no field
  // here.
  std::string extra;

  std::string text() const {
    std::ostringstream s;
    auto real = [&s](const char* key, float v) { s << "<key>" << key << "</key><real>" << v << "</real>\n"; };
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    real("maxParticles", maxParticles);
    real("duration", duration);
    real("particleLifespan", life);
    real("particleLifespanVariance", lifeVar);
    real("angle", angle);
    real("angleVariance", angleVar);
    real("speed", speed);
    real("speedVariance", speedVar);
    real("gravityx", 0);
    real("gravityy", gravityY);
    real("startParticleSize", 32);
    real("startParticleSizeVariance", 0);
    real("finishParticleSize", 8);
    // This key starts with a capital F, unlike its neighbours, and the reader must find it under
    // that spelling.
    real("FinishParticleSizeVariance", 2);
    real("startColorRed", 1);
    real("startColorGreen", 0.5f);
    real("startColorBlue", 0);
    real("startColorAlpha", 1);
    // Only the alpha of the finish colour is written, so the other channels show what the reader
    // assumes for absent keys.
    real("finishColorAlpha", 0);
    real("sourcePositionVariancex", 0);
    real("sourcePositionVariancey", 0);
    s << "<key>emitterType</key><integer>0</integer>\n";
    s << "<key>textureFileName</key><string>" << texture << "</string>\n" << extra << "</dict></plist>\n";
    return s.str();
  }
};

// Counts its own updates, so tests see the scheduler drive it.
class CountingEmitter : public ParticleEmitter {
 public:
  static CountingEmitter* create(const std::string& file) { return engine::makeNode<CountingEmitter>(file); }
  void update(float dt) override {
    ++updates;
    if (log) log->push_back("emitter");
    // The base still does the real work, so the emitter emits and ages as usual while being
    // counted.
    ParticleEmitter::update(dt);
  }
  int updates = 0;
  std::vector<std::string>* log = nullptr;
};

// Stands for an ordinary game node in the order check. Its log must be set before the first tick,
// because update does not test for null.
class LoggingNode : public engine::Node {
 public:
  void update(float) override { log->push_back("node"); }
  std::vector<std::string>* log = nullptr;
};

class ParticleTest : public drawtest::AssetFolderTest {
 protected:
  void SetUp() override {
    AssetFolderTest::SetUp();
    // Tests reuse the name fx.plist with different contents, so a cached file from an earlier test
    // would give the wrong settings.
    ParticleEmitter::clearFileCache();
    ParticleEmitter::seedRandom(1);
    std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    engine::Image spark;
    ASSERT_TRUE(spark.initRaw(8, 8, 4, pixels.data()));
    ASSERT_TRUE(spark.savePng((root_ / "spark.png").string()));
  }
  void TearDown() override {
    ParticleEmitter::clearFileCache();
    engine::TextureCache::shared().removeAllTextures();
    AssetFolderTest::TearDown();
  }
  // The file is read once per name, so a test that calls this repeatedly should keep the same
  // settings or pass another name.
  RefPtr<ParticleEmitter> make(const EmitterFile& f, const std::string& name = "fx.plist") {
    writeAsset(name, f.text());
    return RefPtr<ParticleEmitter>(ParticleEmitter::create(name));
  }
  // Runs the emitter for the given time in frames; returns the most particles seen at once.
  static int run(ParticleEmitter& e, float seconds) {
    int most = 0;
    // Rounds because the division may fall just short of a whole number: 0.9 seconds must be 54
    // frames, not 53.
    for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) {
      e.update(kFrame);
      most = std::max(most, e.getParticleCount());
    }
    return most;
  }
};

TEST_F(ParticleTest, ReadsParticleFilesAndRefusesOthers) {
  EmitterFile f;
  f.maxParticles = 40;
  f.life = 2;
  f.gravityY = -30;
  auto e = make(f);
  ASSERT_TRUE(e);
  const ParticleEmitter::Config& c = e->getConfig();
  EXPECT_EQ(c.maxParticles, 40);
  EXPECT_FLOAT_EQ(c.duration, 1);
  EXPECT_FLOAT_EQ(c.gravity.y, -30);
  EXPECT_FLOAT_EQ(c.endSize, 8);
  EXPECT_FLOAT_EQ(c.endSizeVar, 2);
  EXPECT_FLOAT_EQ(c.startColor[1], 0.5f);
  EXPECT_FLOAT_EQ(c.endColor[0], 1);  // absent: white
  // The rate follows from the other settings as maxParticles / lifespan: 40 / 2 = 20.
  EXPECT_FLOAT_EQ(e->getEmissionRate(), 20);
  EXPECT_EQ(c.textureFile, "spark.png");
  EXPECT_TRUE(e->isActive());
  // Creation emits nothing; particles appear only once update runs.
  EXPECT_EQ(e->getParticleCount(), 0);
  EXPECT_STREQ(e->typeName(), "ParticleEmitter");
  EXPECT_EQ(e->describeContent(), "fx.plist");

  testing::internal::CaptureStderr();
  EXPECT_FALSE(ParticleEmitter::create("missing.plist"));
  writeAsset("garbage.plist", "\x01\x02 not xml");
  EXPECT_FALSE(ParticleEmitter::create("garbage.plist"));
  // A well-formed property list is not enough: one without emitter settings is refused, and so is
  // one whose root is an array.
  writeAsset("sheet.plist", "<plist><dict><key>frames</key><dict/></dict></plist>");
  EXPECT_FALSE(ParticleEmitter::create("sheet.plist"));
  writeAsset("array.plist", "<plist><array><integer>1</integer></array></plist>");
  EXPECT_FALSE(ParticleEmitter::create("array.plist"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("missing.plist"), std::string::npos) << err;

  // Files are read once: the emitter can be made again after the file is gone.
  removeAsset("fx.plist");
  EXPECT_TRUE(RefPtr<ParticleEmitter>(ParticleEmitter::create("fx.plist")));
}

TEST_F(ParticleTest, FiniteEmitterEndsAfterDurationAndLifespan) {
  EmitterFile f;
  f.duration = 1;
  // Lifespans range from 0.3 to 0.7 seconds, so the last particles, born at about 1 second, are
  // gone by about 1.7.
  f.life = 0.5f;
  f.lifeVar = 0.2f;
  auto e = make(f);
  ASSERT_TRUE(e);
  int most = run(*e, 0.9f);
  EXPECT_TRUE(e->isActive());
  EXPECT_GT(most, 20);
  EXPECT_LE(most, 50);
  // This brings the time to 1.1 seconds, just past the duration, so emission has ended while
  // recent particles are still alive.
  run(*e, 0.2f);
  EXPECT_FALSE(e->isActive());
  EXPECT_GT(e->getParticleCount(), 0);  // the last particles live on
  // Waits out the longest lifespan, plus two frames for rounding.
  run(*e, 0.7f + 2 * kFrame);
  EXPECT_EQ(e->getParticleCount(), 0);
  EXPECT_FALSE(e->isActive());
  // A finished emitter must stay finished and not start another round.
  run(*e, 1);
  EXPECT_EQ(e->getParticleCount(), 0);
}

TEST_F(ParticleTest, EndlessEmitterKeepsGoingWithinItsLimit) {
  EmitterFile f;
  // A negative duration means no end, so only the particle limit holds the count down.
  f.duration = -1;
  f.maxParticles = 30;
  f.life = 1;
  f.lifeVar = 0.5f;
  auto e = make(f);
  int most = run(*e, 20);
  EXPECT_TRUE(e->isActive());
  EXPECT_LE(most, 30);
  EXPECT_GT(e->getParticleCount(), 10);
  // A long frame neither overshoots the limit nor stops the emitter.
  e->update(5);
  // The 5 second step outlasts the longest life of 1.5 seconds. The normal frame after it shows
  // that emission goes on within the limit.
  e->update(kFrame);
  EXPECT_LE(e->getParticleCount(), 30);
  EXPECT_TRUE(e->isActive());
}

TEST_F(ParticleTest, StopDrainsAndResetStartsAnew) {
  EmitterFile f;
  f.duration = -1;
  f.life = 0.5f;
  auto e = make(f);
  run(*e, 1);
  ASSERT_GT(e->getParticleCount(), 0);
  e->stopSystem();
  EXPECT_FALSE(e->isActive());
  // After a stop nothing new may appear, so from here the count can only stay or fall, and it
  // reaches 0 once the lifespan of 0.5 has passed.
  int before = e->getParticleCount();
  e->update(kFrame);
  EXPECT_LE(e->getParticleCount(), before);
  run(*e, 0.5f + kFrame);
  EXPECT_EQ(e->getParticleCount(), 0);

  // A reset clears the elapsed time as well as the stopped state, and particles must then appear
  // again.
  e->resetSystem();
  EXPECT_TRUE(e->isActive());
  EXPECT_EQ(e->getElapsed(), 0);
  run(*e, 0.25f);
  EXPECT_GT(e->getParticleCount(), 0);
}

TEST_F(ParticleTest, SchedulesItselfOnEnterAtPriorityOneAndCleanUpUnschedules) {
  writeAsset("fx.plist", EmitterFile{}.text());
  std::vector<std::string> log;
  RefPtr<engine::Node> root(engine::Node::create());
  root->onEnter();  // stands in for a running scene

  RefPtr<CountingEmitter> e(CountingEmitter::create("fx.plist"));
  ASSERT_TRUE(e);
  e->log = &log;
  // Creating the emitter does not schedule it; entering a running tree does.
  EXPECT_FALSE(e->isUpdateScheduled());
  RefPtr<LoggingNode> node(engine::makeNode<LoggingNode>());
  node->log = &log;

  root->addChild(e.get());
  node->scheduleUpdate();  // priority 0, scheduled later, still runs first
  EXPECT_TRUE(e->isUpdateScheduled());
  // The node was scheduled last but logs first, which shows that the emitter runs at a later
  // priority than 0.
  engine::Scheduler::shared().tick(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"node", "emitter"}));
  engine::Scheduler::shared().tick(kFrame);
  EXPECT_EQ(e->updates, 2);

  // Taken off without clean-up it keeps running (and finishing); with clean-up it stops.
  e->removeFromParent(false);
  EXPECT_TRUE(e->isUpdateScheduled());
  root->addChild(e.get());
  // The default argument asks for clean-up, which unschedules the emitter. No tick has run since
  // the second, so updates stays at 2.
  e->removeFromParent();
  EXPECT_FALSE(e->isUpdateScheduled());
  engine::Scheduler::shared().tick(kFrame);
  EXPECT_EQ(e->updates, 2);

  // Entering again schedules it again.
  root->addChild(e.get());
  EXPECT_TRUE(e->isUpdateScheduled());
  // Matches the onEnter called by hand above.
  root->onExit();
}

TEST_F(ParticleTest, SeededRunsRepeatAndLeaveTheGameRandomSequenceAlone) {
  EmitterFile f;
  f.lifeVar = 0.3f;
  f.speedVar = 50;
  // Variance on life, speed and angle makes the particles draw random numbers; without it two runs
  // would match whatever the seed.
  f.angleVar = 180;
  auto runOnce = [&] {
    ParticleEmitter::seedRandom(99);
    auto e = make(f);
    run(*e, 0.6f);
    std::vector<float> state;
    for (const auto& p : e->getParticles())
      state.insert(state.end(), {p.pos.x, p.pos.y, p.timeToLive, p.size});
    return state;
  };
  engine::seedRandom(5);
  long first = engine::randomNumber();
  // The game's generator is set back to just before first. If emitters drew from it, the number
  // read after the run would differ.
  engine::seedRandom(5);
  std::vector<float> a = runOnce();
  EXPECT_EQ(engine::randomNumber(), first);
  std::vector<float> b = runOnce();
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// Where each drawn particle's centre lands in the world.
std::vector<engine::Vec2> drawnCentres(ParticleEmitter& e) {
  // Quads start at their own (0, 0), so half the size gives the centre, whatever the particle's
  // size.
  drawtest::RecordingRenderer r;
  e.draw(r, e.nodeToWorld());
  std::vector<engine::Vec2> out;
  for (const auto& q : r.quads) out.push_back(q.toWorld.apply({q.size.width / 2, q.size.height / 2}));
  return out;
}

TEST_F(ParticleTest, PositionTypesDecideWhatParticlesFollow) {
  EmitterFile f;
  f.duration = -1;
  // With no speed and a long life, the single particle stays where it was born, at x 100, so any
  // movement comes from the emitter or its parent.
  f.speed = 0;
  f.life = 10;
  f.maxParticles = 1;
  // Free particles stay put in the world. Relative ones follow the parent but not the emitter: 100
  // + 1000 = 1100. Grouped ones follow both: 300 + 1000 = 1300.
  struct Case {
    ParticleEmitter::PositionType type;
    float afterEmitterMove, afterParentMove;
  } cases[] = {
      {ParticleEmitter::PositionType::Free, 100, 100},
      {ParticleEmitter::PositionType::Relative, 100, 1100},
      {ParticleEmitter::PositionType::Grouped, 300, 1300},
  };
  for (const Case& c : cases) {
    RefPtr<engine::Node> parent(engine::Node::create());
    auto e = make(f);
    parent->addChild(e.get());
    e->setPositionType(c.type);
    // The rate from the settings is 1 / 10 a second, far too slow to count on a particle within
    // 0.2 seconds.
    e->setEmissionRate(1000);
    e->setPosition(100, 0);
    run(*e, 0.2f);
    ASSERT_EQ(e->getParticleCount(), 1);
    e->setPosition(300, 0);
    auto centres = drawnCentres(*e);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_NEAR(centres[0].x, c.afterEmitterMove, 1e-3) << int(c.type);
    parent->setPosition(1000, 0);
    centres = drawnCentres(*e);
    EXPECT_NEAR(centres[0].x, c.afterParentMove, 1e-3) << int(c.type);
  }
}

TEST_F(ParticleTest, DrawsOneQuadPerParticle) {
  EmitterFile f;
  f.duration = -1;
  f.texture = "";
  // The finish colour equals the start colour, so it holds still over a particle's life and can be
  // checked exactly while size and alpha change.
  f.extra =
      "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0.5</real>"
      "<key>finishColorBlue</key><real>0</real>";
  auto e = make(f);
  e->setColor({255, 255, 255});
  e->setOpacity(255);
  run(*e, 0.3f);
  drawtest::RecordingRenderer r;
  e->draw(r, engine::Affine());
  ASSERT_EQ(int(r.quads.size()), e->getParticleCount());
  const engine::Quad& q = r.quads.front();
  EXPECT_EQ(q.texture, nullptr);  // no picture named: solid squares
  EXPECT_EQ(q.color.r, 255);
  // Half of 255 is 127.5, which is cut down, not rounded up.
  EXPECT_EQ(q.color.g, 127);
  EXPECT_EQ(q.color.b, 0);
  EXPECT_LT(q.opacity, 1);  // fading towards the finish alpha of 0
  // Particles shrink from 32 towards 8, give or take 2. After 0.3 of 0.5 seconds even the oldest
  // is at most 60% of the way, so its size lies between the two.
  EXPECT_GT(q.size.width, 8);
  EXPECT_LT(q.size.width, 32);
}

TEST(ParticleConfig, ReadsLenientlyAndClampsCounts) {
  engine::PlistValue d = engine::PlistValue::makeDict();
  // Numbers written as strings are accepted, and this one is then capped. A negative lifespan
  // becomes 0, and text that is no number reads as 0.
  d.set("maxParticles", engine::PlistValue::makeString("1e9"));
  d.set("particleLifespan", engine::PlistValue::makeReal(-3));
  d.set("speed", engine::PlistValue::makeString("fast"));
  ParticleEmitter::Config c;
  ASSERT_TRUE(ParticleEmitter::configFromProperties(d, c));
  EXPECT_LE(c.maxParticles, 10000);
  EXPECT_EQ(c.life, 0);
  EXPECT_EQ(c.speed, 0);
  // Absent keys keep defaults that mean something: -1 for the finish size, and endless for the
  // duration.
  EXPECT_EQ(c.endSize, -1);
  EXPECT_EQ(c.duration, ParticleEmitter::kEndless);
  // With no lifespan nothing is emitted and nothing divides by zero.
  RefPtr<ParticleEmitter> e(ParticleEmitter::createWithConfig(c));
  ASSERT_TRUE(e);
  for (int i = 0; i < 10; ++i) e->update(kFrame);
  EXPECT_EQ(e->getParticleCount(), 0);
  // This test has no fixture to drain the pool, so it does so itself.
  engine::ReleasePool::shared().drain();
}

}  // namespace
