#pragma once
// The managers of one platform (menu 14): nine swipe pages, hired strictly in order for cash. The
// next manager carries the buy button with its price, hired ones the "HIRED!" mark, later ones the
// lock row.
#include <string>

#include "game/GameParts.h"
#include "screens/HireCharacterLayer.h"

class ManagersLayer : public HireCharacterLayer, public ManagersScreenPart {
 public:
  static constexpr int kManagerCount = 9;

  static ManagersLayer* create() { return engine::makeNode<ManagersLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "ManagersLayer"; }
  void OnShow() override;
  void OnHide() override;
  BankOnBackLayer GetBankOnBackLayerToShow() const override { return BankOnBackManagers; }
  void SetManagersForPlatform(int kind, bool openOnNextHire) override;

  std::string GetCharacterName(int index, bool upperCase) override;
  std::string GetCharacterDesc(int index) override;
  int GetCharacterPriceInCash(int index) override { return GetManagerPriceInCash(index); }
  void UpdateCharacterInfo() override;
  bool CanShare() override { return false; }
  void OnBuy() override;
  void OnShare() override {}

  // 20 + 5 i cash for manager i of 0 to 8; 0 for any other index.
  static int GetManagerPriceInCash(int index) {
    return index >= 0 && index < kManagerCount ? 20 + 5 * index : 0;
  }
  static std::string GetManagerName(int kind, int index, bool upperCase);
  static std::string GetManagerDesc(int kind, int index);

  int GetPlatformKind() const { return platformKind; }
  bool OpensOnNextHire() const { return openOnNextHire; }
  engine::Sprite* GetManagerPicture(int index) const {
    return index >= 0 && index < kManagerCount ? managerPictures[index] : nullptr;
  }
  engine::Sprite* GetCardLockIcon() const { return cardLockIcon; }

 private:
  // Builds the missing pictures of the pages within two of the current one.
  void CacheManagersSprite();

  int platformKind = 0;
  bool openOnNextHire = false;
  engine::Sprite* cardLockIcon = nullptr;
  // Children of the swipe pages while the screen shows; forgotten at every show.
  engine::Sprite* managerPictures[kManagerCount] = {};
};
