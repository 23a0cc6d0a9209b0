/*
 * Turns six constant tables into on-screen characters that share one implementation. Each
 * constructor passes its table to TabledCharacter; init expands the table's name formats into
 * per-pose lists and retains the blink animations it finds. ChoosePose then sets poseIndex_, which
 * the eye placement and the blink code read back. Timing comes from Entity: its Tick decides when
 * to change pose, when to call Blink and when to put the open eyes back.
 */
#include "platforms/Characters.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "framework/GameManagerBase.h"

namespace {

// clang-format off
constexpr float kAlienAnchor[] = {0.4f, 0.46f, 0.5f, 0.38f, 0.64f};
// Offsets run from the lower left corner of the body picture to that of the eyes picture, one per
// pose, before scaling by Unit().
constexpr engine::Vec2 kAlienEyes[] = {{84, 230}, {44, 224}, {102, 230}, {56, 232}, {148, 234}};
constexpr float kGeologistAnchor[] = {0.5f, 0.5f, 0.5f, 0.5f};
constexpr engine::Vec2 kGeologistEyes[] = {{16, 262}, {16, 260}, {84, 262}, {70, 260}};
constexpr float kGeophysicistAnchor[] = {0.48f, 0.32f, 0.5f, 0.28f};
constexpr engine::Vec2 kGeophysicistEyes[] = {{130, 256}, {152, 196}, {0, 0}, {44, 248}};
constexpr float kMonsterAnchor[] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
constexpr engine::Vec2 kMonsterEyes[] = {{118, 244}, {160, 244}, {72, 236}, {76, 244}, {146, 240}, {62, 236}, {70, 238}};
constexpr float kZombieAnchor[] = {0.45f, 0.5f, 0.5f, 0.4f, 0.46f, 0.45f, 0.52f, 0.4f};
constexpr engine::Vec2 kZombieEyes[] = {{72, 246}, {28, 264}, {80, 270}, {44, 266}, {78, 256}, {70, 260}, {134, 260}, {0, 0}};
constexpr float kScientistAnchor[] = {0.67f, 0.5f, 0.35f, 0.46f, 0.5f};
// GetEyesRelativePosition indexes the offsets by pose without asking whether there are eyes, so
// the scientist's five poses still need five entries.
constexpr engine::Vec2 kNoEyes[] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};

// The last field counts from 0 while the pictures count from 1: the geophysicist's 2 means picture
// 3, so geophysicist03_eyes.png is never asked for. Both arrays need at least as many entries as
// the pose count before it.
const CharacterTable kAlien        {"Alien",        "alien0%i.png",        "alien0%i_eyes.png",        "alien0%i_eyes",        5, kAlienAnchor,        kAlienEyes,        -1};
const CharacterTable kGeologist    {"Geologist",    "geologist0%i.png",    "geologist0%i_eyes.png",    "geologist0%i_eyes",    4, kGeologistAnchor,    kGeologistEyes,    -1};
const CharacterTable kGeophysicist {"Geophysicist", "geophysicist0%i.png", "geophysicist0%i_eyes.png", "geophysicist0%i_eyes", 4, kGeophysicistAnchor, kGeophysicistEyes, 2};
const CharacterTable kMonster      {"Monster",      "monster0%i.png",      "monster0%i_eyes.png",      "monster0%i_eyes",      7, kMonsterAnchor,      kMonsterEyes,      -1};
const CharacterTable kZombie       {"Zombie",       "zombie0%i.png",       "zombie0%i_eyes.png",       "zombie0%i_eyes",       8, kZombieAnchor,       kZombieEyes,       7};
const CharacterTable kScientist    {"Scientist",    "scientist0%i.png",    nullptr,                    nullptr,                5, kScientistAnchor,    kNoEyes,           -1};
// clang-format on

float Unit() { return GameManagerBase::HasInstance() ? sharedGameManager()->GetScaleUnitFactor() : 1.0f; }
// A named empty string, because the picture getters return references and need something lasting
// to refer to for a bad index.
const std::string kNoName;

std::string Format(const char* format, int pose) {
  char text[48];
  std::snprintf(text, sizeof text, format, pose);
  return text;
}

}  // namespace

// The base keeps only the table's address, so a table must outlive its characters; these are
// constants at namespace scope.
Alien::Alien() : TabledCharacter(kAlien) {}
Geologist::Geologist() : TabledCharacter(kGeologist) {}
Geophysicist::Geophysicist() : TabledCharacter(kGeophysicist) {}
Monster::Monster() : TabledCharacter(kMonster) {}
Zombie::Zombie() : TabledCharacter(kZombie) {}
Scientist::Scientist() : TabledCharacter(kScientist) {}

TabledCharacter::~TabledCharacter() { Destroy(); }

