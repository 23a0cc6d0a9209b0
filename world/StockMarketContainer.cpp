/*
 * Builds and refreshes one card of the stock market screen, for the player's own market or for a
 * friend's. Setup stores the market and screen, and Build then makes the widgets from top to
 * bottom, since later panels take their place from earlier buttons. From there the card switches
 * between an enter panel and the trading panels by visibility alone, and the Update methods copy
 * the market's figures into the widgets. Taps go to the screen through callbacks, while update()
 * polls for price changes and keeps icons beside their buttons. A friend's picture comes over
 * HTTP, is saved to a file and is loaded through the texture cache; that chain must be cancelled
 * before the card goes.
 */
#include "world/StockMarketContainer.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/MyMenuItem.h"
#include "game/BigNumberText.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/StockMarket.h"
#include "screens/ScreenSupport.h"
#include "world/StockMarketsLayer.h"

namespace {

// clang-format off
// The card: a 60-high head strip over a 612-high body, 8 in from the window's sides.
constexpr float kSideMargin = 8;
constexpr float kHeadHeight = 60;
constexpr float kBodyHeight = 612;
constexpr float kFriendTitleX = 160;        // a friend-side title, from the card's left edge
constexpr float kFriendLabelInset = 160;    // "FRIEND n/m", from the card's right edge
constexpr float kFrameSide = 140;           // the picture frame and the add frame
// The trade panel (right half), down from the body's top.
constexpr float kStocksTitleDY = 60;
constexpr float kStockCountDY = 120;
constexpr float kButtonsBelowCount = 100;
// Twice this is 676, the divider's width, so BUY, SELL and the line under them share the same
// outer edges.
constexpr float kButtonsHalfSpan = 338;     // BUY's left edge and SELL's right edge from the centre
constexpr engine::Size kDividerSize{676, 6};
constexpr float kDividerBelowButtons = 72;
// The stockholders panel (own card), down from the buttons row.
constexpr float kStockholdersBelowButtons = 116;
constexpr float kBonusBelowStockholders = 60;
constexpr float kGetStockholdersBelowBonus = 120;
// The dividends panel (friend-side), down from the buttons row.
constexpr float kDividendsBelowButtons = 136;
constexpr float kAmountBelowDividends = 60;
constexpr float kCollectBelowAmount = 100;
// The graph (left half).
constexpr engine::Size kGraphFrameSize{674, 380};
constexpr engine::Size kGraphPanelSize{662, 368};
constexpr float kGraphFrameDY = 28;         // below the body's top
// The panel is smaller than its frame by twice this inset, 674 - 12 = 662 and 380 - 12 = 368,
// which leaves an even border of 6. Change the three values together.
constexpr float kGraphPanelInset = 6;
constexpr float kGridLeft = 16;             // from the panel's left edge
constexpr float kGridTop = 54;              // below the panel's top
constexpr float kGridStep = 30;
constexpr engine::Size kGridRowSize{634, 4};
constexpr engine::Size kGridColumnSize{4, 300};
constexpr float kPriceLabelDY = 22;         // below the panel's top
// A grid step of 30 therefore stands for 5 units of price, and the 300-high columns for 50.
constexpr float kPointsPerPrice = 6;        // price 50 lies on the top grid line
constexpr float kSegmentThickness = 6;
// The purchase volume (left half, under the graph).
constexpr engine::Size kTileSize{162, 112};
constexpr float kTileGap = 8;
constexpr float kTilesAboveBodyBottom = 10;
constexpr float kVolumeTitleAboveTiles = 30;
// The enter panel, down from the body's top.
constexpr float kLockTextDY = 170;
constexpr float kRowNumberX = 160;          // from the card's left edge
constexpr float kHelpTextX = 220;
constexpr float kRowDY[] = {40, 160, 280};
constexpr float kHelpTextMargins = 440;     // the help texts wrap at W less this
constexpr float kEnterLockedDY = 430;
constexpr float kEnterOpenDY = 500;
// Equal to kEnterOpenDY, so that on a friend-side card the open enter button and the invite button
// stand in one row.
constexpr float kInviteDY = 500;
// Buttons with two labels keep their texts left of the social-network icon.
constexpr engine::Vec2 kLabelUp{-74, 30};
constexpr engine::Vec2 kLabelDown{-74, -30};
constexpr engine::Vec2 kPressedDelta{0, -9};
constexpr engine::Vec2 kIconOffset{246, 4};
// 9 lower than kIconOffset, the same drop as kPressedDelta, so the icon sinks together with the
// button's labels.
constexpr engine::Vec2 kIconPressedOffset{246, -5};
constexpr float kAddPressedScale = 0.8f;
constexpr float kAddScale = 0.95f;
constexpr float kPictureFill = 0.93f;
// Z orders on the parent.
constexpr int kZBody = 62;
constexpr int kZText = 63;
constexpr int kZFrame = 64;
constexpr int kZMenu = 65;
constexpr int kZQuestion = 65;
constexpr int kZPoints = 65;
constexpr int kZIcon = 66;
// Above the "?" at 65, so a loaded picture covers it and the question mark need not be hidden.
constexpr int kZPicture = 66;
// Colours.
constexpr engine::Color3B kHeadColour{48, 98, 88};
constexpr engine::Color3B kBodyColour{24, 49, 44};
constexpr engine::Color3B kFigureColour{160, 255, 0};
constexpr engine::Color3B kDividerColour{20, 29, 37};
constexpr engine::Color3B kGraphFrameColour{74, 101, 130};
constexpr engine::Color3B kGraphPanelColour{38, 53, 69};
constexpr engine::Color3B kGridColour{43, 60, 78};
constexpr engine::Color3B kTileFirstColour{247, 87, 1};
constexpr engine::Color3B kTileColour{55, 76, 98};
constexpr engine::Color3B kTileChosenColour{158, 105, 175};
constexpr engine::Color3B kCashBonusColour = style::kLightGreen;
constexpr engine::Color3B kYellow = style::kYellow;
// clang-format on

// clang-format off
constexpr const char* kVolumeTexts[] = {"10%", "25%", "50%", "100%"};
// The enter panel's three help rows: the own card's, then a friend-side card's.
constexpr const char* kMyHelpTexts[] = {
    "Enter the stock market to trade with stocks and earn extra oil.",
    "You will get some free stocks to start with. Watch the stock price! Buy when it's low and sell when it's high.",
    "Get stockholders (your facebook friends) to get bonus profit when you sell your stocks.",
};
constexpr const char* kFriendsHelpTexts[] = {
    "Enter a friend's stock market to trade with his/hers stocks and earn extra oil.",
    "You will also get dividends! Dividends are a great way to earn automatic income as long as you have stocks!",
    "By entering a friend's stock market you will be rewarded with 10 cash!",
};
// clang-format on

float WindowWidth() { return engine::Window::shared().visibleSize().width; }

// The middles of the body's left half (graph, purchase volume) and right half (trade panels).
float LeftCentre() { return WindowWidth() / 2 - (WindowWidth() - 2 * kSideMargin) / 4; }
// With a window 1400 wide the body is 1384, a quarter of it is 346, and the two centres are 700 -
// 346 = 354 and 700 + 346 = 1046.
float RightCentre() { return WindowWidth() / 2 + (WindowWidth() - 2 * kSideMargin) / 4; }

// Null is accepted because many widgets exist on one kind of card only and a creation can fail;
// the panel methods can then list their widgets without checks.
void SetVisible(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

void Tint(engine::Node* node, engine::Color3B colour) {
  if (node) node->setColor(colour);
}

// The content size is taken before scaling, so the scale is multiplied in: a label 200 wide at
// scale 0.6 gives 60.
float HalfWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() / 2 : 0;
}

// A whole number as the card shows it: shortened from the thousands of millions on, with the
// postfix word after a blank.
std::string WithPostfix(std::string text, int index) {
  if (index >= 3) {
    text += ' ';
    text += GetPostfixAsText(index);
  }
  return text;
}

}  // namespace

