#pragma once
// The backdrop every platform page shares: sky, ground platform, two ground layers and the ground
// base, a backdrop picture standing on the ground, and two clouds drifting around their home points.
// The page's ground line, which everything standing on the ground uses, is fixed here too.
#include "engine/Geometry.h"

namespace engine {
class Sprite;
}

namespace scenery {

constexpr float kGroundPlatformHeight = 100;
constexpr float kGroundLayerTopHeight = 36;
constexpr float kGroundLayerBottomHeight = 48;
// A cloud wanders inside the square of this half side around its home point.
constexpr float kCloudRange = 60;

// The scale unit of the layout.
float Unit();
// The top of the ground platform for a window height and a device frame in pixels: 440 units below
// the middle on a 3:4 portrait frame, lower on taller frames.
float GroundPlatformTopY(float windowHeight, engine::Size frame);
// One drift step: position moves by velocity; leaving the square around home it is clamped to the
// side it crossed and bounces off it in a new random direction (horizontal sides first, so on a
// corner the vertical bounce's direction is the one kept). q is drawn once per step in [-0.8, 0.8).
void UpdateCloudPosition(float dt, engine::Vec2& position, engine::Vec2 home, engine::Vec2& velocity,
                         float speed);
// A sprite of the picture, or an empty one where the picture is missing, so layout never fails.
engine::Sprite* MakeSprite(const char* file);
// A uniform draw in [0, 1) from the game's random sequence.
float Random();

// The colours and pictures of a kind's shared scenery.
struct KindScenery {
  engine::Color3B sky, groundPlatform, groundLayerTop, groundLayerBottom, groundBase;
  const char* backdrop;
  const char* cloudSmall;
  int cloudSmallSide;
  bool cloudSmallInFront;
  const char* cloudBig;
  int cloudBigSide;
  bool cloudBigInFront;
};
// The scenery of kinds 0..13; null for any other kind.
const KindScenery* SceneryOfKind(int kind);

}  // namespace scenery

// The nodes and the cloud motion of a page's shared scenery.
struct PlatformSceneryNodes {
  struct Cloud {
    engine::Sprite* sprite = nullptr;
    engine::Vec2 position;
    engine::Vec2 home;
    engine::Vec2 velocity;
    float speed = 0;
  };
  engine::Sprite* sky = nullptr;
  engine::Sprite* groundPlatform = nullptr;
  engine::Sprite* groundLayerTop = nullptr;
  engine::Sprite* groundLayerBottom = nullptr;
  engine::Sprite* groundBase = nullptr;
  engine::Sprite* backdrop = nullptr;
  Cloud cloudSmall;
  Cloud cloudBig;
};
