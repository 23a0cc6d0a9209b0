/*
 * Runs the screen that trades oil for cash. MainLayer holds the amounts, sets the price and
 * performs the exchange, while this code displays them and passes on the button press. init()
 * builds the oil row, which stays, and OnShow() builds the exchange card anew each time. update()
 * keeps the oil amount and the button's state current while the screen is visible. ShowBank()
 * stores where the back button should lead, and OnBack() reads it.
 */
#include "screens/BankLayer.h"

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/BigNumberText.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

namespace {

// clang-format off
constexpr float kCardTop = 330;             // from the window's top (plus the inset) to the card
constexpr float kCardLineDY = 290;          // the price line above the card's centre
constexpr float kButtonDY = -260;           // the button below it
// Only a starting place: UpdateOilLabel() centres the icon and the amount as a pair.
constexpr float kOilIconX = 40;
constexpr float kGap = 10;
constexpr float kPressedDY = -9;
constexpr engine::Color3B kNotchColour{251, 34, 22};
// clang-format on

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// The width as drawn, content width times horizontal scale. A null node counts as 0, so it takes
// no room in a row.
float ScaledWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() : 0;
}

}  // namespace

bool BankLayer::init() {
  if (!OverlayLayer::init()) return false;
  // With no destination stored, leaving the bank just closes the overlay.
  bankOnBackLayer = BankOnBackNone;
  const engine::Size size = Window();
  EnableSwipePages(1, size.width, 0);
  titleLabel->setString("BANK");
  descriptionLabel->setString("Exchange your oil for cash here.");
  SetTitleDescriptionVisible(true);
  SetXPInfoVisible(false);
  SetHeadSprite("head_bgline_bank.png");
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZSwipePages);

  const float rowY = GetHUDBelowHeadPositionY();
  oilIcon = engine::Sprite::create("icon_oil.pvr");
  oilLabel = engine::Label::create(style::kFontSmall, "0", engine::Label::Alignment::Left);
  if (!oilIcon || !oilLabel) return false;
  oilIcon->setPosition({kOilIconX, rowY});
  oilIcon->setScale(0.8f);
  oilIcon->setAnchorPoint({0, 0.5f});
  oilIcon->setColor(style::kOilYellow);
  addChild(oilIcon, kZPageLabels);
  oilLabel->setPosition(oilIcon->getPosition());
  oilLabel->setScale(0.8f);
  // The label is anchored at its right edge and the icon at its left, so UpdateOilLabel() can
  // place the two outer ends of the pair directly.
  oilLabel->setAnchorPoint({1, 0.6f});
  addChild(oilLabel, kZPageLabels);
  return true;
}

void BankLayer::OnShow() {
  OverlayLayer::OnShow();
  const engine::Size size = Window();
  exchangeCard = engine::Sprite::create("ui_bank_exchange.png");
  exchangePriceLabel = engine::Label::create(style::kFontSmall, "", engine::Label::Alignment::Left);
  exchangeOilIcon = engine::Sprite::create("icon_oil.pvr");
  exchangeCashLabel = engine::Label::create(style::kFontSmall, "10 CASH", engine::Label::Alignment::Left);
  exchangeMenuItem =
      MakeItem("btn_red_normal.png", "btn_red_selected.png", "btn_disabled.png", kTagExchange, {});
  exchangeMenu = engine::Menu::create();
  // The card is built completely or not at all. Clearing every pointer lets the null checks in the
  // other methods treat it as absent.
  if (!exchangeCard || !exchangePriceLabel || !exchangeOilIcon || !exchangeCashLabel || !exchangeMenuItem ||
      !exchangeMenu) {
    exchangeCard = exchangeOilIcon = nullptr;
    exchangePriceLabel = exchangeCashLabel = nullptr;
    exchangeMenuItem = nullptr;
    exchangeMenu = nullptr;
    return;
  }
  // Measures down from the window's top to the card's centre. With a height of 1920, no inset and
  // a half height of 400, y is 1920 - 730 = 1190.
  exchangeCard->setPosition(
      {size.width / 2, size.height - (kCardTop + Inset() + GetSpriteHalfHeight(exchangeCard))});
  AddChildToSwipePagesLayer(exchangeCard, kZSwipePages, -1);
  const engine::Vec2 card = exchangeCard->getPosition();

  // The x of the three nodes on this line is provisional; UpdateExchangeLabels() spreads them out
  // once the price text is known.
  exchangePriceLabel->setPosition({card.x, card.y + kCardLineDY});
  exchangePriceLabel->setScale(0.9f);
  exchangePriceLabel->setAnchorPoint({0, 0.6f});
  exchangePriceLabel->setColor(style::kOilYellow);
  AddChildToSwipePagesLayer(exchangePriceLabel, kZPageLabels, -1);
  exchangeOilIcon->setPosition({card.x, card.y + kCardLineDY});
  exchangeOilIcon->setScale(0.9f);
  exchangeOilIcon->setAnchorPoint({0, 0.5f});
  exchangeOilIcon->setColor(style::kOilYellow);
  AddChildToSwipePagesLayer(exchangeOilIcon, kZPageLabels, -1);
  exchangeCashLabel->setPosition({card.x, card.y + kCardLineDY});
  exchangeCashLabel->setScale(0.9f);
  exchangeCashLabel->setAnchorPoint({1, 0.6f});
  AddChildToSwipePagesLayer(exchangeCashLabel, kZPageLabels, -1);

  exchangeMenuItem->setPosition({card.x, card.y + kButtonDY});
  exchangeMenuItem->SetLabelText("EXCHANGE", style::kFontSmall);
  exchangeMenuItem->SetLabelScale(0.9f);
  exchangeMenuItem->SetLabelSelectedDeltaPosition({0, kPressedDY});
  exchangeMenu->addChild(exchangeMenuItem);
  AddChildToSwipePagesLayer(exchangeMenu, kZPageLabels, -1);

  UpdateOilLabel();
  UpdateCash(false);
  UpdateExchangeLabels();
  MainLayer* main = GetMainLayer();
  // Set at once so the button does not wait for the first update(). Without a MainLayer it stays
  // disabled.
  exchangeMenuItem->setEnabled(main && main->CanExchangeOilForCash());
  SetSwipeCurrentPage(1, true);
  // Opening on a page is no swipe: the settling scroll plays no page sound.
  pageChanged_ = false;
}

void BankLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (!isVisible()) return;
  MainLayer* main = GetMainLayer();
  if (exchangeMenuItem && main) {
    const bool can = main->CanExchangeOilForCash();
    // Touches the button only when the answer changes, not on every frame.
    if (can != exchangeMenuItem->isEnabled()) exchangeMenuItem->setEnabled(can);
  }
  UpdateOilLabel();
}

void BankLayer::UpdateOilLabel() {
  MainLayer* main = GetMainLayer();
  if (!main || !oilLabel || !oilIcon) return;
  oilLabel->setString(FormatCashTextShortWithPostfix(main->Oil));
  // Example: an amount 90 wide, the gap of 10 and an icon 40 wide give w = 140. Around a centre of
  // 540 the icon starts at 470 and the amount ends at 610.
  const float w = ScaledWidth(oilLabel) + kGap + ScaledWidth(oilIcon);
  const float centre = Window().width / 2;
  oilIcon->setPositionX(centre - w / 2);
  oilLabel->setPositionX(centre + w / 2);
}

void BankLayer::UpdateExchangeLabels() {
  MainLayer* main = GetMainLayer();
  if (!main || !exchangePriceLabel || !exchangeCard) return;
  exchangePriceLabel->setString(main->GetExchangeOilForCashPriceStringFormatted() + " = ");
  const float x = exchangeCard->getPositionX();
  // Half the width of the whole row. An icon of 40, the gap of 10, a price of 100 and a cash text
  // of 80 make 230, so g is 115. The price then runs from x - 65 to x + 35, exactly where the cash
  // text begins. The spaces in " = " keep the two apart.
  const float g = (ScaledWidth(exchangeOilIcon) + kGap + ScaledWidth(exchangePriceLabel) +
                   ScaledWidth(exchangeCashLabel)) /
                  2;
  exchangeOilIcon->setPositionX(x - g);
  exchangePriceLabel->setPositionX(exchangeOilIcon->getPositionX() + ScaledWidth(exchangeOilIcon) + kGap);
  exchangeCashLabel->setPositionX(x + g);
}

void BankLayer::MenuCallback(engine::Node* sender) {
  // Keeps the layer alive until the overlay's handler below has returned, even if the press leads
  // to its release.
  engine::RefPtr<BankLayer> keep(this);
  MainLayer* main = GetMainLayer();
  // The button is enabled only while the oil covers the price; the exchange itself refuses otherwise.
  if (main && dynamic_cast<MyMenuItem*>(sender) && sender->getTag() == kTagExchange &&
      main->ExchangeOilForCash()) {
    // Reached only after a successful exchange. The price text is rebuilt too, so a price that
    // changed with the exchange shows at once.
    UpdateCash(true);
    UpdateOilLabel();
    UpdateExchangeLabels();
    if (exchangeMenuItem) exchangeMenuItem->setEnabled(main->CanExchangeOilForCash());
    PlaySound("cash_add");
  }
  // Runs for every sender, whether or not an exchange took place.
  OverlayLayer::MenuCallback(sender);
}

// Turns a stored back code into a menu id. The named codes map to their screens, a code in the
// continent range is already the id, both ends included, and anything else gives -1 for no menu.
int BankLayer::GetBackMenuId(int code) {
  switch (code) {
    case BankOnBackNavigator:
      return ToInt(MenuLayerId::Navigator);
    case BankOnBackManagers:
      return ToInt(MenuLayerId::Managers);
    case BankOnBackInvestors:
      return ToInt(MenuLayerId::Investors);
    case BankOnBackClassroom:
      return ToInt(MenuLayerId::Classroom);
    case BankOnBackCrisis:
      return ToInt(MenuLayerId::Crisis);
    default:
      return code >= BankOnBackFirstContinent && code <= BankOnBackLastContinent ? code : -1;
  }
}

void BankLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  // Does nothing unless this layer is the overlay on show, so a late call cannot close another
  // one.
  if (!menus || menus->GetVisibleOverlayMenu() != this) return;
  const int back = GetBackMenuId(bankOnBackLayer);
  // Zero counts as a valid menu id; only a negative result closes the overlay without opening
  // another menu.
  if (back >= 0)
    menus->ShowMenu(back);
  else
    menus->HideOverlayMenu(false);
}

// The function passed on captures backLayer by reference, so it may run only before ShowBank()
// returns.
void ShowBank(BankOnBackLayer backLayer) {
  screens::ShowPrimed<BankLayer>(MenuLayerId::Bank,
                                 [&](BankLayer& bank) { bank.SetBankOnBackLayer(backLayer); });
}
