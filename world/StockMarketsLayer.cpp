/*
 * Runs the stock markets screen: the player's own card stands in the upper part, and below it a
 * strip of swipe pages holds one card per friend, with an invitation card on the last page. The
 * strip's vector keeps the invitation card at index 0 and the friends from index 1, so a friend's
 * place in it equals the page number, while the invitation card is moved along as the strip grows
 * or shrinks. Taps on buttons and tiles meet in MenuCallback, which changes the market first and
 * then has the card redraw the panels concerned. The strip stays hidden until the own market is
 * entered.
 */
#include "world/StockMarketsLayer.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "game/StockMarket.h"
#include "game/TaskTable.h"
#include "screens/ScreenSupport.h"
#include "world/StockMarketContainer.h"

namespace {

// clang-format off
constexpr float kMyCardTopShare = 0.7f;     // of the window's height, plus the offset below
constexpr float kStripTopShare = 0.3f;
// Added to both shares, so the two card tops stay 0.4 of the window's height apart: at a height of
// 1000 they lie at 1040 and 640.
constexpr float kCardTopOffset = 340;
constexpr int kZCards = 60;
constexpr engine::Color3B kNotchColour{48, 98, 88};
// clang-format on

constexpr auto& Window = screen::WindowSize;

// Looked up afresh on each use and null while there is no main layer, so callers have to check it.
StockMarket* MyStockMarket() {
  MainLayer* main = GameManager::GetMainLayer();
  return main ? main->GetMyStockMarket() : nullptr;
}

}  // namespace

bool StockMarketsLayer::init() {
  if (!OverlayLayer::init()) return false;
  titleLabel->setString("STOCK MARKETS");
  descriptionLabel->setString("Invest in stocks and earn extra oil.");
  SetTitleDescriptionVisible(true);
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  SetHomeMenuItemVisible(false);
  // The friends' cards survive closing and reopening.
  SetClearPagesOnHide(false);
  SetHeadSprite("head_bgline_stockmarkets.png");
  if (GameManager* gm = GameManager::Instance(); gm && gm->GetContentDeltaY() > 0)
    CreateiPhoneXHeadSprite(kNotchColour, kZSwipePages);
  const engine::Size size = Window();
  EnableSwipePages(1, size.width, 0);

  StockMarketContainer* invitation = StockMarketContainer::create();
  if (!invitation) return false;
  invitation->setPosition({0, StripTop()});
  invitation->Setup(GetPagesContainer(), this, nullptr);
  invitation->UpdateFriendsInfo();
  AddChildToSwipePagesLayer(invitation, kZCards, -1);
  // The invitation card has to go in first: PlaceInvitationCard takes the front of the strip, and
  // the loops over friends' cards start at index 1.
  strip_.push_back(invitation);

  myCard_ = StockMarketContainer::create();
  if (!myCard_) return false;
  myCard_->setPosition({0, kMyCardTopShare * size.height + kCardTopOffset});
  myCard_->Setup(this, this, MyStockMarket());
  addChild(myCard_, kZCards);
  ShowFriendsStockMarkets(false);
  return true;
}

float StockMarketsLayer::StripTop() const { return kStripTopShare * Window().height + kCardTopOffset; }

void StockMarketsLayer::OnShow() {
  OverlayLayer::OnShow();
  SetPagesTextLabelVisible(false);
  SetPagesLabelVisible(false);
  SetSwipeCurrentPage(1, true);
  // Opening on a page is no swipe: the settling scroll plays no page sound.
  pageChanged_ = false;
}

void StockMarketsLayer::UpdatePageChangedInfo() {
  OverlayLayer::UpdatePageChangedInfo();
  BuildCardsNearCurrentPage();
}

// Builds the current page's card and its two neighbours, so that a swipe finds the next card
// ready. Page 0 doesn't exist, and the last page is left out because the invitation card there was
// set up complete in init. With three friends the strip has four entries, so pages 1 to 3 qualify
// and page 4 doesn't.
void StockMarketsLayer::BuildCardsNearCurrentPage() {
  // A friend's card with index i stands on page i + 1, which is its place in the strip.
  for (int page = GetCurrentPage() - 1; page <= GetCurrentPage() + 1; ++page)
    if (page >= 1 && page < static_cast<int>(strip_.size())) strip_[static_cast<size_t>(page)]->Build();
}

