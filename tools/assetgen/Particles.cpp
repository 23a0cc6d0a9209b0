/*
 * Writes a particle effect as an XML property list whose look is picked by words found in the
 * effect's name. writeParticle gets a filled Emitter from design, prints it key by key into a
 * string stream and then writes the text to disk in one go. A name that matches no word keeps the
 * Emitter defaults, so an unknown effect still yields a complete list.
 */
#include "tools/assetgen/Particles.h"

#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

struct Emitter {
  int maxParticles = 40;
  // A duration of -1 means the emitter runs without end.
  double duration = -1;
  double life = 1, lifeVar = 0.3;
  double angle = 90, angleVar = 20;
  double speed = 100, speedVar = 30;
  double gravityX = 0, gravityY = 0;
  double startSize = 40, startSizeVar = 10, finishSize = 20;
  double start[4] = {1, 1, 1, 1};
  double finish[4] = {1, 1, 1, 0};
  double posVarX = 10, posVarY = 10;
  std::string texture = "particle_dot.png";
};

// The first matching word wins, so a name with both "smoke" and "land" becomes smoke. Inner tests
// then override part of what their branch has set.
Emitter design(const std::string& name, bool oneShot) {
  Emitter e;
  // The first four numbers are the colour at birth and the last four the colour at death. A final
  // alpha of 0 makes the particle fade out instead of vanishing at once.
  auto colours = [&](double r, double g, double b, double a, double r2, double g2, double b2, double a2) {
    e.start[0] = r, e.start[1] = g, e.start[2] = b, e.start[3] = a;
    e.finish[0] = r2, e.finish[1] = g2, e.finish[2] = b2, e.finish[3] = a2;
  };
  if (contains(name, "smoke")) {
    e.maxParticles = 30, e.life = 2.0, e.lifeVar = 0.5, e.speed = 70, e.speedVar = 20, e.angleVar = 12;
    // Smoke grows from 50 to 150 while its alpha falls to 0, which reads as a puff thinning out.
    e.startSize = 50, e.finishSize = 150, e.gravityX = 15, e.texture = "particle_smoke.png";
    colours(0.55, 0.55, 0.58, 0.7, 0.8, 0.8, 0.82, 0);
    // Angles are in degrees with 90 as straight up, so 120 leans the tire smoke to one side.
    if (contains(name, "tire")) e.angle = 120, e.speed = 40, e.startSize = 40, e.finishSize = 110;
  } else if (contains(name, "bubbles")) {
    e.maxParticles = 24, e.life = 1.6, e.speed = 60, e.angleVar = 15, e.posVarX = 60, e.posVarY = 5;
    e.startSize = 16, e.startSizeVar = 8, e.finishSize = 30, e.texture = "particle_bubble.png";
    colours(0.95, 0.8, 0.3, 0.9, 1, 0.95, 0.6, 0);
    // These run after the shared bubble settings and replace them. With both words in the name the
    // aliens' colours win, being set last.
    if (contains(name, "oilextractor")) colours(0.3, 0.25, 0.2, 0.9, 0.5, 0.45, 0.4, 0);
    if (contains(name, "aliens")) {
      e.maxParticles = 30, e.speed = 160, e.speedVar = 60, e.angleVar = 60, e.gravityY = -300;
      colours(0.5, 1, 0.4, 1, 0.7, 1, 0.6, 0);
    }
  } else if (contains(name, "sparkles")) {
    e.maxParticles = 30, e.life = 0.5, e.speed = 220, e.speedVar = 80, e.angleVar = 60, e.gravityY = -700;
    e.startSize = 14, e.finishSize = 4, e.texture = "particle_spark.png";
    colours(1, 0.85, 0.4, 1, 0.8, 0.5, 0.2, 0);
  } else if (contains(name, "oil_particles")) {
    e.maxParticles = 30, e.life = 0.9, e.speed = 260, e.speedVar = 80, e.angleVar = 30, e.gravityY = -900;
    e.startSize = 18, e.finishSize = 8;
    colours(0.1, 0.09, 0.12, 1, 0.15, 0.12, 0.1, 0.2);
  } else if (contains(name, "collect_cash_fx")) {
    e.maxParticles = 40, e.life = 0.5, e.speed = 30, e.angleVar = 180, e.startSize = 30, e.finishSize = 6;
    e.texture = "particle_spark.png";
    colours(1, 0.95, 0.4, 1, 1, 0.7, 0.1, 0);
  } else if (contains(name, "collect_cash_r")) {
    // The outer ring travels further: 420 for 0.7 s is 294 units, against 280 for 0.5 s, 140
    // units, for the inner one. A small speed variance and no position variance keep the ring
    // sharp.
    const bool outer = contains(name, "r2");
    e.maxParticles = outer ? 24 : 36, e.life = outer ? 0.7 : 0.5, e.lifeVar = 0.1,
    e.speed = outer ? 420 : 280;
    e.speedVar = 20, e.angleVar = 180, e.startSize = outer ? 30 : 40, e.finishSize = 8,
    e.posVarX = e.posVarY = 0;
    e.texture = outer ? "particle_ring.png" : "particle_spark.png";
    colours(1, 0.9, 0.3, 1, 1, 1, 0.8, 0);
  } else if (contains(name, "land")) {
    // 80 degrees either side of 90 throws the dust from 10 to 170 degrees, low to both sides but
    // not downwards.
    e.maxParticles = 24, e.life = 0.8, e.speed = 160, e.speedVar = 50, e.angleVar = 80, e.gravityY = -120;
    e.startSize = 50, e.finishSize = 120, e.posVarX = 60, e.posVarY = 0, e.texture = "particle_smoke.png";
    colours(0.65, 0.55, 0.42, 0.8, 0.75, 0.68, 0.6, 0);
  } else if (contains(name, "explode")) {
    // A variance of 180 degrees covers the full circle; the strong negative gravity then pulls the
    // sparks down.
    e.maxParticles = 60, e.life = 0.9, e.speed = 480, e.speedVar = 160, e.angleVar = 180, e.gravityY = -800;
    e.startSize = 30, e.finishSize = 10, e.texture = "particle_spark.png";
    colours(1, 0.8, 0.3, 1, 0.9, 0.3, 0.2, 0);
  }
  // One-shot kinds emit one short burst and then end once the particles are gone.
  e.duration = oneShot ? 0.15 : -1;
  return e;
}