// The picture callbacks hold a bare pointer to this card, so they have to be cancelled before it
// is gone.
StockMarketContainer::~StockMarketContainer() { DropPendingPicture(); }

bool StockMarketContainer::init() {
  if (!engine::Node::init()) return false;
  setAnchorPoint({0, 1});
  return true;
}

// Passes null straight through, so a create call can be nested in it and the result stored as it
// is. The node becomes a child of the card itself, and z ranks it among the card's other children.
template <class N>
N* StockMarketContainer::Place(N* node, engine::Vec2 position, int z) {
  if (!node) return node;
  node->setPosition(position);
  addChild(node, z);
  return node;
}

// The anchor is a fraction of the label's own size. A vertical anchor of 0.6 puts the point 60% up
// the label on the position, so the text sits a tenth of its height lower than if centred.
engine::Label* StockMarketContainer::MakeLabel(const std::string& text, float scale, engine::Vec2 anchor,
                                               engine::Vec2 position, int z) {
  engine::Label* label = engine::Label::create(style::kFontSmall, text);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  return Place(label, position, z);
}

// The size comes from the texture rectangle and not from scaling, so the sprite keeps scale 1.
// UpdateGraph resizes the curve's segments in the same way.
engine::Sprite* StockMarketContainer::MakeRectangle(engine::Size size, engine::Color3B colour,
                                                    engine::Vec2 anchor, engine::Vec2 position, int z) {
  engine::Sprite* sprite = engine::Sprite::create("empty_texture.png");
  if (!sprite) return nullptr;
  sprite->setTextureRect({0, 0, size.width, size.height});
  sprite->setColor(colour);
  sprite->setAnchorPoint(anchor);
  return Place(sprite, position, z);
}

// The button is not added to the card here: it only joins buttons_, and Build moves that list into
// the menu at its end. A button made after that point would be in no menu.
MyMenuItem* StockMarketContainer::MakeButton(const char* normal, const char* selected, const char* disabled,
                                             int tag, engine::Vec2 position) {
  // The callback keeps its own copy of the screen pointer, so screen_ must be set before the
  // buttons are made, and changing it later does not redirect them. Without a screen a tap does
  // nothing.
  StockMarketsLayer* screen = screen_;
  MyMenuItem* item = MyMenuItem::createWithFiles(normal, selected, disabled, [screen](engine::Node* sender) {
    if (screen) screen->MenuCallback(sender);
  });
  if (!item) return nullptr;
  item->setTag(tag);
  item->setPosition(position);
  item->pressCallback = [this](MyMenuItem* sender) { MenuOnSelectedCallback(sender); };
  buttons_.push_back(item);
  return item;
}

// --- building ---

void StockMarketContainer::Setup(engine::Node* parent, StockMarketsLayer* screen, StockMarket* market,
                                 bool build) {
  // The market has to be known before Build runs, because its type decides the tags, texts and
  // panels that are created. Without build the card only remembers its data, and Build can be
  // called later.
  parent_ = parent;
  screen_ = screen;
  market_ = market;
  if (build) Build();
}

void StockMarketContainer::Build() {
  // A second call does nothing until Cleanup resets the flag; without a parent the card stays
  // unbuilt and may be tried again.
  if (built_ || !parent_) return;
  built_ = true;
  // The body's panels are measured downwards from here, and y grows upwards, so distances are
  // subtracted: a card top at 700 puts the body's top at 640.
  bodyTop_ = Top() - kHeadHeight;
  CreateBase();
  // Must run before CreateDividends and CreateStockholders, which hang their rows below the BUY
  // button and create nothing when it does not exist.
  CreateStockTrade();
  CreateGraph();
  CreatePurchaseVolume();
  CreateEnterStockMarket();
  if (IsFriendSide())
    CreateDividends();
  else
    CreateStockholders();
  if (!socialIcon_) {
    // The icon marks the button that deals with friends: the enter button on a friend-side card,
    // Get Stockholders on the own one. Both exist by now, so their positions can be read.
    const MyMenuItem* beside = IsFriendSide() ? enterButton_ : stockholdersButton_;
    socialIcon_ = engine::Sprite::create("icon_btn_facebook.png");
    if (socialIcon_ && beside) Place(socialIcon_, beside->getPosition() + kIconOffset, kZIcon);
  }
  if (!menu_) {
    menu_ = engine::Menu::create();
    if (menu_) {
      // Runs after all the Create methods, since it takes over the buttons they collected.
      for (MyMenuItem* button : buttons_) menu_->addChild(button);
      // With the menu at the origin, a button's position is also a position on the card, which is
      // what lets the social icons be placed from it.
      menu_->setPosition({0, 0});
      addChild(menu_, kZMenu);
    }
  }
  if (market_ && market_->IsActive()) {
    // Built when its page first comes near: the panels show the market as it is now.
    OnEnterStockMarket();
  } else {
    // A market not yet entered, or a page without any market, starts with the enter panel.
    HideTradingPanels();
  }
  UpdateFriendsInfo();
  // Only a friend's market has a friend id to ask a picture for.
  if (market_ && market_->GetType() == StockMarket::kFriendsMarket)
    FetchProfilePicture(market_->friendId, kPictureSize, false);
  // Frame updates begin last, when the widgets they move and refresh have been made.
  scheduleUpdate();
}