// Entity::init must run first: it creates the sprites and sets className_ to "Entity", which the
// table's name then replaces.
bool TabledCharacter::init() {
  if (!Entity::init()) return false;
  className_ = table_->name;
  // Every picture name once, so a pose change allocates nothing.
  for (int i = 0; i < table_->poseCount; ++i) {
    bodies_.push_back(Format(table_->bodyFormat, i + 1));
    // A pose without eyes still gets an empty entry, so that the list stays aligned with the pose
    // index.
    eyes_names_.push_back(table_->eyesFormat && i != table_->eyelessPose ? Format(table_->eyesFormat, i + 1)
                                                                         : "");
    if (!table_->blinkFormat || i == table_->eyelessPose || i >= kMaxPoses) continue;
    // The cache is asked only here, so a blink animation must be in it before the character is
    // created. Otherwise the slot stays null and Blink does nothing for that pose.
    if (engine::Animation* blink =
            engine::AnimationCache::shared().getAnimation(Format(table_->blinkFormat, i + 1))) {
      eyeAnimations_[i] = engine::Animate::create(blink);
      if (eyeAnimations_[i]) eyeAnimations_[i]->retain();
    }
  }
  return true;
}

// Runs more than once, since the destructor calls it too; nulling each pointer keeps the second
// pass from releasing again.
void TabledCharacter::Destroy() {
  for (engine::Action*& a : eyeAnimations_) {
    if (a) a->release();
    a = nullptr;
  }
  Entity::Destroy();
}

const std::string& TabledCharacter::BodyPicture(int pose) const {
  return pose >= 0 && pose < static_cast<int>(bodies_.size()) ? bodies_[pose] : kNoName;
}

const std::string& TabledCharacter::GetEyesSpriteNameForPose(int pose) const {
  return pose >= 0 && pose < static_cast<int>(eyes_names_.size()) ? eyes_names_[pose] : kNoName;
}

float TabledCharacter::GetPoseAnchorX(int pose) const {
  return pose >= 0 && pose < table_->poseCount ? table_->anchorX[pose] : 0.5f;
}

bool TabledCharacter::HasEyesAnim(int pose) const { return HasEyes() && pose != table_->eyelessPose; }

// Gives the centre of the eyes measured from the body's anchor point. With a factor of 1, offset
// {84, 230}, eyes 40 by 20 and a body 200 wide anchored at 0.4, x is 84 + 20 - 80 = 24 and y is
// 230 + 10 = 240. It reads the sprites' current sizes and anchor, so the new textures and anchor
// must be set before the call.
engine::Vec2 TabledCharacter::GetEyesRelativePosition(int pose) const {
  engine::Vec2 o = pose >= 0 && pose < table_->poseCount ? table_->eyesOffset[pose] * Unit() : engine::Vec2{};
  engine::Sprite* body = GetBody();
  if (!body || !GetEyes()) return o;
  engine::Size eyes = GetEyes()->getContentSize();
  float cx = o.x + eyes.width / 2;
  return {cx - body->getContentSize().width * body->getAnchorPoint().x, o.y + eyes.height / 2};
}

void TabledCharacter::ChoosePose(bool appear) {
  int index;
  // Draws again until the pose differs from the last one, so a table needs at least two poses for
  // the loop to end. As poseIndex_ starts at 0, the first draw of a new character never gives pose
  // 0.
  do index = static_cast<int>(lrand48() % table_->poseCount);
  while (index == poseIndex_);
  poseIndex_ = index;
  if (engine::Sprite* body = GetBody()) {
    body->setVisible(true);
    body->setTexture(BodyPicture(index));
    body->setAnchorPoint({GetPoseAnchorX(index), 0});
    // An action cut short leaves the sprite at some scale in between, so one of the two branches
    // below must set the scale afresh.
    body->stopAllActions();
    if (appear) {
      PopIn(body, false);
    } else {
      body->setScale(1);
    }
  }
  engine::Sprite* eyes = GetEyes();
  if (HasEyes() && eyes) {
    if (!HasEyesAnim(index)) {
      eyes->setVisible(false);
    } else {
      eyes->setVisible(true);
      eyes->setTexture(GetEyesSpriteNameForPose(index));
      eyes->setPosition(GetPosition() + GetEyesRelativePosition(index));
      eyes->stopAllActions();
      if (appear) {
        PopIn(eyes, true);
      } else {
        eyes->setScale(1);
      }
    }
  }
  // The base call draws the time until the next pose change; without it the pose timer would stay
  // expired.
  Entity::ChoosePose(appear);
}

void TabledCharacter::OnPositionUpdated() {
  // The eyes are a sibling of the body, not its child, so they have to be moved by hand whenever
  // the character moves.
  if (HasEyes() && GetEyes()) GetEyes()->setPosition(GetPosition() + GetEyesRelativePosition(poseIndex_));
  Entity::OnPositionUpdated();
}

void TabledCharacter::Blink() {
  engine::Sprite* eyes = GetEyes();
  // A blink must not run over a pop-in or an earlier blink, hence the check for running actions.
  // Hidden eyes cover the poses that have none.
  if (state_ != static_cast<int>(EntityState::Idle) || !eyes || !eyes->isVisible() ||
      eyes->getNumberOfRunningActions() > 0 || poseIndex_ < 0 || poseIndex_ >= kMaxPoses ||
      !eyeAnimations_[poseIndex_])
    return;
  // Tells Entity::Tick to call BlinkRestoreEyesFrame once the animation has ended, as its last
  // frame may not be the open eyes.
  eyesRestored_ = false;
  eyes->runAction(eyeAnimations_[poseIndex_]);
}

void TabledCharacter::BlinkRestoreEyesFrame() {
  if (HasEyes() && GetEyes()) GetEyes()->setTexture(GetEyesSpriteNameForPose(poseIndex_));
}
