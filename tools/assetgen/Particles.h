#pragma once
// Particle property lists (gravity emitters) for the game's particle effects.
#include <string>

namespace assetgen {

bool writeParticle(const std::string& path, const std::string& name, bool oneShot);

}  // namespace assetgen