void StockMarketContainer::CreateBase() {
  const float w = WindowWidth();
  const float x = Left();
  const float y = Top();
  // The vertical middle of the 60-high head strip, 30 below the card's top; the head's texts are
  // lined up on it.
  const float middle = y - kHeadHeight / 2;
  headStrip_ =
      MakeRectangle({w - 2 * kSideMargin, kHeadHeight}, kHeadColour, {0, 1}, {x + kSideMargin, y}, kZBody);
  if (IsMyStockMarket()) {
    titleLabel_ = MakeLabel("THE GUSHMORE STOCK EXCHANGE", 0.7f, {0.5f, 0.6f}, {x + w / 2, middle}, kZText);
  } else {
    titleLabel_ = MakeLabel("STOCK EXCHANGE", 0.7f, {0, 0.6f}, {x + kFriendTitleX, middle}, kZText);
    // The frame is 140 high against the head's 60, so it hangs 80 into the body. Its z order above
    // the body and the texts keeps that part in view.
    pictureFrame_ =
        MakeRectangle({kFrameSide, kFrameSide}, kHeadColour, {0, 1}, {x + kSideMargin, y}, kZFrame);
    const engine::Vec2 frameCentre{x + kSideMargin + kFrameSide / 2, y - kFrameSide / 2};
    pictureQuestionLabel_ = MakeLabel("?", 0.8f, {0.5f, 0.5f}, frameCentre, kZQuestion);
    friendLabel_ = MakeLabel("FRIEND 0/0", 0.7f, {1, 0.6f}, {x + w - kFriendLabelInset, middle}, kZText);
    addFrame_ =
        MakeRectangle({kFrameSide, kFrameSide}, kHeadColour, {1, 1}, {x + w - kSideMargin, y}, kZFrame);
    // Normal and pressed use the same image; update() shows the press by shrinking the button.
    addButton_ = MakeButton("icon_add.png", "icon_add.png", "", kTagAddFriendsStockMarket,
                            {x + w - kSideMargin - kFrameSide / 2, y - kFrameSide / 2});
  }
  body_ = MakeRectangle({w - 2 * kSideMargin, kBodyHeight}, kBodyColour, {0, 1}, {x + kSideMargin, bodyTop_},
                        kZBody);
}

void StockMarketContainer::CreateStockTrade() {
  const float xR = RightCentre();
  const float countY = bodyTop_ - kStockCountDY;
  stocksTitleLabel_ = MakeLabel("STOCKS", 0.6f, {0.5f, 0.55f}, {xR, bodyTop_ - kStocksTitleDY}, kZText);
  stockCountLabel_ = MakeLabel("0", 0.6f, {0.5f, 0.55f}, {xR, countY}, kZText);
  Tint(stocksTitleLabel_, kFigureColour);
  Tint(stockCountLabel_, kFigureColour);
  // This comes to 220 below the body's top (120 + 100). The lower right-hand panels start from
  // this row, so moving it moves them too.
  const float buttonsY = countY - kButtonsBelowCount;
  const bool mine = IsMyStockMarket();
  // Both buttons start at the centre, because their final places depend on their widths, which are
  // known only once they exist.
  buyButton_ = MakeButton("btn_tiny_bordo_normal.png", "btn_tiny_bordo_selected.png", "btn_tiny_disabled.png",
                          mine ? kTagBuyMyStocks : kTagBuyFriendsStocks, {xR, buttonsY});
  sellButton_ =
      MakeButton("btn_tiny_violet_normal.png", "btn_tiny_violet_selected.png", "btn_tiny_disabled.png",
                 mine ? kTagSellMyStocks : kTagSellFriendsStocks, {xR, buttonsY});
  for (MyMenuItem* button : {buyButton_, sellButton_}) {
    if (!button) continue;
    // Buttons are placed by their middles, so half a width turns an edge into a centre: for one
    // 300 wide, BUY goes to xR - 338 + 150 = xR - 188 and SELL to xR + 188.
    const float half = button->getContentSize().width / 2;
    const bool buy = button == buyButton_;
    button->setPosition({buy ? xR - kButtonsHalfSpan + half : xR + kButtonsHalfSpan - half, buttonsY});
    button->SetLabelText(buy ? "BUY" : "SELL", style::kFontSmall);
    button->SetLabelScale(0.8f);
    button->SetLabelAnchorPoint({0.5f, 0.6f});
    button->SetLabelSelectedDeltaPosition(kPressedDelta);
  }
  divider_ = MakeRectangle(kDividerSize, kDividerColour, {0.5f, 0.5f}, {xR, buttonsY - kDividerBelowButtons},
                           kZBody);
}

