/*
 * Builds a hub of five tiles from one table whose rows hold the images, caption, place and target
 * menu. OnShow creates the nodes in dependency order: a bubble is placed from its picture, a
 * caption and a reward dot from the bubble, and the entrance starts last because it moves nodes
 * away from the places just worked out. OnHide takes the nodes down again but keeps the captions
 * for the next showing. A tap passes through HandleTouchForChildren, which picks one tile node, to
 * MenuCallback, which finds the row by tag and has the menu scene show its menu.
 */
#include "screens/WorkplaceLayer.h"

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/ScreenMetrics.h"

namespace {

// clang-format off
constexpr float kFloorWidth = 1500;            // u
constexpr float kFloorHeight = 54;
constexpr float kCaptionGap = 30;              // a caption from its bubble's centre
constexpr float kMarkScale = 0.7f;
constexpr float kEntranceSeconds = 0.4f;
// Equal to kEntranceSeconds, so a dot starts to appear at 0.4 s, just as its bubble has finished
// popping up, and is complete at 0.8 s.
constexpr float kHintDelay = 0.4f;
// Drawing order from back to front. Pictures and bubbles share kZTiles, so among them the order of
// adding decides, and HandleTouchForChildren relies on that.
constexpr int kZNotch = 60;
constexpr int kZFloor = 61;
constexpr int kZHeadLine = 61;
constexpr int kZTiles = 62;
constexpr int kZCaptions = 63;
constexpr int kZDots = 64;
constexpr int kZMarks = 65;
constexpr engine::Color3B kUpperFloorColour{131, 151, 204};
constexpr engine::Color3B kLowerFloorColour{90, 118, 168};
constexpr engine::Color3B kNotchColour{90, 118, 168};
// clang-format on

struct Tile {
  // Set on both the picture and the bubble, so a tap on either leads MenuCallback to the same row.
  int tag;
  const char* picture;
  const char* bubble;
  const char* caption;
  MenuLayerId opens;
  engine::Vec2 anchor;
  float x;   // u; tile 2's is the window's right edge
  float dy;  // u from the window's vertical centre
  engine::Vec2 bubbleAnchor;
  engine::Vec2 bubbleOffset;  // u from the picture's position
};

// clang-format off
constexpr Tile kTiles[WorkplaceLayer::kTileCount] = {
    {WorkplaceLayer::kTagWorldOil,  "workplace_worldoil_image.png",  "workplace_worldoil_bubble.png",  "World Oil Reserves", MenuLayerId::WorldOilReserves, {0, 0},       0,    142,  {0, 0.5f},   {330, 590}},
    {WorkplaceLayer::kTagTasks,     "workplace_tasks_image.png",     "workplace_tasks_bubble.png",     "Tasks",              MenuLayerId::Tasks,            {0.5f, 0.92f}, 730,  270,  {0.5f, 0},   {-86, 10}},
    {WorkplaceLayer::kTagClassroom, "workplace_classroom_image.png", "workplace_classroom_bubble.png", "Classroom",          MenuLayerId::Classroom,        {1, 0},       0,    -208, {0.5f, 0},   {-272, 426}},
    {WorkplaceLayer::kTagStats,     "workplace_stats_image.png",     "workplace_stats_bubble.png",     "Stats",              MenuLayerId::Stats,            {0.5f, 0},    512,  -760, {0.5f, 0},   {-236, 540}},
    {WorkplaceLayer::kTagBadges,    "workplace_badges_image.png",    "workplace_badges_bubble.png",    "Badges",             MenuLayerId::Badges,           {0.5f, 0},    1294, -760, {0.5f, 0},   {-116, 308}},
};
// clang-format on
constexpr int kWorldOilTile = 0;
// Row indices into kTiles, compared with loop counters and not with tags: reordering the table
// means changing these too.
constexpr int kClassroomTile = 2;
constexpr int kStatsTile = 3;

constexpr auto& U = screen::Unit;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// Ends at scale 1, so the caller sets the scale to 0 first. Each call makes a new action for one
// node.
engine::Action* PopIn() {
  return engine::EaseBackOut::create(engine::ScaleTo::create(kEntranceSeconds, 1.0f));
}

// Takes the pointer by reference so that the member itself becomes null, which later null checks
// depend on. A null pointer is accepted.
void Remove(auto*& node) {
  if (node) node->removeFromParent();
  node = nullptr;
}

}  // namespace

