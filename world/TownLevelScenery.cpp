// The look of a town level: its sky, road, concrete, drifting clouds, trees and label, the
// backdrop and building pictures that load one after another while the level is inside the town
// screen's visible band and go when it leaves, and the pooled building-name labels.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <span>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "framework/GameManagerBase.h"
#include "game/NodeBuilder.h"
#include "game/ScreenMetrics.h"
#include "world/BuildingNameLabel.h"
#include "world/TownLevel.h"

namespace {

using layout::Box;
using layout::Text;
using N = TownLevelNodes;

// The pictures stack from the back by z: sky and road at 30, backdrop and lane marks at 31, clouds
// and concrete at 32, trees, buildings and the level label at 33, building names at 34.
constexpr int kBackdropZ = 31;
constexpr int kCloudZ = 32;
constexpr int kTreeZ = 33;
constexpr int kBuildingZ = 33;
constexpr int kNameLabelZ = 34;
// In units, from the left edge of one mark to the left edge of the next. A mark is 86 wide, so 70
// units of bare road lie between two; the ninth starts at 100 + 8 × 156 = 1348.
constexpr float kLaneStep = 156;
constexpr uint8_t kCloudOpacity = 128;
// A cloud drifts inside a square of twice this around its home, at 6 to 10 units a second.
constexpr float kCloudRange = 30;
constexpr float kCloudSpeed = 6;
constexpr float kCloudSpeedSpread = 4;
constexpr float kBuildingGrowSeconds = 0.4f;
// The band's top lies this far below the window's top (the head and the happiness band).
constexpr float kBandTopFromTop = 266;
constexpr engine::Vec2 kBottomLeft{0, 0};
constexpr engine::Vec2 kBottom{0.5f, 0};

// The points the scenery stands around: the level's bottom-left corner and the middle of its
// bottom edge.
enum SceneryOrigin { kAtLeft, kAtMiddle, kSceneryOriginCount };

// clang-format off
// The sky and the road span the window's width, set when they are made.
constexpr layout::NodeRow<N> kSkyNodes[] = {
    Box(&N::sky, style::kWhite, 0, TownLevel::kSkyHeight).At(kAtLeft, 0, TownLevel::kRoadHeight).Anchor(kBottomLeft).Z(30),
};
constexpr layout::NodeRow<N> kRoadNodes[] = {
    Box(&N::road, {71, 83, 90}, 0, TownLevel::kRoadHeight).At(kAtLeft).Anchor(kBottomLeft).Z(30),
};
// The first of the nine lane marks; the others follow it along the road.
constexpr layout::NodeRow<N> kLaneMark =
    Box(static_cast<engine::Sprite* N::*>(nullptr), style::kWhite, 86, 14).At(kAtLeft, 100, TownLevel::kRoadHeight / 2).Anchor({0, 0.5f}).Z(31);
// The dark strip covers heights 100 to 110 and the light one 110 to 120, so the top of the
// concrete meets kGroundY, where the backdrop, trees and buildings stand.
constexpr layout::NodeRow<N> kConcreteNodes[] = {
    Box(&N::darkConcrete, {102, 114, 122}, 1464, TownLevel::kConcreteHeight).At(kAtMiddle, 0, TownLevel::kRoadHeight).Anchor(kBottom).Z(32),
    Box(&N::lightConcrete, {128, 135, 148}, 1464, TownLevel::kConcreteHeight).At(kAtMiddle, 0, TownLevel::kRoadHeight + TownLevel::kConcreteHeight).Anchor(kBottom).Z(32),
};
// The text is a placeholder; Setup replaces it with the numbered one.
constexpr layout::NodeRow<N> kLabelNodes[] = {
    Text(&N::levelLabel, "level", 0.7f).At(kAtMiddle, 0, 812).Colour(style::kBlack).Z(33),
};
// clang-format on

struct CloudPlace {
  // Counts from 1 so that the entries a row leaves out, which are zero-filled, read as no cloud.
  // Setup takes one off before it calls CreateCloud.
  int picture;  // 1..4; 0 ends the row
  float x, y;
};
struct TreePlace {
  // 0 is a real kind here, so an unused place has to be written out as -1; a place left
  // zero-filled would plant a tree of kind 0 at the left edge.
  int kind;  // 0..3; -1 ends the row
  float x;
};
// One level's row, found at level - 1. Positions are in units from the level's bottom-left corner,
// and Setup scales them.
struct Scenery {
  engine::Color3B sky;
  CloudPlace clouds[TownLevel::kMaxClouds];
  TreePlace trees[TownLevel::kMaxTrees];
};

// clang-format off
constexpr Scenery kScenery[TownLevel::kLevelCount] = {
    {{251, 185, 246}, {{1, 272, 760}, {2, 256, 578}, {3, 1274, 702}, {4, 692, 640}}, {{0, 394}, {1, 912}}},
    {{134, 255, 161}, {{1, 1318, 774}, {2, 378, 776}, {3, 630, 660}},                {{2, 418}, {3, 760}}},
    {{128, 252, 236}, {{1, 156, 738}, {2, 1138, 804}, {4, 730, 684}},                {{-1, 0}, {-1, 0}}},
    {{255, 202, 221}, {{2, 224, 722}, {3, 690, 690}, {4, 1290, 752}},                {{-1, 0}, {-1, 0}}},
    {{165, 255, 147}, {{1, 200, 740}, {2, 1310, 738}, {4, 828, 676}},                {{-1, 0}, {-1, 0}}},
    {{254, 239, 158}, {{1, 1336, 782}, {4, 302, 760}},                               {{-1, 0}, {-1, 0}}},
    {{163, 199, 155}, {{1, 1348, 804}, {2, 760, 748}},                               {{-1, 0}, {-1, 0}}},
    {{87, 198, 254},  {{3, 410, 720}, {4, 1292, 702}},                               {{0, 560}, {0, 1060}}},
    {{226, 187, 249}, {{1, 622, 736}, {2, 238, 686}, {4, 708, 620}},                 {{-1, 0}, {-1, 0}}},
    {{159, 219, 255}, {{1, 390, 788}, {2, 898, 748}, {4, 1326, 698}},                {{3, 714}, {-1, 0}}},
    {{120, 235, 174}, {{3, 1072, 756}, {4, 420, 698}},                               {{-1, 0}, {-1, 0}}},
    {{243, 253, 131}, {{1, 1000, 666}, {3, 1354, 764}, {4, 438, 670}},               {{-1, 0}, {-1, 0}}},
    {{1, 222, 215},   {{1, 1212, 754}, {2, 316, 760}, {4, 828, 598}},                {{-1, 0}, {-1, 0}}},
    {{111, 245, 139}, {{1, 256, 706}, {2, 1152, 748}, {3, 678, 582}},                {{-1, 0}, {-1, 0}}},
};
// Backdrop shifts in units for levels 2..14 (level 1 has none).
constexpr float TownBackdropDeltaXTable[TownLevel::kLevelCount - 1] = {
    6, -8, 12, 0, 0, -8, 34, 0, 0, 0, 0, -16, -48,
};
// Indexed by tree kind; kinds 0 and 1 share a picture. CreateTree's range check has to match the
// number of entries.
constexpr const char* kTreePictures[] = {"town_tree1.png", "town_tree1.png", "town_tree2.png", "town_tree4.png"};
// clang-format on

constexpr auto& U = screen::Unit;
float Width() { return engine::Director::shared().getWinSize().width; }
// Uniform in [0, 1), as the game's other drifting scenery draws it.
float Random01() { return float(lrand48()) / 2147483648.0f; }

// The order must follow SceneryOrigin, whose values index this array. The points are final
// positions, not units to be scaled.
std::array<engine::Vec2, kSceneryOriginCount> SceneryOrigins() { return {{{0, 0}, {Width() / 2, 0}}}; }

// Makes the rows' nodes on the level.
template <size_t Count>
void Build(TownLevel* level, N& nodes, const layout::NodeRow<N> (&rows)[Count]) {
  const auto origins = SceneryOrigins();
  layout::BuildNodes(nodes, rows, layout::Frame{origins, U()},
                     [level](engine::Node* node, int z) { level->addChild(node, z); });
}

// Widens a strip made with width 0 to the whole window and keeps the height its row gave it.
void SpanWindow(engine::Sprite* strip) {
  if (strip) strip->setTextureRect({0, 0, Width(), strip->getTextureRect().size.height});
}

// The velocity turned away from a wall: one axis keeps the bounce, the other takes r.
engine::Vec2 Bounce(engine::Vec2 v, bool xWall, float r, float speed) {
  // Example: velocity (6, 8) at speed 10 hits a side wall with r = -0.45. It flips to (-6, 8),
  // shrinks to (-0.6, 0.8), becomes (-0.6, -0.45) of length 0.75, and is stretched back to speed
  // 10 as (-8, -6).
  if (xWall)
    v.x = -v.x;
  else
    v.y = -v.y;
  // Brought to length 1 first so that r, which UpdateCloud draws between -0.8 and 0.8, weighs the
  // same against the kept axis whatever the cloud's speed or the screen scale.
  const float length = std::hypot(v.x, v.y);
  if (length > 0) v = v * (1 / length);
  if (xWall)
    v.y = r;
  else
    v.x = r;
  const float scaled = std::hypot(v.x, v.y);
  // Restores the cloud's own speed, so bounces never slow it down or speed it up. A zero vector
  // has no direction to scale and is returned as it is.
  return scaled > 0 ? v * (speed / scaled) : v;
}

}  // namespace