void StockMarketContainer::CreateGraph() {
  const float xL = LeftCentre();
  const float frameLeft = xL - kGraphFrameSize.width / 2;
  const float frameTop = bodyTop_ - kGraphFrameDY;
  graphFrame_ = MakeRectangle(kGraphFrameSize, kGraphFrameColour, {0, 1}, {frameLeft, frameTop}, kZBody);
  const float panelX = frameLeft + kGraphPanelInset;
  const float panelTop = frameTop - kGraphPanelInset;
  // Shares its z order with the price labels, so it is made before them and they draw over it.
  graphPanel_ = MakeRectangle(kGraphPanelSize, kGraphPanelColour, {0, 1}, {panelX, panelTop}, kZText);
  for (int i = 0; i < kGridLines; ++i)
    gridRows_[i] =
        MakeRectangle(kGridRowSize, kGridColour, {0, 0.5f},
                      {panelX + kGridLeft, panelTop - kGridTop - kGridStep * static_cast<float>(i)}, kZFrame);
  // The height of the lowest grid row, which stands for price 0. UpdateGraph adds 6 per unit of
  // price to it, so a price of 25 lies 150 higher.
  graphBaseY_ = panelTop - kGridTop - kGridStep * (kGridLines - 1);
  for (int i = 0; i < kGraphPoints; ++i)
    gridColumns_[i] =
        MakeRectangle(kGridColumnSize, kGridColour, {0, 1},
                      {panelX + kGridLeft + kGridStep * static_cast<float>(i), panelTop - kGridTop}, kZFrame);
  char text[32];
  std::snprintf(text, sizeof text, "PRICE: %i", 0);
  // The price is anchored at its left edge and the change at its right one; UpdateGraph relies on
  // this when it centres the two as a pair.
  priceLabel_ = MakeLabel(text, 0.6f, {0, 0.6f}, {xL, panelTop - kPriceLabelDY}, kZText);
  priceChangeLabel_ = MakeLabel(" (+0)", 0.6f, {1, 0.6f}, {xL, panelTop - kPriceLabelDY}, kZText);
  Tint(priceChangeLabel_, style::kGreen);
  for (int i = 0; i < kGraphPoints; ++i) {
    // Half a column's width is added so that the point sits on the middle of its 4-wide column and
    // not on its left edge. UpdateGraph changes heights only, so this x is final.
    const float x = panelX + kGridLeft + kGridStep * static_cast<float>(i) + kGridColumnSize.width / 2;
    engine::Sprite* point = engine::Sprite::create("empty_circle.png");
    if (point) {
      point->setColor(kGraphFrameColour);
      // Hidden until UpdateGraph knows how many prices there are.
      point->setVisible(false);
    }
    points_[i] = Place(point, {x, graphBaseY_}, kZPoints);
    // One segment fewer than points: segment i runs from point i to point i + 1. Its anchor is the
    // middle of its left end, so that it stretches and turns about the point it starts from; the 4
    // by 4 size is only a start.
    if (i + 1 < kGraphPoints) {
      segments_[i] = MakeRectangle({4, 4}, kGraphFrameColour, {0, 0.5f}, {x, graphBaseY_}, kZPoints);
      SetVisible(segments_[i], false);
    }
  }
}

void StockMarketContainer::CreatePurchaseVolume() {
  const float xL = LeftCentre();
  // The tiles' lower edge, 602 below the body's top (612 - 10).
  const float bottom = bodyTop_ - kBodyHeight + kTilesAboveBodyBottom;
  const int firstTag = IsMyStockMarket() ? kTagMyPurchaseVolume : kTagFriendsPurchaseVolume;
  // kVolumeTexts is read by the same index, so it needs a text for every tile.
  for (int i = 0; i < kVolumeTiles; ++i) {
    // Each tile starts 170 right of the one before (162 + 8), the first one at the left edge xL -
    // 338.
    const float left = xL - kButtonsHalfSpan + (kTileSize.width + kTileGap) * static_cast<float>(i);
    // The first tile's own colour lasts only until UpdatePurchaseVolume, which gives every tile
    // either the chosen or the plain colour.
    volumeTiles_[i] =
        MakeRectangle(kTileSize, i == 0 ? kTileFirstColour : kTileColour, {0, 0}, {left, bottom}, kZBody);
    // The tags run on from the first, so tag minus first tag is the volume's index. The tiles are
    // plain sprites outside the menu and have no callback of their own.
    if (volumeTiles_[i]) volumeTiles_[i]->setTag(firstTag + i);
    volumeLabels_[i] = MakeLabel(kVolumeTexts[i], 0.6f, {0.5f, 0.6f},
                                 {left + kTileSize.width / 2, bottom + kTileSize.height / 2}, kZText);
  }
  volumeTitleLabel_ = MakeLabel("PURCHASE VOLUME", 0.6f, {0.5f, 0.55f},
                                {xL, bottom + kTileSize.height + kVolumeTitleAboveTiles}, kZText);
}

void StockMarketContainer::CreateEnterStockMarket() {
  const float w = WindowWidth();
  const float x = Left();
  const float xL = x + w / 2 - (w - 2 * kSideMargin) / 4;
  const float xR = x + w / 2 + (w - 2 * kSideMargin) / 4;
  const bool friendSide = IsFriendSide();
  lockLabel_ = MakeLabel("Unlock 10 platforms first to enter stock market!", 0.6f, {0.5f, 0.5f},
                         {x + w / 2, bodyTop_ - kLockTextDY}, kZBody);
  const char* const* help = friendSide ? kFriendsHelpTexts : kMyHelpTexts;
  for (int row = 0; row < 3; ++row) {
    char number[8];
    std::snprintf(number, sizeof number, "%i.", row + 1);
    rowNumbers_[row] = MakeLabel(number, 0.55f, {0, 1}, {x + kRowNumberX, bodyTop_ - kRowDY[row]}, kZBody);
    helpLabels_[row] = MakeLabel(help[row], 0.55f, {0, 1}, {x + kHelpTextX, bodyTop_ - kRowDY[row]}, kZBody);
    // The limit applies before the label is scaled, so it is divided by the label's scale. In a
    // window 1400 wide, 960 / 0.55 is about 1745, which shows as 960: the text runs from 220 to
    // 1180, with equal margins on both sides.
    if (helpLabels_[row]) helpLabels_[row]->setMaxLineWidth((w - kHelpTextMargins) / 0.55f);
  }
  // On the own card the button stands in the middle; on a friend-side card it moves to the left
  // half to leave room for the invitation. The height is the locked one, and
  // SetVisibleEnterStockMarket corrects it.
  enterButton_ = MakeButton("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png",
                            friendSide ? kTagEnterFriendsStockMarket : kTagEnterMyStockMarket,
                            {friendSide ? xL : x + w / 2, bodyTop_ - kEnterLockedDY});
  if (enterButton_) {
    enterButton_->SetLabelText("Enter Stock Market", style::kFontSmall);
    enterButton_->SetLabelScale(0.75f);
    enterButton_->SetLabelSelectedDeltaPosition(kPressedDelta);
    if (friendSide) {
      enterButton_->SetLabelDeltaPosition(kLabelUp);
      enterButton_->SetLabel2Text("and get 10 cash!", style::kFontSmall);
      enterButton_->SetLabel2Scale(0.7f);
      enterButton_->SetLabel2Color(kCashBonusColour);
      enterButton_->SetLabel2DeltaPosition(kLabelDown);
      enterButton_->SetLabel2SelectedDeltaPosition(kPressedDelta);
    }
  }
  // The own card gets no invite button or icon; both stay null, which the later helpers accept.
  if (!friendSide) return;
  inviteButton_ = MakeButton("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png",
                             kTagInviteFriends, {xR, bodyTop_ - kInviteDY});
  if (inviteButton_) {
    inviteButton_->SetLabelText("No friends playing?", style::kFontSmall);
    inviteButton_->SetLabelScale(0.7f);
    inviteButton_->SetLabelDeltaPosition(kLabelUp);
    inviteButton_->SetLabelSelectedDeltaPosition(kPressedDelta);
    inviteButton_->SetLabel2Text("Invite them!", style::kFontSmall);
    inviteButton_->SetLabel2Scale(0.7f);
    inviteButton_->SetLabel2DeltaPosition(kLabelDown);
    inviteButton_->SetLabel2SelectedDeltaPosition(kPressedDelta);
    inviteSocialIcon_ = Place(engine::Sprite::create("icon_btn_facebook.png"),
                              inviteButton_->getPosition() + kIconOffset, kZIcon);
  }
}