// Tests the height only, as the strip spans the window's width; y grows upwards, so the band
// reaches from the cards' top down by one card height.
bool StockMarketsLayer::IsTouchInSwipeRegion(engine::Touch* touch) {
  const float top = StripTop();
  return touch && touch->location.y <= top && touch->location.y >= top - kCardHeight;
}

// Tries the layer's own children first, then the own card's. The card is tested even after a hit
// on the layer, unless stopAtFirstTouchedChild ends the search, and the result is true if either
// pass hit.
bool StockMarketsLayer::HandleTouchForChildren(engine::Touch* touch) {
  const bool hit = MenuLayer::HandleTouchForChildren(touch, this);
  if (hit && stopAtFirstTouchedChild) return true;
  if (!myCard_ || !touch) return hit;
  // The own card's tiles are the card's children, placed from its corner.
  engine::Touch onCard = *touch;
  // With the card at (0, 1040), a touch at (50, 900) becomes (50, -140), which is how the card's
  // children are placed. The shift is made on a copy, so the caller's touch keeps its window
  // position.
  onCard.location = touch->location - myCard_->getPosition();
  return MenuLayer::HandleTouchForChildren(&onCard, myCard_) || hit;
}

// Finds the tapped tiles of the strip cards by hand, for a touch that ended without turning the
// page. A hidden strip takes no taps. Hits are collected first and reported afterwards, since a
// callback may change the children being walked through.
void StockMarketsLayer::HandleOnTouchEndedWithoutPagesSwipe(engine::Touch* touch) {
  engine::Node* pages = GetPagesContainer();
  if (!touch || !pages || !pages->isVisible()) return;
  engine::RefPtr<StockMarketsLayer> keep(this);
  // Copies: a tap may change the strip.
  const std::vector<StockMarketContainer*> cards = strip_;
  std::vector<engine::RefPtr<engine::Node>> hits;
  for (StockMarketContainer* card : cards) {
    // The pages container moves sideways when swiped, so its x is added to the card's to get the
    // place on the screen.
    const engine::Vec2 origin{pages->getPositionX() + card->getPositionX(), card->getPositionY()};
    for (engine::Node* child : card->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // Only visible sprites with a tag count as tiles; frames and other untagged decoration are
      // passed over.
      if (!sprite || !sprite->isVisible() || sprite->getTag() == engine::Node::kNoTag) continue;
      const engine::Size size{sprite->getContentSize().width * sprite->getScaleX(),
                              sprite->getContentSize().height * sprite->getScaleY()};
      // The position marks the anchor point, not the corner: a sprite 100 wide at scale 2 with
      // anchor 0.5 reaches from 100 left of its position to 100 right of it.
      const float left = origin.x + sprite->getPositionX() - sprite->getAnchorPoint().x * size.width;
      const float bottom = origin.y + sprite->getPositionY() - sprite->getAnchorPoint().y * size.height;
      const engine::Vec2 p = touch->location;
      if (p.x >= left && p.x <= left + size.width && p.y >= bottom && p.y <= bottom + size.height)
        hits.emplace_back(sprite);
    }
  }
  // The references held in the list keep each sprite alive even if an earlier callback took it off
  // its card.
  for (const engine::RefPtr<engine::Node>& sprite : hits) MenuCallback(sprite.get());
}

// When logged out, this opens the friends menu and returns false; the caller then drops its
// action, so the player has to tap again after logging in.
bool StockMarketsLayer::LoggedInOrShowFriends() {
  if (FacebookManager::Instance()->IsLoggedIn()) return true;
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::PlayWithFriends);
  return false;
}

// Choosing the tile already selected returns false with no redraw and no sound. The volume is the
// tile's index, 0 to 3.
bool StockMarketsLayer::ChooseVolume(StockMarketContainer* card, int volume) {
  StockMarket* market = card ? card->GetStockMarket() : nullptr;
  if (!market || market->PurchaseVolume == volume) return false;
  market->PurchaseVolume = volume;
  card->UpdatePurchaseVolume();
  screens::Play("select_tap");
  return true;
}