// Values are printed with the stream's default six significant digits, so 0.55 stays "0.55" and -1
// becomes "-1".
void key(std::ostringstream& o, const char* k, double v) {
  o << "  <key>" << k << "</key>\n  <real>" << v << "</real>\n";
}

}  // namespace

bool writeParticle(const std::string& path, const std::string& name, bool oneShot) {
  const Emitter e = design(name, oneShot);
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
       "<plist version=\"1.0\">\n<dict>\n";
  // Without a dot rfind gives npos, and substr then keeps the whole name.
  o << "  <key>configName</key>\n  <string>" << name.substr(0, name.rfind('.')) << "</string>\n";
  o << "  <key>emitterType</key>\n  <integer>0</integer>\n";
  o << "  <key>maxParticles</key>\n  <integer>" << e.maxParticles << "</integer>\n";
  key(o, "duration", e.duration);
  key(o, "particleLifespan", e.life);
  key(o, "particleLifespanVariance", e.lifeVar);
  key(o, "angle", e.angle);
  key(o, "angleVariance", e.angleVar);
  key(o, "speed", e.speed);
  key(o, "speedVariance", e.speedVar);
  key(o, "gravityx", e.gravityX);
  key(o, "gravityy", e.gravityY);
  key(o, "radialAcceleration", 0);
  key(o, "radialAccelVariance", 0);
  key(o, "tangentialAcceleration", 0);
  key(o, "tangentialAccelVariance", 0);
  key(o, "startParticleSize", e.startSize);
  key(o, "startParticleSizeVariance", e.startSizeVar);
  key(o, "finishParticleSize", e.finishSize);
  key(o, "finishParticleSizeVariance", 0);
  key(o, "rotationStart", 0);
  key(o, "rotationStartVariance", 0);
  key(o, "rotationEnd", 0);
  key(o, "rotationEndVariance", 0);
  // The order must match the red, green, blue, alpha order of the start and finish arrays, because
  // one index serves both.
  const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) {
    key(o, (std::string("startColor") + channels[i]).c_str(), e.start[i]);
    key(o, (std::string("startColorVariance") + channels[i]).c_str(), 0);
    key(o, (std::string("finishColor") + channels[i]).c_str(), e.finish[i]);
    key(o, (std::string("finishColorVariance") + channels[i]).c_str(), 0);
  }
  key(o, "sourcePositionVariancex", e.posVarX);
  key(o, "sourcePositionVariancey", e.posVarY);
  key(o, "sourcePositionx", 0);
  key(o, "sourcePositiony", 0);
  // 770 and 771 are OpenGL's source alpha and one minus source alpha, that is ordinary
  // transparency.
  o << "  <key>blendFuncSource</key>\n  <integer>770</integer>\n";
  o << "  <key>blendFuncDestination</key>\n  <integer>771</integer>\n";
  o << "  <key>textureFileName</key>\n  <string>" << e.texture << "</string>\n";
  o << "</dict>\n</plist>\n";
  std::ofstream f(path, std::ios::binary);
  f << o.str();
  // A stream that could not be opened ignores the write and stays failed, so a bad path comes back
  // as false.
  return bool(f);
}

}  // namespace assetgen