void StockMarketContainer::CreateStockholders() {
  // The rows are measured from the BUY button, so there is nothing to place them by without it.
  if (!buyButton_) return;
  const float xR = RightCentre();
  const float left = xR - kButtonsHalfSpan;
  // Below the body's top this gives 336 for the stockholders, 396 for the bonus and 516 for the
  // button.
  const float y = buyButton_->getPositionY() - kStockholdersBelowButtons;
  stockholdersLabel_ = MakeLabel("STOCKHOLDERS: 0", 0.6f, {0, 0.55f}, {left, y}, kZText);
  resellBonusLabel_ =
      MakeLabel("STOCK RESELL BONUS: 0%", 0.6f, {0, 0.55f}, {left, y - kBonusBelowStockholders}, kZText);
  stockholdersButton_ =
      MakeButton("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png", kTagGetStockholders,
                 {xR, y - kBonusBelowStockholders - kGetStockholdersBelowBonus});
  if (!stockholdersButton_) return;
  stockholdersButton_->SetLabelText("Get Stockholders", style::kFontSmall);
  stockholdersButton_->SetLabelScale(0.8f);
  stockholdersButton_->SetLabelDeltaPosition(kLabelUp);
  stockholdersButton_->SetLabelSelectedDeltaPosition(kPressedDelta);
  stockholdersButton_->SetLabel2Text("stock resell bonus!", style::kFontSmall);
  stockholdersButton_->SetLabel2Scale(0.7f);
  stockholdersButton_->SetLabel2Color(kYellow);
  stockholdersButton_->SetLabel2DeltaPosition(kLabelDown);
  stockholdersButton_->SetLabel2SelectedDeltaPosition(kPressedDelta);
}

void StockMarketContainer::CreateDividends() {
  if (!buyButton_) return;
  const float xR = RightCentre();
  // Below the body's top this gives 356 for the title, 416 for the amount and 516 for Collect, the
  // same height as Get Stockholders on the own card.
  const float y = buyButton_->getPositionY() - kDividendsBelowButtons;
  dividendsTitleLabel_ = MakeLabel("DIVIDENDS", 0.6f, {0.5f, 0.55f}, {xR, y}, kZText);
  dividendsLabel_ = MakeLabel("0", 0.6f, {0.5f, 0.55f}, {xR, y - kAmountBelowDividends}, kZText);
  Tint(dividendsTitleLabel_, kFigureColour);
  Tint(dividendsLabel_, kFigureColour);
  collectButton_ =
      MakeButton("btn_tiny_violet_normal.png", "btn_tiny_violet_selected.png", "btn_tiny_disabled.png",
                 kTagCollectDividends, {xR, y - kAmountBelowDividends - kCollectBelowAmount});
  if (!collectButton_) return;
  collectButton_->SetLabelText("Collect", style::kFontSmall);
  collectButton_->SetLabelScale(0.8f);
  collectButton_->SetLabelAnchorPoint({0.5f, 0.6f});
  collectButton_->SetLabelSelectedDeltaPosition(kPressedDelta);
}

// --- panels by state ---

void StockMarketContainer::ShowTradingPanels() {
  SetVisibleStockTrade(true);
  // This shows the frame and grid but hides the curve, so a caller must run UpdateGraph afterwards
  // to get it back.
  SetVisibleGraph(true);
  SetVisiblePurchaseVolume(true);
  if (IsFriendSide())
    SetVisibleDividends(true);
  else
    SetVisibleStockholders(true);
  SetVisibleEnterStockMarket(false);
}

void StockMarketContainer::HideTradingPanels() {
  SetVisibleStockTrade(false);
  SetVisibleGraph(false);
  SetVisiblePurchaseVolume(false);
  if (IsFriendSide())
    SetVisibleDividends(false);
  else
    SetVisibleStockholders(false);
  SetVisibleEnterStockMarket(true);
}

void StockMarketContainer::OnStateLoaded() {
  if (!market_) return;
  // State 0 means the market has not been entered: the card goes back to its enter panel and the
  // figures are left alone.
  if (market_->state == 0) {
    HideTradingPanels();
    return;
  }
  ShowTradingPanels();
  if (IsMyStockMarket()) UpdateStockholders();
  UpdateGraph();
  UpdatePurchaseVolume();
  UpdateStockTrade();
}

void StockMarketContainer::OnEnterStockMarket() {
  if (!market_) return;
  // Comes before the updates, because showing the graph panel hides the points and segments that
  // UpdateGraph then turns on.
  ShowTradingPanels();
  UpdateGraph();
  UpdatePurchaseVolume();
  UpdateStockTrade();
  if (IsFriendSide())
    UpdateDividends();
  else
    UpdateStockholders();
}

void StockMarketContainer::SetVisibleStockTrade(bool visible) {
  // The widgets have different types, so the list names their common base; null entries are
  // skipped by SetVisible.
  for (engine::Node* node : std::initializer_list<engine::Node*>{stocksTitleLabel_, stockCountLabel_,
                                                                 buyButton_, sellButton_, divider_})
    SetVisible(node, visible);
}