// Sets up just the heading; the tiles wait for OnShow, because OnHide removes them and they must
// be made anew for each showing.
bool WorkplaceLayer::init() {
  if (!OverlayLayer::init()) return false;
  SetTitleDescriptionVisible(false);
  SetHeadSprite("head_bgline_workplace.png", kZHeadLine);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZNotch);
  if (titleLabel) titleLabel->setString("WORKPLACE");
  pictures_.fill(nullptr);
  bubbles_.fill(nullptr);
  captions_.fill(nullptr);
  dots_.fill(nullptr);
  marks_.fill(nullptr);
  upperFloor_ = lowerFloor_ = nullptr;
  return true;
}

// Takes a row index, not a tag. The statistics tile has no case and falls to the default, so it
// reports no reward.
bool WorkplaceLayer::IsRewardWaiting(int tile) const {
  switch (kTiles[tile].tag) {
    case kTagWorldOil:
      return CanCollectWorldOilReserveReward();
    case kTagTasks:
      return CanCollectTaskReward();
    case kTagClassroom:
      return CanCollectSkillReward();
    case kTagBadges:
      return CanUnlockNextBadge();
    default:
      return false;
  }
}

// Overwrites the node pointers without removing old nodes, so it counts on OnHide having run since
// the previous showing. The captions are the exception and are reused.
void WorkplaceLayer::OnShow() {
  OverlayLayer::OnShow();
  const float u = U();
  const engine::Size size = Window();
  // 1. The tiles' pictures.
  for (int i = 0; i < kTileCount; ++i) {
    const Tile& t = kTiles[i];
    engine::Sprite* picture = engine::Sprite::create(t.picture);
    pictures_[i] = picture;
    // A picture that can't be created leaves a null slot, and the steps below then skip that
    // tile's bubble, dot and entrance.
    if (!picture) continue;
    picture->setTag(t.tag);
    picture->setAnchorPoint(t.anchor);
    // Heights count from the middle of the window. With u = 1 and a window 2000 high, the world
    // oil tile sits at 1000 + 142 = 1142 and the statistics tile at 1000 - 760 = 240.
    picture->setPosition({i == kClassroomTile ? size.width : t.x * u, size.height / 2 + t.dy * u});
    addChild(picture, kZTiles);
  }
  // 2. The floor under the two lower tiles.
  const float floorY = pictures_[kStatsTile] ? pictures_[kStatsTile]->getPositionY() : size.height / 2;
  upperFloor_ = MakeSolid(kUpperFloorColour, {kFloorWidth * u, kFloorHeight * u});
  lowerFloor_ = MakeSolid(kLowerFloorColour, {kFloorWidth * u, kFloorHeight * u});
  // Both strips are needed, as the lower one is placed by the upper one's height. Anchored at
  // their top edges they hang down from floorY: with u = 1 and floorY = 240, the upper covers 240
  // to 186 and the lower 186 to 132.
  if (upperFloor_ && lowerFloor_) {
    upperFloor_->setAnchorPoint({0.5f, 1});
    upperFloor_->setPosition({size.width / 2, floorY});
    addChild(upperFloor_, kZFloor);
    lowerFloor_->setAnchorPoint({0.5f, 1});
    lowerFloor_->setPosition({size.width / 2, floorY - upperFloor_->getContentSize().height});
    addChild(lowerFloor_, kZFloor);
  }
  // 3. and 4. The bubbles, and their captions once.
  for (int i = 0; i < kTileCount; ++i) {
    const Tile& t = kTiles[i];
    if (!pictures_[i]) continue;
    engine::Sprite* bubble = engine::Sprite::create(t.bubble);
    bubbles_[i] = bubble;
    if (!bubble) continue;
    bubble->setTag(t.tag);
    bubble->setAnchorPoint(t.bubbleAnchor);
    const engine::Vec2 at = pictures_[i]->getPosition();
    // Reads the picture's resting position, which holds because the entrance has not yet moved the
    // picture aside.
    bubble->setPosition({at.x + t.bubbleOffset.x * u, at.y + t.bubbleOffset.y * u});
    addChild(bubble, kZTiles);
    // A caption from an earlier showing is still in place, since OnHide leaves it; making another
    // would draw the text twice.
    if (captions_[i]) continue;
    captions_[i] = engine::Label::create(style::kFontSmall, t.caption, engine::Label::Alignment::Left);
    if (!captions_[i]) continue;
    captions_[i]->setAnchorPoint({0.5f, 0.6f});
    // The caption lies 30 u from the bubble's centre, to the right for world oil and upwards for
    // the rest. With u = 1, a world oil bubble 300 wide at x = 330 gives 330 + 150 + 30 = 510.
    const engine::Size b = bubble->getContentSize();
    const engine::Vec2 bp = bubble->getPosition();
    // The world oil bubble is anchored at its left end, the others at their bottom middle.
    captions_[i]->setPosition(i == kWorldOilTile ? engine::Vec2{bp.x + b.width / 2 + kCaptionGap * u, bp.y}
                                                 : engine::Vec2{bp.x, bp.y + b.height / 2 + kCaptionGap * u});
    addChild(captions_[i], kZCaptions);
  }
  // 5. The red dots where a reward waits.
  for (int i = 0; i < kTileCount; ++i) {
    if (i == kStatsTile || !bubbles_[i] || !IsRewardWaiting(i)) continue;
    const engine::Size b = bubbles_[i]->getContentSize();
    const engine::Vec2 bp = bubbles_[i]->getPosition();
    // The corner follows from the bubble's anchor: top right for world oil, anchored at its left
    // middle, and top left for the others, anchored at their bottom middle.
    const engine::Vec2 corner = i == kWorldOilTile ? engine::Vec2{bp.x + b.width, bp.y + b.height / 2}
                                                   : engine::Vec2{bp.x - b.width / 2, bp.y + b.height};
    dots_[i] = engine::Sprite::create("ui_red_circle_icon.png");
    marks_[i] = engine::Label::create(style::kFontBig, "!", engine::Label::Alignment::Left);
    // Dot and mark come as a pair. If one can't be made, both pointers are cleared, so
    // GetRewardDot returns null for the tile.
    if (!dots_[i] || !marks_[i]) {
      Remove(dots_[i]);
      Remove(marks_[i]);
      continue;
    }
    dots_[i]->setPosition(corner);
    addChild(dots_[i], kZDots);
    dots_[i]->setScale(0);
    dots_[i]->runAction(engine::Sequence::create(
        engine::DelayTime::create(kHintDelay),
        engine::EaseBackOut::create(engine::ScaleTo::create(kEntranceSeconds, 1.0f))));
    marks_[i]->setPosition(corner);
    marks_[i]->setAnchorPoint({0.5f, 0.6f});
    marks_[i]->setScale(kMarkScale);
    addChild(marks_[i], kZMarks);
    // The mark fades in instead of popping, so its scale stays at kMarkScale.
    marks_[i]->setOpacity(0);
    marks_[i]->runAction(engine::Sequence::create(engine::DelayTime::create(kHintDelay),
                                                  engine::FadeIn::create(kEntranceSeconds)));
  }
  // 6. The entrance: the side tiles slide in, the rest pops up, the captions fade in.
  for (int i = 0; i < kTileCount; ++i) {
    engine::Sprite* picture = pictures_[i];
    if (!picture) continue;
    const engine::Vec2 at = picture->getPosition();
    if (i == kWorldOilTile || i == kClassroomTile) {
      const float width = picture->getContentSize().width;
      // Starts the picture just outside the window. World oil is anchored at its left edge, so a
      // 600 wide picture starts at x = -600 and spans -600 to 0; the classroom, anchored at its
      // right edge, mirrors this on the other side.
      picture->setPositionX(i == kWorldOilTile ? -width : size.width + width);
      picture->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kEntranceSeconds, at)));
    } else {
      picture->setScale(0);
      picture->runAction(PopIn());
    }
  }
  for (engine::Node* node :
       {static_cast<engine::Node*>(upperFloor_), static_cast<engine::Node*>(lowerFloor_)}) {
    if (!node) continue;
    node->setScale(0);
    node->runAction(PopIn());
  }
  for (engine::Sprite* bubble : bubbles_) {
    if (!bubble) continue;
    bubble->setScale(0);
    bubble->runAction(PopIn());
  }
  for (engine::Label* caption : captions_) {
    if (!caption) continue;
    // Captions outlive a showing, so a fade from the previous one may still be attached.
    caption->stopAllActions();
    caption->setOpacity(0);
    caption->runAction(engine::FadeIn::create(kEntranceSeconds));
  }
}