// The concrete adds nothing to the height, because its strips lie over the foot of the sky: 760 +
// 100 = 860 units.
float TownLevel::GetHeight() { return (kSkyHeight + kRoadHeight) * U(); }
float TownLevel::GetSkyHeight() { return kSkyHeight * U(); }
float TownLevel::GetRoadHeight() { return kRoadHeight * U(); }
float TownLevel::GetConcreteLayerHeight() { return kConcreteHeight * U(); }

// The table starts at level 2, hence level - 2: level 2 reads the first entry, 6, and level 14 the
// last, -48. The result is already scaled.
float TownLevel::GetBackdropDeltaX() const {
  if (level_ < 2 || level_ > kLevelCount) return 0;
  return TownBackdropDeltaXTable[level_ - 2] * U();
}

void TownLevel::CreateSky(engine::Color3B colour) {
  Build(this, nodes_, kSkyNodes);
  SpanWindow(nodes_.sky);
  if (nodes_.sky) nodes_.sky->setColor(colour);
}

// The kind counts from 0 while the picture names count from 1; x and y come already scaled.
void TownLevel::CreateCloud(int kind, float x, float y) {
  int slot = 0;
  while (slot < kMaxClouds && clouds_[slot].sprite) ++slot;
  // With every slot taken, the cloud in slot 0 gives way to the new one.
  if (slot == kMaxClouds) {
    slot = 0;
    clouds_[0].sprite->removeFromParent();
  }
  char name[32];
  std::snprintf(name, sizeof name, "town_cloud%i.png", kind + 1);
  Cloud& cloud = clouds_[slot];
  cloud.sprite = engine::Sprite::create(name);
  // A missing picture leaves the slot null, so UpdateCloud skips it and the next CreateCloud can
  // fill it.
  if (!cloud.sprite) return;
  cloud.home = {x, y};
  // Kept beside the velocity because Bounce needs the length to restore. A draw of 0.5 gives 6 + 4
  // × 0.5 = 8 units a second.
  cloud.speed = (kCloudSpeed + kCloudSpeedSpread * Random01()) * U();
  const float angle = Random01() * 2 * std::numbers::pi_v<float>;
  cloud.velocity = engine::Vec2{std::cos(angle), std::sin(angle)} * cloud.speed;
  cloud.sprite->setOpacity(kCloudOpacity);
  cloud.sprite->setAnchorPoint({0.5f, 0.5f});
  cloud.sprite->setPosition(cloud.home);
  addChild(cloud.sprite, kCloudZ);
}