void StockMarketContainer::SetVisibleGraph(bool visible) {
  for (engine::Node* node :
       std::initializer_list<engine::Node*>{graphFrame_, graphPanel_, priceLabel_, priceChangeLabel_})
    SetVisible(node, visible);
  for (engine::Sprite* line : gridRows_) SetVisible(line, visible);
  for (engine::Sprite* line : gridColumns_) SetVisible(line, visible);
  // The curve shows again at the next drawing.
  for (engine::Sprite* point : points_) SetVisible(point, false);
  for (engine::Sprite* segment : segments_) SetVisible(segment, false);
}

void StockMarketContainer::SetVisiblePurchaseVolume(bool visible) {
  SetVisible(volumeTitleLabel_, visible);
  for (engine::Sprite* tile : volumeTiles_) SetVisible(tile, visible);
  for (engine::Label* label : volumeLabels_) SetVisible(label, visible);
}

void StockMarketContainer::SetVisibleStockholders(bool visible) {
  // On the own card the social icon belongs to this panel, beside Get Stockholders. On a
  // friend-side card it goes with the enter panel instead.
  for (engine::Node* node : std::initializer_list<engine::Node*>{stockholdersLabel_, resellBonusLabel_,
                                                                 stockholdersButton_, socialIcon_})
    SetVisible(node, visible);
}

void StockMarketContainer::SetVisibleDividends(bool visible) {
  for (engine::Node* node :
       std::initializer_list<engine::Node*>{dividendsTitleLabel_, dividendsLabel_, collectButton_})
    SetVisible(node, visible);
}

void StockMarketContainer::SetVisibleEnterStockMarket(bool visible) {
  // Everything is first set to the wanted visibility; the part below then hides what does not fit
  // a locked or an open market, so it has to come second.
  SetVisible(lockLabel_, visible);
  for (engine::Label* label : rowNumbers_) SetVisible(label, visible);
  for (engine::Label* label : helpLabels_) SetVisible(label, visible);
  SetVisible(enterButton_, visible);
  if (IsFriendSide()) {
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{socialIcon_, inviteButton_, inviteSocialIcon_})
      SetVisible(node, visible);
  }
  // The button's state and height matter only while the panel is shown, and are worked out anew at
  // each showing.
  if (!visible || !enterButton_) return;
  const bool open = CanEnterStockMarket();
  enterButton_->setEnabled(open);
  enterButton_->SetLabelColor(open ? style::kWhite : style::kGreyBlue);
  // An open market shows the three help rows with the button below them, 500 under the body's top.
  // A locked one shows only the lock text and a greyed button moved up to 430.
  if (open) {
    enterButton_->setPositionY(bodyTop_ - kEnterOpenDY);
    SetVisible(lockLabel_, false);
  } else {
    enterButton_->setPositionY(bodyTop_ - kEnterLockedDY);
    for (engine::Label* label : rowNumbers_) SetVisible(label, false);
    for (engine::Label* label : helpLabels_) SetVisible(label, false);
  }
}

// --- refreshing from the market ---

