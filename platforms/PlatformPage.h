#pragma once
// The controls of a platform page: name, production rate, the oil stack with its fill, label, FULL
// sign and info popup, milestone and manager badges, the construction panel, the lock and the
// town-unlock message, plus the hints that pop up by themselves. PlatformLayer owns these nodes
// (PlatformPage.cpp); what the page asks of screens above this folder goes through
// PlatformPageServices.
#include <vector>

#include "engine/Geometry.h"
#include "game/BigNumber.h"

namespace engine {
class Label;
class Node;
class Sprite;
class Animation;
class Action;
class ParticleEmitter;
}  // namespace engine
class PlatformLayer;
class OilDrop;
class TapOil;
class MovableInfoLabel;

// Screens the page opens or asks; each answers as a game without that screen would.
class PlatformPageServices {
 public:
  virtual ~PlatformPageServices() = default;
  // The player's cash covers the next manager of the kind.
  virtual bool CanAffordNextManager(int /*kind*/) { return false; }
};

struct PlatformPageNodes {
  PlatformPageNodes() = default;
  PlatformPageNodes(const PlatformPageNodes&) = delete;
  PlatformPageNodes& operator=(const PlatformPageNodes&) = delete;
  // Lets go of the pooled nodes and the retained animations.
  ~PlatformPageNodes();
  engine::Label* nameLabel = nullptr;
  engine::Sprite* namePlate = nullptr;
  float nameShownTime = 0;
  // The plate's and the name's pop-in, made at the first show and run again on every page change.
  engine::Action* nameGrows[2] = {};  // retained
  engine::Label* buttonLabel = nullptr;
  engine::Label* priceLabel = nullptr;
  engine::Sprite* priceIcon = nullptr;
  engine::Sprite* rateIcon = nullptr;
  engine::Label* rateLabel = nullptr;
  engine::Sprite* stack = nullptr;
  engine::Sprite* stackFill = nullptr;
  engine::Label* stackLabel = nullptr;
  engine::Sprite* infoButton = nullptr;
  engine::Sprite* fullSign = nullptr;
  engine::Label* fullLabel = nullptr;
  engine::Sprite* milestoneBadge = nullptr;
  engine::Label* milestoneLabel = nullptr;
  engine::Sprite* milestoneBar = nullptr;
  engine::Sprite* milestoneFill = nullptr;
  engine::Sprite* managerIcon = nullptr;
  engine::Sprite* managerCountBadge = nullptr;
  engine::Label* managerCountLabel = nullptr;
  engine::Sprite* hireHint = nullptr;
  float hintTimeLeft = 0;
  engine::Sprite* progressBar = nullptr;
  engine::Sprite* progressFill = nullptr;
  engine::Sprite* watchVideo = nullptr;
  engine::Label* toFinishLabel = nullptr;
  engine::Sprite* finishForCash = nullptr;
  engine::Sprite* cashIcon = nullptr;
  engine::Label* cashPriceLabel = nullptr;
  engine::Sprite* panel = nullptr;
  engine::Sprite* timeBarBack = nullptr;
  engine::Sprite* timeBarFill = nullptr;
  engine::Label* timeLabel = nullptr;
  engine::Sprite* tapButton = nullptr;
  engine::Sprite* infoPopup = nullptr;
  engine::Label* capacityTitle = nullptr;
  engine::Label* capacityValue = nullptr;
  engine::Sprite* capacityIcon = nullptr;
  engine::Label* timeToFullTitle = nullptr;
  engine::Label* timeToFullValue = nullptr;
  engine::Label* capacityHint = nullptr;
  engine::Sprite* hand = nullptr;
  engine::Action* handPulse = nullptr;  // retained
  float handPulseTime = 0;
  engine::Sprite* lockIcon = nullptr;
  engine::Sprite* constructionBand = nullptr;
  engine::Label* constructionLabel = nullptr;
  engine::Sprite* townBand = nullptr;
  engine::Label* townLabel = nullptr;
  engine::Sprite* workers[2] = {};
  engine::Action* workerAnimations[2] = {};  // retained
  engine::Node* sparks[2] = {};
  // The progress sweep of passes too short to show.
  bool sweepFlip = false;
  float sweepPosition = 0;
  float sweepDirection = 1;
  float fullBlinkTime = 0;
  bool fullShown = false;
  // Where the last frame left the stack, to see a drop land.
  BigNumber lastStack;
  // A fill drop was seen landing; the hand may show once its oil is on the stack.
  bool tipPending = false;
  bool buttonHeld = false;
  int lastFillPercent = -1;
  bool built = false;
  int shownState = -1;

  // Pools: a node taken from a free list is its last; the pools only grow. Nodes are retained.
  std::vector<OilDrop*> dropsLive, dropsFree;
  std::vector<TapOil*> tapsLive, tapsFree;
  std::vector<MovableInfoLabel*> infoLive, infoFree;
};
