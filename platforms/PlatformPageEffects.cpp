// The pooled nodes of a platform page: drops, tap labels and info labels. A finished node leaves
// the tree and waits in its free list; the pools only grow, so steady play creates no nodes.
#include <algorithm>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "platforms/InfoLabel.h"
#include "platforms/OilDrop.h"
#include "platforms/PlatformLayer.h"
#include "platforms/TapOilLabel.h"

namespace {

template <class T>
T* TakeFree(std::vector<T*>& free) {
  if (free.empty()) {
    T* node = T::create();
    if (node) node->retain();
    return node;
  }
  T* node = free.back();
  free.pop_back();
  return node;
}

template <class T>
void ReturnToPool(T* node, std::vector<T*>& live, std::vector<T*>& free) {
  auto it = std::find(live.begin(), live.end(), node);
  // A node that is not live is not put in the free list a second time.
  if (it == live.end()) return;
  live.erase(it);
  node->unscheduleUpdate();
  node->stopAllActions();
  if (node->getParent()) node->removeFromParent(false);
  free.push_back(node);
}

template <class T>
void ReleaseAll(std::vector<T*>& nodes) {
  for (T* node : nodes) node->release();
  nodes.clear();
}

}  // namespace

PlatformPageNodes::~PlatformPageNodes() {
  ReleaseAll(dropsLive);
  ReleaseAll(dropsFree);
  ReleaseAll(tapsLive);
  ReleaseAll(tapsFree);
  ReleaseAll(infoLive);
  ReleaseAll(infoFree);
  if (handPulse) handPulse->release();
  handPulse = nullptr;
  for (engine::Action*& action : nameGrows)
    if (action) {
      action->release();
      action = nullptr;
    }
  for (engine::Action*& action : workerAnimations)
    if (action) {
      action->release();
      action = nullptr;
    }
}

engine::Vec2 PlatformLayer::GetOilStackBase() const {
  return page_.stack ? page_.stack->getPosition() : engine::Vec2();
}

float PlatformLayer::GetOilStackFillHeight() const {
  if (!page_.stackFill || !page_.stackFill->isVisible()) return 0;
  return page_.stackFill->getTextureRect().size.height;
}

::OilDrop* PlatformLayer::GetOilDropFromFreeList() { return TakeFree(page_.dropsFree); }

void PlatformLayer::CreateOilDropNode(bool collect, const BigNumber& amount) {
  ::OilDrop* drop = nullptr;
  if (page_.dropsFree.empty() && page_.dropsLive.size() >= static_cast<size_t>(kMaxOilDrops)) {
    // As many drops in the air as the platform flies at most: the oldest one is sent again, so the
    // pool stays bounded even where the drops do not run (no frames).
    drop = page_.dropsLive.front();
    page_.dropsLive.erase(page_.dropsLive.begin());
    drop->stopAllActions();
    if (drop->getParent()) drop->removeFromParent(false);
  } else {
    drop = GetOilDropFromFreeList();
  }
  if (!drop) return;
  engine::Vec2 base = GetOilStackBase();
  float u = scenery::Unit();
  if (!collect) {
    drop->SetupAsFillType(this, 45, {base.x, base.y + ::OilDrop::kFallHeight * u}, amount);
  } else {
    // From the middle of the stack's fill to the oil counter of the main screen.
    engine::Vec2 from{base.x, base.y + GetOilStackFillHeight() / 2};
    MainLayer* main = GameManager::GetMainLayer();
    engine::Node* parent = main ? static_cast<engine::Node*>(main) : GetPageParent();
    engine::Vec2 start = parent->convertToNodeSpace(GetPageParent()->convertToWorldSpace(from));
    engine::Vec2 target = start;
    if (engine::Sprite* icon = main ? main->GetHeadOilIcon() : nullptr)
      target = parent->convertToNodeSpace(
          icon->convertToWorldSpace({icon->getContentSize().width / 2, icon->getContentSize().height / 2}));
    drop->SetupAsCollectType(this, parent, 45, start, amount, target);
  }
  page_.dropsLive.push_back(drop);
}

void PlatformLayer::OnOilDropNodeDone(::OilDrop* drop) {
  bool fill = drop->GetType() == ::OilDrop::kFill;
  ReturnToPool(drop, page_.dropsLive, page_.dropsFree);
  if (fill) OnFillDropLanded();
}

void PlatformLayer::CreateTapOil(engine::Vec2 position, const BigNumber& amount, bool isCash) {
  ::TapOil* tap = TakeFree(page_.tapsFree);
  if (!tap) return;
  // The main screen hands over its own coordinates; the label lives on the page.
  if (MainLayer* main = GameManager::GetMainLayer())
    position = GetPageParent()->convertToNodeSpace(main->convertToWorldSpace(position));
  tap->Setup(this, 28, position, amount, isCash);
  page_.tapsLive.push_back(tap);
}

void PlatformLayer::OnTapOilDone(::TapOil* tap) { ReturnToPool(tap, page_.tapsLive, page_.tapsFree); }

void PlatformLayer::CreateMovableInfoLabel(engine::Vec2 position, const std::string& text) {
  ::MovableInfoLabel* label = TakeFree(page_.infoFree);
  if (!label) return;
  label->Setup(this, GetPageParent(), 48, position, text);
  page_.infoLive.push_back(label);
}

void PlatformLayer::OnMovableInfoLabelDone(::MovableInfoLabel* label) {
  ReturnToPool(label, page_.infoLive, page_.infoFree);
}