// Acts on the tag only while menu events are accepted and a main layer exists, but passes the
// sender on to the base class either way. The extra reference keeps this layer alive until that
// last call, whatever the action does.
void StockMarketsLayer::MenuCallback(engine::Node* sender) {
  if (!sender) return;
  engine::RefPtr<StockMarketsLayer> keep(this);
  MainLayer* main = GameManager::GetMainLayer();
  StockMarket* mine = MyStockMarket();
  const int tag = sender->getTag();
  if (CanHandleMenuEvents() && main) {
    StockMarketContainer* current = GetCurrentStockMarketContainer();
    // Null on the invitation page, where no friend's card is current. A market found here implies
    // a card, so the cases below check only the market before using both.
    StockMarket* friends = current ? current->GetStockMarket() : nullptr;
    switch (tag) {
      case kTagEnterMyStockMarket:
        EnterStockMarket();
        break;
      case kTagEnterFriendsStockMarket:
        if (LoggedInOrShowFriends())
          FacebookManager::Instance()->GameRequest(
              FacebookManager::kInvestMessage, FacebookManager::kInvestTitle, "", true,
              [](int result, std::vector<std::string>& ids) {
                // The answer may come after the main layer has gone, so it is fetched again here
                // instead of being captured.
                if (MainLayer* layer = GameManager::GetMainLayer())
                  layer->FBOnGameRequestGetFriendsStockMarket(result, ids);
              });
        break;
      case kTagBuyMyStocks:
      case kTagSellMyStocks:
        if (!mine || !myCard_) break;
        if (tag == kTagBuyMyStocks)
          mine->BuyStocks();
        else
          mine->SellStocks();
        myCard_->UpdateGraph();
        myCard_->UpdateStockTrade();
        break;
      case kTagGetStockholders:
        if (LoggedInOrShowFriends() && myCard_) myCard_->OnGetStockholder();
        break;
      case kTagBuyFriendsStocks:
      case kTagSellFriendsStocks:
        if (!friends) break;
        if (tag == kTagBuyFriendsStocks)
          friends->BuyStocks();
        else
          friends->SellStocks();
        current->UpdateGraph();
        current->UpdateStockTrade();
        break;
      case kTagCollectDividends:
        if (!friends) break;
        friends->CollectDividends();
        current->UpdateDividends();
        break;
      case kTagInviteFriends:
        if (LoggedInOrShowFriends())
          FacebookManager::Instance()->GameRequest(FacebookManager::kInviteMessage,
                                                   FacebookManager::kInviteTitle, "", false, nullptr);
        break;
      case kTagAddFriendsStockMarket:
        SelectEmptyStockMarketContainer();
        screens::Play("btn_back_tap");
        break;
      default:
        // The tile tags run in two blocks, 154 to 157 for the own card and 161 to 164 for the
        // current friend's. Tag 156, for example, gives volume 2, the 50 % tile.
        if (tag >= kTagMyPurchaseVolume && tag < kTagMyPurchaseVolume + StockMarketContainer::kVolumeTiles)
          ChooseVolume(myCard_, tag - kTagMyPurchaseVolume);
        else if (tag >= kTagFriendsPurchaseVolume &&
                 tag < kTagFriendsPurchaseVolume + StockMarketContainer::kVolumeTiles)
          ChooseVolume(current, tag - kTagFriendsPurchaseVolume);
        break;
    }
  }
  OverlayLayer::MenuCallback(sender);
}

// Opens the own market once: the market changes state first, then its card switches panels and the
// strip appears. The early return keeps a repeated call from counting the task and the achievement
// again.
bool StockMarketsLayer::EnterStockMarket() {
  MainLayer* main = GameManager::GetMainLayer();
  StockMarket* mine = MyStockMarket();
  // The button is gone once the market is open; a second tap changes nothing.
  if (!main || !mine || mine->IsActive()) return false;
  mine->EnterStockMarket();
  if (myCard_) myCard_->OnEnterStockMarket();
  ShowFriendsStockMarkets(true);
  if (FacebookManager::Instance()->IsLoggedIn())
    FacebookManager::Instance()->OnAppEvent("Enter stock market");
  main->OnEnterStockMarket();
  main->UpdateTask(task::kEnterStockMarket, 1);
  sharedGameManager()->UpdateAchievement("EnterStockMarket", 1, 1, false);
  return true;
}

