#pragma once
// The base of the hire screens (managers, investors): one character per swipe page in a carousel,
// a coloured band with the character's name and description, and below it a buy button with the
// cash price, a "HIRED!" mark or a lock row. Subclasses supply the characters, their texts and
// prices, and what buying and sharing do.
#include <string>

#include "screens/FullscreenLayer.h"

class HireCharacterLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagBuy = 4 };
  // Every hire screen's page: its width, and where the pictures stand on it.
  static constexpr float kPageWidth = 548;

  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "HireCharacterLayer"; }
  void OnShow() override;
  void OnHide() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  void OnPageChanged(bool jumped) override;
  void OnSocialShareDone(int result) override;

  virtual std::string GetCharacterName(int index, bool upperCase) = 0;
  virtual std::string GetCharacterDesc(int index) = 0;
  virtual int GetCharacterPriceInCash(int index) = 0;
  // Centres the cash icon and the price as one group on the buy button.
  virtual void UpdateBuyMenuItem();
  virtual void UpdateCharacterInfo() = 0;
  virtual bool CanShare() = 0;
  virtual void OnBuy() = 0;
  virtual void OnShare() = 0;

  MyMenuItem* GetBuyItem() const { return buyItem; }
  engine::Sprite* GetCashIcon() const { return cashIcon; }
  engine::Sprite* GetHiredIcon() const { return hiredIcon; }
  engine::Label* GetHiredLabel() const { return hiredLabel; }
  engine::Sprite* GetLockRow() const { return lockRow; }
  engine::Label* GetNameLabel() const { return nameLabel; }
  engine::Label* GetDescLabel() const { return descLabel; }
  engine::Sprite* GetCharacterBand() const { return characterBand; }

  // Written by the screen that opens this one; back then opens that menu once (-1: back closes).
  int backMenuId = -1;

 protected:
  // Hides every state node of the card: hired marks, lock row, buy button and share item.
  void HideCardStates();
  // Scales the pictures of the pages around the current one as the pages move.
  void UpdateCarousel(engine::Sprite* const* pictures, int count);

  engine::Sprite* characterBand = nullptr;
  engine::Label* nameLabel = nullptr;
  engine::Label* descLabel = nullptr;
  engine::Sprite* hiredIcon = nullptr;
  engine::Label* hiredLabel = nullptr;
  engine::Sprite* lockIcon = nullptr;
  engine::Sprite* lockRow = nullptr;
  engine::Sprite* lockBox = nullptr;
  engine::Label* lockedLabel = nullptr;
  MyMenuItem* buyItem = nullptr;
  engine::Sprite* cashIcon = nullptr;
};
