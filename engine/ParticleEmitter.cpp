/*
 * Turns a particle property list into moving, fading quads. A file is parsed into a Config that is
 * cached by name, and an emitter copies it and derives its emission rate from it. After that,
 * update first emits new particles and then ages and moves the whole pool, and draw places each
 * particle relative to the emitter's current position. The random generator and the file cache are
 * shared by all emitters.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>

#include "engine/Files.h"
#include "engine/Plist.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Files come from the game's assets; a bigger count would only be a broken file.
constexpr int kMaxParticlesCap = 10000;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// The constant seed makes runs repeat even when seedRandom is not called. All emitters draw from
// this one sequence, so one more emitter changes what the others get.
std::minstd_rand& generator() {
  static std::minstd_rand g(20260101);
  return g;
}

// Uniform in [-1, 1].
float minusOneToOne() {
  std::minstd_rand& g = generator();
  auto span = double(std::minstd_rand::max() - std::minstd_rand::min());
  return float(2.0 * double(g() - std::minstd_rand::min()) / span - 1.0);
}

// Keyed by the name as the caller wrote it, not by the resolved path. Emitters copy the Config, so
// clearing the cache leaves living ones untouched.
std::map<std::string, std::shared_ptr<const ParticleEmitter::Config>>& fileCache() {
  static std::map<std::string, std::shared_ptr<const ParticleEmitter::Config>> cache;
  return cache;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void ParticleEmitter::seedRandom(unsigned long seed) {
  generator().seed(static_cast<std::minstd_rand::result_type>(seed));
}

void ParticleEmitter::clearFileCache() { fileCache().clear(); }

bool ParticleEmitter::configFromProperties(const PlistValue& d, Config& c) {
  if (!d.isDict() || !d.has("maxParticles")) return false;
  // A missing key, unreadable text, or an infinite or NaN value all end in the fallback, which
  // keeps such values out of the simulation.
  auto num = [&d](const char* key, float fallback = 0) {
    const PlistValue* v = d.find(key);
    float f = v ? float(v->asReal(fallback)) : fallback;
    return std::isfinite(f) ? f : fallback;
  };
  // Particle Designer spells this one with a capital letter; accept both.
  auto numEither = [&](const char* a, const char* b) { return d.has(a) ? num(a) : num(b); };
  auto colour = [&](const char* prefix, float* out, float fallback) {
    static const char* const kParts[] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) out[i] = num((std::string(prefix) + kParts[i]).c_str(), fallback);
  };

  // Clamped while still a float, because converting an out-of-range float to int is undefined.
  c.maxParticles = int(std::clamp(num("maxParticles"), 0.0f, float(kMaxParticlesCap)));
  c.duration = num("duration", kEndless);
  c.life = std::max(0.0f, num("particleLifespan"));
  c.lifeVar = num("particleLifespanVariance");
  c.angle = num("angle");
  c.angleVar = num("angleVariance");
  c.speed = num("speed");
  c.speedVar = num("speedVariance");
  c.gravity = Vec2(num("gravityx"), num("gravityy"));
  c.radialAccel = num("radialAcceleration");
  c.radialAccelVar = num("radialAccelVariance");
  c.tangentialAccel = num("tangentialAcceleration");
  c.tangentialAccelVar = num("tangentialAccelVariance");
  c.startSize = num("startParticleSize");
  c.startSizeVar = num("startParticleSizeVariance");
  // A missing key means the size stays constant, whereas a finish size of 0 that is present
  // shrinks the particle to nothing.
  c.endSize = d.has("finishParticleSize") ? num("finishParticleSize") : -1;
  c.endSizeVar = numEither("finishParticleSizeVariance", "FinishParticleSizeVariance");
  c.startSpin = num("rotationStart");
  c.startSpinVar = num("rotationStartVariance");
  c.endSpin = num("rotationEnd");
  c.endSpinVar = num("rotationEndVariance");
  colour("startColor", c.startColor, 1);
  colour("startColorVariance", c.startColorVar, 0);
  colour("finishColor", c.endColor, 1);
  colour("finishColorVariance", c.endColorVar, 0);
  c.positionVar = Vec2(num("sourcePositionVariancex"), num("sourcePositionVariancey"));
  c.textureFile = d["textureFileName"].asString();
  c.emitterType = int(num("emitterType"));
  return true;
}

bool ParticleEmitter::init(const std::string& file) {
  auto& cache = fileCache();
  auto it = cache.find(file);
  if (it == cache.end()) {
    std::string path = Files::shared().fullPathFor(file);
    PlistValue dict;
    std::string error;
    auto config = std::make_shared<Config>();
    if (path.empty()) {
      std::fprintf(stderr, "particles: no file '%s'\n", file.c_str());
      return false;
    }
    if (!loadPlistFile(path, dict, &error) || !configFromProperties(dict, *config)) {
      std::fprintf(stderr, "particles: '%s' is not a particle file%s%s\n", file.c_str(),
                   error.empty() ? "" : ": ", error.c_str());
      return false;
    }
    // Only a successful parse is stored, so a missing or broken file is looked up again on the
    // next attempt.
    it = cache.emplace(file, std::move(config)).first;
  }
  return init(*it->second, file);
}

// Clamps the count again because a Config given to createWithConfig need not have come from a
// file. 100 particles with a life of 2 s give 50 a second; a life of 0 gives rate 0, and update
// then emits nothing.
bool ParticleEmitter::init(const Config& config, const std::string& name) {
  config_ = config;
  config_.maxParticles = std::clamp(config_.maxParticles, 0, kMaxParticlesCap);
  fileName_ = name;
  // Enough particles a second to keep the pool full at the average lifespan.
  emissionRate_ = config_.life > 0 ? float(config_.maxParticles) / config_.life : 0;
  particles_.reserve(size_t(config_.maxParticles));
  active_ = true;
  return true;
}

void ParticleEmitter::onEnter() {
  Node::onEnter();
  // Lower priorities run first, so nodes updating at the default 0 have moved before the emitter
  // does its step.
  scheduleUpdateWithPriority(kUpdatePriority);
}

void ParticleEmitter::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

void ParticleEmitter::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

// Called at birth and again at drawing; the difference between the two answers is how far the
// emitter has moved since. Grouped particles need no such correction and get a zero vector.
Vec2 ParticleEmitter::emitterPositionForType() const {
  switch (positionType_) {
    case PositionType::Free:
      return convertToWorldSpace({0, 0});
    case PositionType::Relative:
      return getPosition();
    case PositionType::Grouped:
      break;
  }
  return {};
}

void ParticleEmitter::addParticle() {
  const Config& c = config_;
  Particle p;
  p.timeToLive = std::max(0.0f, c.life + c.lifeVar * minusOneToOne());
  p.pos = Vec2(c.positionVar.x * minusOneToOne(), c.positionVar.y * minusOneToOne());
  // Stands in for a zero lifespan so that the divisions below stay finite; such a particle is
  // removed by the same update that emitted it. The deltas are rates per second: a fade from 1 to
  // 0 over 2 s is -0.5.
  float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
  for (int i = 0; i < 4; ++i) {
    float start = clamp01(c.startColor[i] + c.startColorVar[i] * minusOneToOne());
    float end = clamp01(c.endColor[i] + c.endColorVar[i] * minusOneToOne());
    p.color[i] = start;
    p.deltaColor[i] = (end - start) / ttl;
  }
  p.size = std::max(0.0f, c.startSize + c.startSizeVar * minusOneToOne());
  if (c.endSize >= 0) {
    float end = std::max(0.0f, c.endSize + c.endSizeVar * minusOneToOne());
    p.deltaSize = (end - p.size) / ttl;
  }
  float startSpin = c.startSpin + c.startSpinVar * minusOneToOne();
  float endSpin = c.endSpin + c.endSpinVar * minusOneToOne();
  p.rotation = startSpin;
  p.deltaRotation = (endSpin - startSpin) / ttl;
  p.startPos = emitterPositionForType();

  float radians = (c.angle + c.angleVar * minusOneToOne()) * kRadiansPerDegree;
  float speed = c.speed + c.speedVar * minusOneToOne();
  p.dir = Vec2(std::cos(radians), std::sin(radians)) * speed;
  p.radialAccel = c.radialAccel + c.radialAccelVar * minusOneToOne();
  p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * minusOneToOne();
  particles_.push_back(p);
}

void ParticleEmitter::update(float dt) {
  if (dt < 0) dt = 0;
  if (active_) {
    if (emissionRate_ > 0) {
      float interval = 1.0f / emissionRate_;
      // Time is banked only while the pool has room. At 50 a second the interval is 0.02 s, so a
      // first step of 0.05 s emits two particles and carries 0.01 s over.
      if (int(particles_.size()) < config_.maxParticles) emitCounter_ += dt;
      while (int(particles_.size()) < config_.maxParticles && emitCounter_ > interval) {
        addParticle();
        emitCounter_ -= interval;
      }
      // A full pool does not bank emissions for later.
      emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    // Checked after emission, so a duration of 0 still emits during its first step before
    // stopping. A negative duration never ends.
    if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
  }

  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // Order does not matter for drawing additive sparks; swap-remove keeps it cheap.
      p = particles_.back();
      particles_.pop_back();
      // Leaves i alone, because the slot now holds the former last particle, which has not been
      // aged yet.
      continue;
    }
    Vec2 radial;
    float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
    if (length > 0) radial = Vec2(p.pos.x / length, p.pos.y / length);
    // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1). It has to be
    // taken before radial is scaled by its own acceleration on the next line.
    Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
    radial = radial * p.radialAccel;
    Vec2 accel = radial + tangential + config_.gravity;
    p.dir = p.dir + accel * dt;
    p.pos = p.pos + p.dir * dt;
    for (int k = 0; k < 4; ++k) p.color[k] = clamp01(p.color[k] + p.deltaColor[k] * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
}

void ParticleEmitter::draw(Renderer& r, const Affine& toWorld) {
  if (particles_.empty()) return;
  if (!textureLooked_) {
    // Set before the lookup, so a texture that fails to load is not requested again on every
    // frame.
    textureLooked_ = true;
    if (!config_.textureFile.empty()) texture_ = TextureCache::shared().addImage(config_.textureFile);
  }
  float opacity = 1;
  for (const Node* n = this; n; n = n->getParent()) opacity *= float(n->getOpacity()) / 255.0f;
  const Color3B tint = getColor();
  // Subtracted below to cancel the emitter's own movement. Born at (100, 0) with offset (0, 10), a
  // Relative particle of an emitter now at (130, 0) is drawn at local (-30, 10), which is still x
  // = 100 in the parent when the emitter is neither turned nor scaled.
  Vec2 now = emitterPositionForType();
  Quad q;
  q.texture = texture_.get();
  if (texture_) q.texRect = Rect(0, 0, texture_->getContentSize().width, texture_->getContentSize().height);
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    // Free and relative particles stay where they were born when the emitter moves on.
    Vec2 at = positionType_ == PositionType::Grouped ? p.pos : p.pos + p.startPos - now;
    float rad = p.rotation * kRadiansPerDegree;
    float cs = std::cos(rad), sn = std::sin(rad);
    float half = p.size / 2;
    // Centre at `at`, turned clockwise by the particle's rotation.
    Affine place;
    place.a = cs;
    place.b = -sn;
    place.c = sn;
    place.d = cs;
    // The quad starts at its corner, so the turned half-diagonal is taken off to centre it. For
    // size 10, no rotation shifts by (-5, -5) and 90 degrees by (-5, +5).
    place.tx = at.x - (cs * half + sn * half);
    place.ty = at.y - (-sn * half + cs * half);
    q.size = Size(p.size, p.size);
    q.toWorld = toWorld.concat(place);
    q.color =
        Color3B{uint8_t(tint.r * p.color[0]), uint8_t(tint.g * p.color[1]), uint8_t(tint.b * p.color[2])};
    q.opacity = opacity * p.color[3];
    r.drawQuad(q);
  }
}

}  // namespace engine
