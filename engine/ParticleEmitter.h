#pragma once
// A gravity particle emitter described by a particle property list (the usual particle-designer
// keys). It emits maxParticles / particleLifespan particles a second for `duration` seconds
// (-1: without end), then stops; stopped, it is inactive while its last particles live out.
// Sizes, speeds and offsets in the file are design points. It schedules its own update at
// priority +1 when it enters a running scene; removal with clean-up unschedules it.
// Random draws come from the emitters' own generator so that effects on screen never shift the
// game's random sequence; seedRandom makes runs repeatable.
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class PlistValue;

class ParticleEmitter : public Node {
 public:
  // Free: particles stay where they were born in the world. Relative: they stay in the parent's
  // space (moving the parent moves them). Grouped: they move with the emitter.
  enum class PositionType { Free, Relative, Grouped };
  static constexpr float kEndless = -1;
  static constexpr int kUpdatePriority = 1;

  struct Config {
    int maxParticles = 0;
    float duration = kEndless;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: keeps the start size
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVar[4] = {0, 0, 0, 0};
    float endColor[4] = {1, 1, 1, 1}, endColorVar[4] = {0, 0, 0, 0};
    Vec2 positionVar;
    std::string textureFile;
    int emitterType = 0;  // 0 gravity; other kinds are run as gravity
  };

  struct Particle {
    Vec2 pos;       // from the emission point
    Vec2 startPos;  // emitter position at birth (world for Free, parent space for Relative)
    Vec2 dir;       // velocity, points per second
    float radialAccel = 0, tangentialAccel = 0;
    float color[4] = {1, 1, 1, 1}, deltaColor[4] = {0, 0, 0, 0};
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
  };

  // Null when the file is missing or not a particle property list. Files are read once.
  static ParticleEmitter* create(const std::string& file) { return makeNode<ParticleEmitter>(file); }
  static ParticleEmitter* createWithConfig(const Config& config, const std::string& name = {}) {
    return makeNode<ParticleEmitter>(config, name);
  }
  // Reads the keys of a particle property list; false when it is no dictionary or has no particles.
  static bool configFromProperties(const PlistValue& dict, Config& out);
  static void seedRandom(unsigned long seed);
  static void clearFileCache();

  ParticleEmitter() = default;
  using Node::init;
  bool init(const std::string& file);
  bool init(const Config& config, const std::string& name);

  void stopSystem();   // no new particles; the living ones go on
  void resetSystem();  // starts emitting anew from time 0, without the old particles
  bool isActive() const { return active_; }
  int getParticleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& getParticles() const { return particles_; }

  void setPositionType(PositionType t) { positionType_ = t; }
  PositionType getPositionType() const { return positionType_; }
  const Config& getConfig() const { return config_; }
  float getDuration() const { return config_.duration; }
  void setDuration(float d) { config_.duration = d; }
  float getEmissionRate() const { return emissionRate_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float getElapsed() const { return elapsed_; }
  const std::string& getFileName() const { return fileName_; }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& r, const Affine& toWorld) override;
  const char* typeName() const override { return "ParticleEmitter"; }
  std::string describeContent() const override { return fileName_; }

 private:
  void addParticle();
  Vec2 emitterPositionForType() const;

  Config config_;
  std::string fileName_;
  PositionType positionType_ = PositionType::Free;
  std::vector<Particle> particles_;
  float emissionRate_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
  RefPtr<Texture> texture_;
  bool textureLooked_ = false;
};

}  // namespace engine