// The captions are left out on purpose: OnShow finds them non-null and merely fades them in again.
void WorkplaceLayer::OnHide() {
  OverlayLayer::OnHide();
  for (int i = 0; i < kTileCount; ++i) {
    Remove(pictures_[i]);
    Remove(bubbles_[i]);
    Remove(dots_[i]);
    Remove(marks_[i]);
  }
  Remove(upperFloor_);
  Remove(lowerFloor_);
}

void WorkplaceLayer::MenuCallback(engine::Node* sender) {
  // Showing another menu hides this layer; the reference keeps it alive until the function has
  // finished.
  engine::RefPtr<WorkplaceLayer> keep(this);
  OverlayLayer::MenuCallback(sender);
  // A tap on a bubble over its picture reaches both: the first one leaves the screen.
  if (!isVisible() || !dynamic_cast<engine::Sprite*>(sender)) return;
  for (const Tile& tile : kTiles) {
    if (sender->getTag() != tile.tag) continue;
    if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(tile.opens);
    PlaySound("bubble_tap");
    return;
  }
}

// The tiles' pictures are wider than what they draw, so a bubble can lie over a neighbour's picture:
// the tap goes to the tile drawn on top under the finger, as the player sees it, and to it alone.
bool WorkplaceLayer::HandleTouchForChildren(engine::Touch* touch, engine::Node* parent) {
  if (parent != this) return OverlayLayer::HandleTouchForChildren(touch, parent);
  engine::Node* top = nullptr;
  for (engine::Node* child : getChildren()) {
    // The tag range 69 to 73 selects pictures and bubbles. Dots get no tag here and so don't take
    // the tap.
    const bool tile = dynamic_cast<engine::Sprite*>(child) && child->getTag() >= kTagWorldOil &&
                      child->getTag() < kTagWorldOil + kTileCount;
    if (!tile || !child->isVisible() || !GameManagerBase::IsPointInNode(touch->location, child, true, false))
      continue;
    // Later children of the same z are drawn over earlier ones.
    if (!top || child->getLocalZOrder() >= top->getLocalZOrder()) top = child;
  }
  // No tile lies under the finger, so the base class looks for other targets such as its own
  // buttons.
  if (!top) return OverlayLayer::HandleTouchForChildren(touch, parent);
  // MenuCallback can lead to OnHide, which removes this very node while it is still the sender.
  engine::RefPtr<engine::Node> keep(top);
  MenuCallback(top);
  return true;
}

void WorkplaceLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Navigator);
}

// Registers a factory, so the layer is created when the game manager calls it and not here.
void RegisterWorkplaceLayer() {
  GameManager::RegisterScreen(MenuLayerId::Workplace, [] { return WorkplaceLayer::create(); });
}