void TownLevel::UpdateCloud(int slot, float dt) {
  if (slot < 0 || slot >= kMaxClouds || !clouds_[slot].sprite) return;
  Cloud& cloud = clouds_[slot];
  // The sideways share for a bounce, from -0.8 up to 0.8; a draw of 0.75 gives 0.4. It stays below
  // 1 in size, so it cannot by itself outweigh a straight hit on the wall.
  const float r = Random01() * 1.6f - 0.8f;
  const float range = kCloudRange * U();
  engine::Vec2 p = cloud.sprite->getPosition() + cloud.velocity * dt;
  // The cloud is put back on the edge before it turns. Left outside, it could still be past the
  // edge in the next update and be turned towards the wall again.
  if (p.x > cloud.home.x + range) {
    p.x = cloud.home.x + range;
    cloud.velocity = Bounce(cloud.velocity, true, r, cloud.speed);
  }
  if (p.x < cloud.home.x - range) {
    p.x = cloud.home.x - range;
    cloud.velocity = Bounce(cloud.velocity, true, r, cloud.speed);
  }
  if (p.y > cloud.home.y + range) {
    p.y = cloud.home.y + range;
    cloud.velocity = Bounce(cloud.velocity, false, r, cloud.speed);
  }
  if (p.y < cloud.home.y - range) {
    p.y = cloud.home.y - range;
    cloud.velocity = Bounce(cloud.velocity, false, r, cloud.speed);
  }
  cloud.sprite->setPosition(p);
}

