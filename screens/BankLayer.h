#pragma once
// The bank (menu 24): one exchange card that turns oil into 10 cash at a price that rises with every
// exchange. Its EXCHANGE button is enabled only while the oil covers the price; its back returns to
// the screen that sent the player here.
#include <string>

#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class BankLayer : public OverlayLayer, public BankScreenPart {
 public:
  enum Tag { kTagExchange = 136 };

  static BankLayer* create() { return engine::makeNode<BankLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "BankLayer"; }
  void OnShow() override;
  void OnHide() override { OverlayLayer::OnHide(); }
  void MenuCallback(engine::Node* sender) override;
  bool CanHide() override { return true; }
  // To the screen bankOnBackLayer names, or to the main screen.
  void OnBack() override;

  void SetBankOnBackLayer(int code) override { bankOnBackLayer = code; }
  int GetBankOnBackLayer() const { return bankOnBackLayer; }
  // The menu id the back opens for a BankOnBackLayer value; -1 when it only closes.
  static int GetBackMenuId(int code);

  void UpdateOilLabel();
  void UpdateExchangeLabels();
  MyMenuItem* GetExchangeMenuItem() const { return exchangeMenuItem; }
  engine::Label* GetOilLabel() const { return oilLabel; }
  engine::Label* GetExchangePriceLabel() const { return exchangePriceLabel; }

 private:
  int bankOnBackLayer = BankOnBackNone;
  engine::Label* oilLabel = nullptr;
  engine::Sprite* oilIcon = nullptr;
  // Rebuilt at every show on the one swipe page, dropped when the screen hides.
  engine::Sprite* exchangeCard = nullptr;
  engine::Sprite* exchangeOilIcon = nullptr;
  engine::Label* exchangePriceLabel = nullptr;
  engine::Label* exchangeCashLabel = nullptr;
  engine::Menu* exchangeMenu = nullptr;
  MyMenuItem* exchangeMenuItem = nullptr;
};