// --- the strip ---

void StockMarketsLayer::AddStockMarket(StockMarket* market) {
  if (!market) return;
  StockMarketContainer* card = StockMarketContainer::create();
  if (!card) return;
  // Index 0 lands at x = 0 on page 1, index 2 two window widths further on page 3. Markets have to
  // be added in index order, because the card is appended and its place in the strip must match
  // its page.
  card->setPosition({Window().width * static_cast<float>(market->GetIndex()), StripTop()});
  // Only the cards of the pages near the current one are built (a saved game may hold thousands).
  card->Setup(GetPagesContainer(), this, market, false);
  AddChildToSwipePagesLayer(card, kZCards, -1);
  strip_.push_back(card);
  // Moves the invitation card off the page the new card has just taken and raises the page count.
  PlaceInvitationCard();
  BuildCardsNearCurrentPage();
  card->OnEnterStockMarket();
  // A new friend changes the total shown in each head, so all cards are refreshed, not just the
  // new one.
  for (StockMarketContainer* each : strip_) each->UpdateFriendsInfo();
}

void StockMarketsLayer::RemoveFriendsStockMarkets() {
  engine::RefPtr<StockMarketsLayer> keep(this);
  // Starts at 1 to spare the invitation card. Cleanup comes before the removal, as it also drops a
  // picture still being downloaded, and the stale pointers left in the strip are cut off right
  // after the loop.
  for (size_t i = 1; i < strip_.size(); ++i) {
    strip_[i]->Cleanup();
    strip_[i]->removeFromParent();
  }
  strip_.resize(1);
  PlaceInvitationCard();
  // The pages stood further right: the invitation card is alone on page 1 now.
  if (GetCurrentPage() > GetPageCount()) SetSwipeCurrentPage(1, false);
}

// Keeps the invitation card on the last page: with three friends the strip holds four cards, so it
// stands at three window widths, page 4 of 4. With no friends it is back at x = 0.
void StockMarketsLayer::PlaceInvitationCard() {
  StockMarketContainer* invitation = strip_.front();
  invitation->setPositionX(Window().width * static_cast<float>(strip_.size() - 1));
  invitation->OnPositionChanged();
  SetSwipePages(static_cast<int>(strip_.size()));
}

void StockMarketsLayer::ShowFriendsStockMarkets(bool show) {
  if (engine::Node* pages = GetPagesContainer()) pages->setVisible(show);
}

bool StockMarketsLayer::AreFriendsStockMarketsShown() const {
  return GetPagesContainer() && GetPagesContainer()->isVisible();
}

void StockMarketsLayer::OnMyStockMarketLoaded() {
  if (myCard_) myCard_->OnStateLoaded();
}

void StockMarketsLayer::OnCanEnterStockMarketChange() {
  if (myCard_) myCard_->OnCanEnterStockMarketChange();
}

// Matches by the market's index rather than by strip position, and returns null on the invitation
// page, which MenuCallback relies on to ignore trades there.
StockMarketContainer* StockMarketsLayer::GetCurrentStockMarketContainer() const {
  for (size_t i = 1; i < strip_.size(); ++i) {
    const StockMarket* market = strip_[i]->GetStockMarket();
    if (market && market->GetIndex() + 1 == GetCurrentPage()) return strip_[i];
  }
  return nullptr;
}

// AddStockMarket refuses a null market, so the invitation card is the one found here.
StockMarketContainer* StockMarketsLayer::GetEmptyStockMarketContainer() const {
  for (StockMarketContainer* card : strip_)
    if (!card->GetStockMarket()) return card;
  return nullptr;
}

// The last page is the invitation card's, as PlaceInvitationCard sets both its position and the
// page count.
void StockMarketsLayer::SelectEmptyStockMarketContainer() { SetSwipeCurrentPage(GetPageCount(), true); }