// x comes already scaled. The anchor at the middle of the bottom edge stands the trunk on the
// ground line, and a full row gives up slot 0, as with the clouds.
void TownLevel::CreateTree(int kind, float x) {
  if (kind < 0 || kind > 3) return;
  int slot = 0;
  while (slot < kMaxTrees && trees_[slot]) ++slot;
  if (slot == kMaxTrees) {
    slot = 0;
    trees_[0]->removeFromParent();
  }
  trees_[slot] = engine::Sprite::create(kTreePictures[kind]);
  if (!trees_[slot]) return;
  trees_[slot]->setAnchorPoint({0.5f, 0});
  trees_[slot]->setPosition({x, kGroundY * U()});
  addChild(trees_[slot], kTreeZ);
}

void TownLevel::CreateRoad() {
  Build(this, nodes_, kRoadNodes);
  SpanWindow(nodes_.road);
  const auto origins = SceneryOrigins();
  const layout::Frame frame{origins, U()};
  for (int k = 0; k < kLaneMarks; ++k) {
    // A copy of the shared row, shifted while still in units, since the frame does the scaling:
    // mark k = 2 lands at 100 + 2 × 156 = 412 units.
    layout::NodePlacement mark = kLaneMark.place;
    mark.offset.x += float(k) * kLaneStep;
    // The row names no member of TownLevelNodes, so the marks are made directly and kept in
    // laneMarks_.
    laneMarks_[k] = layout::MakeSpriteNode(mark, frame);
    addChild(laneMarks_[k], mark.z);
  }
}

void TownLevel::CreateConcrete() { Build(this, nodes_, kConcreteNodes); }

void TownLevel::Setup(int level) {
  level_ = level;
  onScreen_ = false;
  // The other buildings stay locked, the default state, until the one before them is done.
  if (level_ == 1) states_[0] = TownBuildingState::ReadyToBuild;
  // A number outside 1..14 is still stored, but gets no scenery, label or icons, which also keeps
  // the table lookup below in range.
  if (level_ < 1 || level_ > kLevelCount) return;
  const Scenery& scenery = kScenery[level_ - 1];
  const float u = U();
  CreateSky(scenery.sky);
  for (const CloudPlace& cloud : scenery.clouds)
    if (cloud.picture > 0) CreateCloud(cloud.picture - 1, cloud.x * u, cloud.y * u);
  for (const TreePlace& tree : scenery.trees)
    if (tree.kind >= 0) CreateTree(tree.kind, tree.x * u);
  CreateRoad();
  CreateConcrete();
  Build(this, nodes_, kLabelNodes);
  char text[16];
  std::snprintf(text, sizeof text, "level %i", level_);
  if (nodes_.levelLabel) nodes_.levelLabel->setString(text);
  CreateBuildingIcons();
}

// True when the level's bottom or top edge lies strictly inside the band. With U() = 1 and a
// window 1280 high the band ends at 1014: a level at y = -500 has its top at 360 and counts, one
// at y = -860 has its top at 0 and does not.
bool TownLevel::IsOnScreen() const {
  const float y = getPositionY(), h = GetHeight();
  const float bandTop = engine::Director::shared().getWinSize().height - kBandTopFromTop * U();
  return (y > 0 && y < bandTop) || (y + h > 0 && y + h < bandTop);
}

void TownLevel::OnPositionChanged() {
  const bool now = IsOnScreen();
  // Only a crossing of the band's edge goes on, so calling this on every scroll step does not ask
  // for the pictures again.
  if (now == onScreen_) return;
  // Set before the loading starts, because OnImageAsyncLoaded drops a picture that arrives while
  // the flag is false.
  onScreen_ = now;
  if (onScreen_)
    LoadSprites();
  else
    UnloadSprites();
}

// Building 0 means the backdrop, 1 to 3 the buildings. The underscore after the level number
// matters to the search in OnImageAsyncLoaded: it keeps level 1's name from being found in level
// 11's.
void TownLevel::PictureName(char* buffer, size_t size, int building) const {
  if (building == 0)
    std::snprintf(buffer, size, "town_level%i_bg.png", level_);
  else
    std::snprintf(buffer, size, "town_level%i_building%i.png", level_, building);
}

// Asks for the backdrop alone; OnImageAsyncLoaded requests the buildings from there. The last
// argument is the owner by which UnloadSprites cancels what is still pending.
void TownLevel::LoadSprites() {
  char name[40];
  PictureName(name, sizeof name, 0);
  engine::TextureCache::shared().addImageAsync(
      name, [this](engine::Texture* texture) { OnImageAsyncLoaded(texture); }, this);
}