void StockMarketContainer::UpdateGraph() {
  // Without both labels nothing is refreshed, the curve included.
  if (!market_ || !priceLabel_ || !priceChangeLabel_) return;
  char text[48];
  std::snprintf(text, sizeof text, "PRICE: %i", market_->StockPrice);
  priceLabel_->setString(text);
  // With no stocks held there is no purchase to compare the price with, so no change is shown.
  if (market_->Stocks.IsZero()) {
    priceChangeLabel_->setString("");
  } else {
    // Bought at 27 and now at 32, the text is " (+5)" in green; at 20 it is " (-7)" in red, where
    // the number brings its own minus sign. An unchanged price gives " (+0)" in white.
    const int change = market_->StockPrice - market_->StocksPurchasedPrice;
    std::snprintf(text, sizeof text, change < 0 ? " (%i)" : " (+%i)", change);
    priceChangeLabel_->setString(text);
    priceChangeLabel_->setColor(change < 0 ? style::kRed : change > 0 ? style::kGreen : style::kWhite);
  }
  // The two labels side by side, centred as a pair on the left half.
  const float xL = LeftCentre();
  // Half the joint width of the pair. With a price 240 wide and a change 80 wide it is 160: the
  // price runs from xL - 160 to xL + 80, and the change from there to xL + 160, so they meet
  // without a gap.
  const float half = HalfWidth(priceLabel_) + HalfWidth(priceChangeLabel_);
  priceLabel_->setPositionX(xL - half);
  priceChangeLabel_->setPositionX(xL + half);

  // Prices are read only below this count, and at most kGraphPoints of them are drawn; points
  // beyond the count are hidden.
  const int count = market_->GetStockPricesCount();
  for (int i = 0; i < kGraphPoints; ++i) {
    if (!points_[i]) continue;
    points_[i]->setVisible(i < count);
    if (i < count)
      points_[i]->setPositionY(graphBaseY_ +
                               static_cast<float>(market_->GetStockPrices(i)) * kPointsPerPrice);
  }
  // All are hidden first, so that none is left over from a longer curve.
  for (engine::Sprite* segment : segments_) SetVisible(segment, false);
  for (int i = 1; i < kGraphPoints; ++i) {
    engine::Sprite* from = points_[i - 1];
    engine::Sprite* to = points_[i];
    engine::Sprite* segment = segments_[i - 1];
    // Checking the end point is enough: the points shown are the first ones in the row, so a
    // visible point has a visible one before it.
    if (!from || !to || !segment || !to->isVisible()) continue;
    const float dx = to->getPositionX() - from->getPositionX();
    const float dy = to->getPositionY() - from->getPositionY();
    segment->setVisible(true);
    segment->setPositionY(from->getPositionY());
    // The length is the straight distance between the two points. From price 20 to 25, dx and dy
    // are both 30, which gives about 42.4.
    segment->setTextureRect({0, 0, std::sqrt(dx * dx + dy * dy), kSegmentThickness});
    // Positive rotation turns clockwise while atan2 counts the other way, hence the minus: the
    // rise of 30 over 30 is 45 degrees and is set as -45.
    segment->setRotation(-std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
  }
}

void StockMarketContainer::UpdateStockTrade() {
  if (!market_) return;
  int index = 0;
  // The call fills index as well as returning the text. It stands in its own statement so that
  // index is written before WithPostfix reads it; inside one call the order of the arguments would
  // not be fixed.
  std::string text = FormatBigNumberTextWithPostfix(market_->Stocks, index);
  if (stockCountLabel_) stockCountLabel_->setString(WithPostfix(std::move(text), index));
  // With no stocks there is nothing to sell. BUY is not touched here.
  if (sellButton_) sellButton_->setEnabled(!market_->Stocks.IsZero());
}

void StockMarketContainer::UpdateDividends() {
  if (!market_) return;
  int index = 0;
  std::string text = FormatCashTextWithPostfix(market_->Dividends, index, false);
  if (dividendsLabel_) dividendsLabel_->setString(WithPostfix(std::move(text), index));
  // Collect can be pressed only while there are dividends to take.
  if (collectButton_) collectButton_->setEnabled(!market_->Dividends.IsZero());
}

void StockMarketContainer::UpdateStockholders() {
  if (!market_) return;
  char text[64];
  std::snprintf(text, sizeof text, "STOCKHOLDERS: %i", market_->stockholderCount);
  if (stockholdersLabel_) stockholdersLabel_->setString(text);
  // The bonus grows by a fixed percentage for each stockholder, so none gives 0%.
  std::snprintf(text, sizeof text, "STOCK RESELL BONUS: %i%%",
                market_->stockholderCount * StockMarket::kStockholderBonus);
  if (resellBonusLabel_) resellBonusLabel_->setString(text);
}

void StockMarketContainer::UpdatePurchaseVolume() {
  if (!market_) return;
  // A PurchaseVolume that matches no tile's index leaves all of them in the plain colour.
  for (int i = 0; i < kVolumeTiles; ++i)
    Tint(volumeTiles_[i], i == market_->PurchaseVolume ? kTileChosenColour : kTileColour);
}

// --- every frame ---

void StockMarketContainer::PlaceIconBeside(engine::Sprite* icon, const MyMenuItem* button) {
  // The icon is a child of the card and not of the button, so it has to be moved after it. This
  // also carries it along when the enter button changes height between locked and open.
  if (!icon || !button || !button->isVisible()) return;
  icon->setPosition(button->getPosition() + (button->isSelected() ? kIconPressedOffset : kIconOffset));
}

void StockMarketContainer::update(float dt) {
  engine::Node::update(dt);
  // The market is asked for a change last, so that the question is not put at all while its state
  // is not 1. The widgets are redrawn only on a change, not at every frame.
  if (market_ && market_->state == 1 && market_->PopStockPriceChanged()) {
    UpdateGraph();
    if (IsFriendSide()) UpdateDividends();
  }
  PlaceIconBeside(socialIcon_, IsFriendSide() ? enterButton_ : stockholdersButton_);
  PlaceIconBeside(inviteSocialIcon_, inviteButton_);
  // The scale is set anew each frame, so the button returns to 0.95 as soon as it is released.
  if (addButton_ && addButton_->isVisible())
    addButton_->setScale(addButton_->isSelected() ? kAddPressedScale : kAddScale);
}

void StockMarketContainer::MenuOnSelectedCallback(engine::Node* sender) {
  if (!sender) return;
  // Only the tap sound is played here; the action itself runs through the screen's MenuCallback.
  // The add-friends button is not in the list, so its press is silent here.
  switch (sender->getTag()) {
    case kTagEnterMyStockMarket:
    case kTagEnterFriendsStockMarket:
    case kTagBuyMyStocks:
    case kTagSellMyStocks:
    case kTagGetStockholders:
    case kTagBuyFriendsStocks:
    case kTagSellFriendsStocks:
    case kTagCollectDividends:
    case kTagInviteFriends:
      screens::Play("btn_tap");
      break;
    default:
      break;
  }
}

void StockMarketContainer::OnPositionChanged() {
  // The elements are the card's own children: they went with it.
}

void StockMarketContainer::Cleanup() {
  // Comes first, so that no picture answer arrives for widgets that are about to be removed.
  DropPendingPicture();
  unscheduleUpdate();
  removeAllChildren();
  built_ = false;
  // The buttons went with the menu. Left in the list, they would be handed to the next menu along
  // with the new ones.
  buttons_.clear();
  menu_ = nullptr;
  // OnImageAsyncLoaded removes the earlier picture through this pointer, so it must not outlive
  // the sprite.
  picture_ = nullptr;
}

// --- the enter panel and friends ---

bool StockMarketContainer::IsMyStockMarket() const {
  // A card without a market does not count as the own one, so it gets the head with the picture
  // frame.
  return market_ && market_->GetType() == StockMarket::kOwnMarket;
}

bool StockMarketContainer::CanEnterStockMarket() const {
  // A friend's market needs no unlocking. The own one opens when the science lab platform reaches
  // level 1, and stays locked while there is no main layer to ask.
  if (IsFriendSide()) return true;
  const MainLayer* main = GameManager::GetMainLayer();
  return main && main->PlatformLevel(PlatformKind::ScienceLab) >= 1;
}

void StockMarketContainer::OnCanEnterStockMarketChange() {
  // The enter panel is shown without a look at the market's state, so this call belongs to a card
  // whose market has not been entered yet.
  if (IsMyStockMarket()) SetVisibleEnterStockMarket(true);
}

void StockMarketContainer::UpdateFriendsInfo() {
  if (!built_ || IsMyStockMarket()) return;
  // The friend number and the add button are hidden on a page that has no market behind it.
  const bool friends = market_ != nullptr;
  for (engine::Node* node : std::initializer_list<engine::Node*>{friendLabel_, addFrame_, addButton_})
    SetVisible(node, friends);
  if (!friends || !friendLabel_) return;
  const MainLayer* main = GameManager::GetMainLayer();
  // The index counts from 0 and the text from 1: index 2 among 5 markets reads "FRIEND 3/5".
  // Without a main layer the total is 0.
  const std::pair<int, int> shown{market_->GetIndex() + 1,
                                  main ? main->GetPlayWithFriendsFriendsStockMarketCount() : 0};
  // Every card's head is asked again at each new friend's market: only a new number is written.
  if (shown == friendsShown_) return;
  friendsShown_ = shown;
  char text[48];
  std::snprintf(text, sizeof text, "FRIEND %i/%i", shown.first, shown.second);
  friendLabel_->setString(text);
}

void StockMarketContainer::OnGetStockholder() {
  // The callback holds a counted reference, so the card stays alive until the answer comes, even
  // if the screen has let it go. The picture request works the other way: it is cancelled with the
  // card.
  engine::RefPtr<StockMarketContainer> self(this);
  FacebookManager::Instance()->GameRequest(FacebookManager::kStockholderInviteMessage,
                                           FacebookManager::kStockholderInviteTitle, "", true,
                                           [self](int result, std::vector<std::string>& ids) {
                                             self->FBOnGameRequestGetStockholder(result, ids);
                                           });
}

void StockMarketContainer::FBOnGameRequestGetStockholder(int result,
                                                         const std::vector<std::string>& friendIds) {
  MainLayer* main = GameManager::GetMainLayer();
  // Any result other than a sent request, a cancelled one for instance, changes nothing.
  if (result != GameRequestSent || !main) return;
  // The main layer's list decides what is new, so the count is compared before and after. Inviting
  // only friends already on it leaves the count as it was, with no update and no sound; going from
  // 3 to 5 writes 5 into the market.
  const int before = main->GetPlayWithFriendsInvitedStockholdersCount();
  main->UpdatePlayWithFriendsInvitedStockholdersList(friendIds);
  const int after = main->GetPlayWithFriendsInvitedStockholdersCount();
  if (after == before) return;
  if (market_) market_->stockholderCount = after;
  UpdateStockholders();
  screens::Play("share_rewarded");
}

void StockMarketContainer::FetchProfilePicture(const std::string& friendId, int size, bool /*force*/) {
  // The card keeps the number of one request only, so an earlier one is cancelled before its
  // number is overwritten.
  DropPendingPicture();
  // Only an id the network could have given names a file or an address; others keep the "?".
  if (!IsValidSocialId(friendId)) return;
  const std::string path = ProfilePicturePath(friendId);
  const std::string url = FacebookManager::Instance()->GetPictureURL(friendId, size);
  if (path.empty() || url.empty()) return;
  // The card cancels the request when it is dropped, so the answer never reaches a dropped card.
  pictureRequest_ = engine::Http::shared().get(
      url, [this, path](const engine::HttpResponse& response) { OnProfilePictureResponse(path, response); });
}

void StockMarketContainer::OnProfilePictureResponse(const std::string& path,
                                                    const engine::HttpResponse& response) {
  // The request is over, so its number is cleared before anything else; DropPendingPicture then
  // has nothing left to cancel.
  pictureRequest_ = 0;
  std::printf("response code: %li\n", response.status);
  if (!response.succeeded) {
    std::printf("response failed\n");
    std::printf("error buffer: %s\n", response.error.c_str());
    return;
  }
  engine::Image image;
  // The size is checked before the bytes are decoded, and the file is written only if they form an
  // image. If any step fails, the "?" stays.
  if (response.body.size() > kMaxPictureBytes || !image.loadBytes(response.body) || !image.save(path)) return;
  // The file is new: the cache must not hand back an earlier picture of the same name.
  engine::TextureCache& cache = engine::TextureCache::shared();
  cache.removeTextureForKey(path);
  // Set before the load starts: if the callback ran within the call, setting it afterwards would
  // leave the flag on for good.
  pictureLoading_ = true;
  // The cache loads from the file just saved. The last argument marks the load as this card's,
  // which is how cancelAsyncFor finds it.
  cache.addImageAsync(
      path,
      [this](engine::Texture* texture) {
        pictureLoading_ = false;
        OnImageAsyncLoaded(texture);
      },
      this);
}

void StockMarketContainer::OnImageAsyncLoaded(engine::Texture* texture) {
  // A card that is hidden when the load ends drops the picture, and so does one that has no
  // picture frame.
  if (!texture || !isVisible() || !pictureFrame_) return;
  if (picture_) picture_->removeFromParent();
  picture_ = engine::Sprite::createWithTexture(texture);
  if (!picture_) return;
  // The middle of the picture frame, the same point as the "?" has in CreateBase.
  picture_->setPosition({Left() + kSideMargin + kFrameSide / 2, Top() - kFrameSide / 2});
  const float width = picture_->getContentSize().width;
  // The picture fills 93% of the frame's width, 130.2 of 140, so one 200 wide is scaled by 0.651.
  // Height follows the same factor, and a width of 0 is skipped to avoid a division by zero.
  if (width > 0) picture_->setScale(kPictureFill * kFrameSide / width);
  addChild(picture_, kZPicture);
}

void StockMarketContainer::DropPendingPicture() {
  // 0 stands for no request. Both marks are cleared below, so calling this again does nothing.
  if (pictureRequest_) engine::Http::shared().cancel(pictureRequest_);
  if (pictureLoading_) engine::TextureCache::shared().cancelAsyncFor(this);
  pictureRequest_ = 0;
  pictureLoading_ = false;
}

// --- lookups ---

engine::Label* StockMarketContainer::GetHelpLabel(int row) const {
  // Null means either a row out of range or a label that was not made, so callers have to check.
  // The other lookups by index answer in the same way.
  return row >= 0 && row < 3 ? helpLabels_[row] : nullptr;
}

engine::Sprite* StockMarketContainer::GetVolumeTile(int volume) const {
  return volume >= 0 && volume < kVolumeTiles ? volumeTiles_[volume] : nullptr;
}

engine::Sprite* StockMarketContainer::GetGraphPoint(int i) const {
  return i >= 0 && i < kGraphPoints ? points_[i] : nullptr;
}

engine::Sprite* StockMarketContainer::GetGraphSegment(int i) const {
  // There is one segment fewer than there are points, so the last point's index is already out of
  // range here.
  return i >= 0 && i < kGraphPoints - 1 ? segments_[i] : nullptr;
}

int StockMarketContainer::GetVisibleGraphPointCount() const {
  // Counts what is displayed, not what the market holds: the result is 0 from the moment the graph
  // panel is switched until UpdateGraph runs.
  int n = 0;
  for (engine::Sprite* point : points_) n += point && point->isVisible() ? 1 : 0;
  return n;
}

int StockMarketContainer::GetVisibleGraphSegmentCount() const {
  // For a fully made curve this is one less than the points shown: 7 points give 6 segments, and a
  // single point gives none.
  int n = 0;
  for (engine::Sprite* segment : segments_) n += segment && segment->isVisible() ? 1 : 0;
  return n;
}