// The index counts from 0 and also sets the tag, so building 3 gets kTagBuilding3. The caller
// keeps the returned pointer, which is null when no sprite could be made.
engine::Sprite* TownLevel::MakeBuildingSprite(engine::Texture* texture, int index) {
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
  if (!sprite) return nullptr;
  sprite->setTag(kTagBuilding1 + index);
  sprite->setAnchorPoint({0.5f, 0});
  sprite->setPosition({GetBuildingPositionX(index), kGroundY * U()});
  addChild(sprite, kBuildingZ);
  return sprite;
}

void TownLevel::OnImageAsyncLoaded(engine::Texture* texture) {
  // The level left the band before its picture arrived.
  if (!onScreen_ || !texture) return;
  char name[40];
  // The pictures come one at a time: the backdrop, then each finished building in order.
  for (int picture = 0; picture <= GetBuildingsCount(); ++picture) {
    PictureName(name, sizeof name, picture);
    // Searched for inside the texture's name rather than compared, so a folder in front of the
    // file name does no harm.
    if (texture->getName().find(name) == std::string::npos) continue;
    if (picture == 0) {
      // A picture delivered twice must not add a second sprite over the first.
      if (!backdrop_) {
        backdrop_ = engine::Sprite::createWithTexture(texture);
        if (backdrop_) {
          backdrop_->setAnchorPoint({0.5f, 0});
          backdrop_->setPosition({Width() / 2 + GetBackdropDeltaX(), kGroundY * U()});
          addChild(backdrop_, kBackdropZ);
        }
      }
    } else if (!buildings_[picture - 1]) {
      buildings_[picture - 1] = MakeBuildingSprite(texture, picture - 1);
      if (buildings_[picture - 1]) {
        // Starts from nothing and springs up to full size, going slightly past it before it
        // settles.
        buildings_[picture - 1]->setScale(0);
        buildings_[picture - 1]->runAction(
            engine::EaseBackOut::create(engine::ScaleTo::create(kBuildingGrowSeconds, 1)));
      }
    }
    // picture is the number of the one that just arrived and also the 0-based index of the next
    // building. With only the first building done, the backdrop (0) finds index 0 done and
    // requests building 1; its arrival finds index 1 not done and the chain stops. The count check
    // ends it after the last building.
    if (picture < GetBuildingsCount() && IsBuildingDone(picture)) {
      PictureName(name, sizeof name, picture + 1);
      engine::TextureCache::shared().addImageAsync(
          name, [this](engine::Texture* next) { OnImageAsyncLoaded(next); }, this);
    }
    return;
  }
}

void TownLevel::UnloadSprites() {
  // Comes first, so that no pending picture is delivered to a level that has just cleared its
  // sprites.
  engine::TextureCache::shared().cancelAsyncFor(this);
  if (backdrop_) backdrop_->removeFromParent();
  // Cleared along with the building pointers because OnImageAsyncLoaded makes a sprite only where
  // the pointer is null; otherwise the level would come back without its pictures.
  backdrop_ = nullptr;
  for (engine::Sprite*& building : buildings_) {
    if (building) building->removeFromParent();
    building = nullptr;
  }
  // Has to follow the removals, since a texture still shown by a sprite counts as used.
  engine::TextureCache::shared().removeUnusedTextures();
}

// Also null for a building whose picture is not loaded, which includes every building while the
// level is outside the band.
engine::Sprite* TownLevel::GetBuildingSprite(int index) const {
  return index >= 0 && index < kMaxBuildings ? buildings_[index] : nullptr;
}

BuildingNameLabel* TownLevel::GetBuildingNameLabelFromFreeList() {
  if (freeLabels_.IsEmpty()) return nullptr;
  // Taken from the head while finished labels join at the tail, so the one that has rested longest
  // is used first.
  return freeLabels_.Remove(freeLabels_.head);
}

BuildingNameLabel* TownLevel::CreateBuildingNameLabel(engine::Vec2 position, const std::string& text) {
  BuildingNameLabel* label = GetBuildingNameLabelFromFreeList();
  if (!label) {
    label = BuildingNameLabel::create();
    if (!label) return nullptr;
    // The level's own reference, taken once when the label is made. It keeps the label alive after
    // OnBuildingNameLabelDone takes it off its parent and it waits in the free list.
    label->retain();
  }
  label->Setup(this, kNameLabelZ, position, text);
  liveLabels_.AddAfter(liveLabels_.tail, label);
  return label;
}

// Moves a label from the live list to the free list, ready for CreateBuildingNameLabel to set up
// again. Call it once for each showing, as every call adds an entry to the free list.
void TownLevel::OnBuildingNameLabelDone(BuildingNameLabel* label) {
  if (!label) return;
  label->removeFromParent();
  if (auto* node = liveLabels_.Find(label)) liveLabels_.Remove(node);
  freeLabels_.AddAfter(freeLabels_.tail, label);
}
