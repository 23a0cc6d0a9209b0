/*
 * Shows the investors as swipe pages under a filter the player can cycle through, and sells them
 * for cash or lends them for a video ad. SetupInvestorsForSortType builds the list of pages,
 * CacheInvestorsSprite then loads pictures for the pages near the current one, and the two are
 * called in that order. UpdateCharacterInfo redraws the card from MainLayer's record of who is
 * bought or hired, while update keeps countdowns, label sizes and expiry current each frame. A
 * video hire runs from RequestTemporaryHire through the completed callback to the hide callback,
 * which grants it. investorToShow and storeVisited carry requests and the store visit between
 * these steps.
 */
#include "screens/InvestorsLayer.h"

#include <cctype>
#include <cstdio>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/ProgressionTables.h"
#include "game/ScreenMetrics.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

namespace {

// clang-format off
// Layout (from the window's middle unless told).
constexpr float kButtonRowDY = -716;        // the video, "Who is this?" and buy buttons, and "OR"
constexpr float kVideoX = 360;              // the video button from the left; the buy button as far from the right
constexpr float kPictureDY = -404;          // the pictures' feet
constexpr float kTwoLinesDY = 30;           // a two-line button's labels above and below its middle
constexpr float kFilterLinesDY = 40;        // the filter buttons' labels
constexpr float kFilterX = 18;              // the filter buttons' left edge
constexpr float kFilterTop = 280;           // the filter button's top below the window's top
constexpr float kFilterGap = 10;            // between the two filter buttons
constexpr float kFilterScale = 0.8f;
constexpr float kLabelScale = 0.8f;
constexpr float kPressedDY = -9;
constexpr float kFilterPopSeconds = 0.7f;
// The "Hired for:" texts need a higher z than the badge, as they stand on top of it.
constexpr int kZHeadLine = 61;
constexpr int kZHiredBadge = 62;
constexpr int kZHiredTexts = 63;
// An anchor at 0.6 of the height puts the text's middle a tenth of its height below the given
// position.
constexpr engine::Vec2 kLabelAnchor{0.5f, 0.6f};
constexpr engine::Color3B kNotchColour{224, 86, 196};
constexpr engine::Color3B kShowTypeTint{85, 123, 191};
constexpr engine::Color3B kTempHiredTint{14, 181, 163};

// The investors: name, what they do, where their feet stand across the picture (the price and the
// hire's length are the progression tables').
struct InvestorRow {
  const char* name;
  const char* desc;
  // The fraction of the picture's width that is placed on the page's centre line: 0.4 puts the
  // point 40% from the picture's left edge there.
  float anchorX;
};
// A row's position is the investor's index, which also picks the price, the picture file and
// MainLayer's hire record, so rows must not be reordered or inserted in the middle. Row 0 goes
// with InvestorPrice(0) and investor001.png. A missing last row would still compile but leave a
// null name, which GetInvestorName cannot turn into a string. The descriptions are only display
// text here; changing one changes no effect in this code.
constexpr InvestorRow kInvestors[kInvestorCount] = {
  {"Clifford Barnes", "oil production x2", 0.4f},
  {"Eleanor Whitby", "oil production speed x2", 0.54f},
  {"Reginald Crane", "level-up prices -10%", 0.5f},
  {"Margaret Olsen", "oil production x3", 0.56f},
  {"Theodore Banks", "oil production speed x3", 0.5f},
  {"Vivienne Hale", "level-up prices -20%", 0.38f},
  {"Leonard Ashby", "earned cash from video ads x2", 0.46f},
  {"Dorothy Pryor", "earned cash from free gift x2", 0.5f},
  {"Bernard Colt", "earned cash from spin and win x2", 0.5f},
  {"Agatha Fenwick", "oil production x4", 0.5f},
  {"Howard Sinclair", "oil production speed x4", 0.49f},
  {"Beatrice Lowe", "level-up prices -30%", 0.5f},
  {"Mortimer Grange", "oil production x5", 0.48f},
  {"Josephine Reyes", "oil production speed x5", 0.62f},
  {"Cornelius Webb", "level-up prices -40%", 0.6f},
  {"Rosalind Carter", "earned cash from oil derrick milestones x2", 0.48f},
  {"Franklin Moss", "earned cash from offshore platform milestones x2", 0.42f},
  {"Genevieve Hart", "earned cash from oil storage milestones x2", 0.5f},
  {"Ambrose Keller", "earned cash from oil refinery milestones x2", 0.6f},
  {"Lillian Frost", "earned cash from headquarters milestones x2", 0.49f},
  {"Percival Drake", "earned cash from petrol station milestones x2", 0.5f},
  {"Harriet Quinlan", "earned cash from engineering milestones x2", 0.5f},
  {"Solomon Reed", "earned cash from geo camp milestones x2", 0.61f},
  {"Evelyn Marsh", "earned cash from oil extractor milestones x2", 0.5f},
  {"Barnaby Stokes", "earned cash from science lab milestones x2", 0.35f},
  {"Cordelia Vance", "oil production x6", 0.42f},
  {"Alistair Hargreave", "oil production speed x6", 0.36f},
  {"Imogen Sterling", "level-up prices -50%", 0.6f},
  {"Lucius Bennett", "oil production x7", 0.5f},
  {"Octavia Price", "oil production speed x7", 0.49f},
  {"Rupert Caldwell", "level-up prices -60%", 0.42f},
  {"Philippa Grant", "earned cash from monsters milestones x2", 0.5f},
  {"Jasper Whitlock", "earned cash from zombies milestones x2", 0.61f},
  {"Millicent Hayes", "earned cash from aliens milestones x2", 0.56f},
  {"Augustus Peel", "earned cash from robot milestones x2", 0.36f},
  {"Henrietta Cole", "oil production x8", 0.43f},
  {"Desmond Archer", "oil production speed x8", 0.39f},
  {"Clementine Ross", "level-up prices -70%", 0.47f},
  {"Ignatius Ford", "oil production x9", 0.46f},
  {"Marjorie Bell", "oil production speed x9", 0.59f},
  {"Sebastian Lyle", "level-up prices -80%", 0.5f},
  {"Florence Mercer", "earned cash from milestones x3 chance 10%", 0.43f},
  {"Edmund Radcliffe", "earned cash from spin and win x3 chance 10%", 0.67f},
  {"Winifred Shaw", "earned cash from free gift x3 chance 10%", 0.48f},
  {"Chester Hollis", "earned cash from video ads x3 chance 10%", 0.63f},
  {"Adelaide Rowe", "oil production x10", 0.5f},
  {"Maximilian Ortega", "oil production speed x10", 0.5f},
  {"Prudence Thorne", "level-up prices -90%", 0.5f},
  {"Gilbert Nash", "time refill tap seconds x2", 0.41f},
  {"Ophelia Dunn", "oil stacks +10 minutes more capacity", 0.54f},
  {"Vincent Albright", "oil stacks +20 minutes more capacity", 0.5f},
  {"Cecilia Morland", "oil stacks +30 minutes more capacity", 0.43f},
  {"Archibald Pike", "oil stacks +40 minutes more capacity", 0.64f},
  {"Esmeralda Voss", "oil stacks +50 minutes more capacity", 0.44f},
  {"Mrs. Mirabosk", "production x5, speed x5, prices -25%", 0.4f},
  {"Mr. Mirabosk", "production x5, speed x5, prices -25%", 0.37f},
  {"Zombie from Tolvane", "production x5, speed x5, prices -25%", 0.47f},
};
// Indexed by the show type, so the order must follow the InvestorsShow... values.
constexpr const char* kShowTypeNames[InvestorsShowTypeCount] = {
  "All",
  "Purchased",
  "Not Purchased",
  "Can Purchase",
  "Can Temp. Hire",
};
// clang-format on

constexpr const char* kHireLine = "Hire for limited time!";
constexpr const char* kWatchLine = "WATCH VIDEO AD";
constexpr const char* kCanHireInLine = "Can hire in:";
constexpr const char* kPleaseWait = "...PLEASE WAIT...";
constexpr const char* kLockedText = "BUILD THE FIRST 10 PLATFORMS TO UNLOCK INVESTORS!";

// A reference to the function and not a stored size, so each Window() call asks for the size
// again.
constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

bool InRange(int investor) { return investor >= 0 && investor < kInvestorCount; }

bool IsMirabosk(int investor) {
  return investor == InvestorsLayer::kMrsMirabosk || investor == InvestorsLayer::kMrMirabosk;
}

// Returns null when the label cannot be created, so callers check before use. The label is not yet
// added to a parent.
engine::Label* SmallLabel(const char* text, float scale, engine::Vec2 position) {
  engine::Label* label = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Center);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint(kLabelAnchor);
  label->setPosition(position);
  return label;
}

// A button's two lines, one above the other around its middle.
void SetTwoLines(MyMenuItem* item, const char* first, const char* second, float scale, float dy) {
  // The first line goes up by dy and the second down by the same amount: with dy 30 the lines are
  // 60 apart.
  item->SetLabelText(first, style::kFontSmall);
  item->SetLabelScale(scale);
  item->SetLabelAnchorPoint(kLabelAnchor);
  item->SetLabelDeltaPosition({0, dy});
  item->SetLabel2Text(second, style::kFontSmall);
  item->SetLabel2Scale(scale);
  item->SetLabel2AnchorPoint(kLabelAnchor);
  item->SetLabel2DeltaPosition({0, -dy});
}

// Writes only a line that differs, because update calls this on every frame while the button waits
// to be enabled.
void SetLines(MyMenuItem* item, const char* first, const char* second) {
  if (item->GetLabelText() != first) item->SetLabelText(first);
  if (item->GetLabel2Text() != second) item->SetLabel2Text(second);
}

void Tint(MyMenuItem* item, engine::Color3B colour) {
  if (engine::Node* normal = item->getNormalImage()) normal->setColor(colour);
  if (engine::Node* pressed = item->getPressedImage()) pressed->setColor(colour);
}

}  // namespace

// --- the investors' table ---

int InvestorsLayer::GetInvestorPriceInCash(int investor) {
  // -1 marks an index outside the table, and OnBuy refuses a negative price. The "Can Purchase"
  // test compares the price with the cash directly, so it relies on being given a valid index.
  return InRange(investor) ? progression::InvestorPrice(investor) : -1;
}

std::string InvestorsLayer::GetInvestorName(int investor, bool upperCase) {
  std::string name = InRange(investor) ? kInvestors[investor].name : "Name";
  // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
  // may hold.
  if (upperCase)
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string InvestorsLayer::GetInvestorDesc(int investor) {
  return InRange(investor) ? kInvestors[investor].desc : "Description";
}

float InvestorsLayer::GetInvestorAnchorX(int investor) {
  return InRange(investor) ? kInvestors[investor].anchorX : 0.5f;
}

std::string InvestorsLayer::GetInvestorSpriteName(int investor) {
  char name[32];
  // File numbers start at 1 and have three digits: investor 0 gives "investor001.png", investor 41
  // gives "investor042.png".
  std::snprintf(name, sizeof name, "investor%03d.png", investor + 1);
  return name;
}

const char* InvestorsLayer::GetShowTypeName(int type) {
  return type >= 0 && type < InvestorsShowTypeCount ? kShowTypeNames[type] : "";
}

// One look at the store page opens both of these investors, as storeVisited is a single flag.
// Without it, an investor who is already hired or bought counts as unlocked, so the card does not
// fall back to "Who is this?".
bool InvestorsLayer::IsMiraboskInvestorUnlocked(int investor) const {
  MainLayer* main = GetMainLayer();
  return storeVisited ||
         (main && (main->IsInvestorTemporaryHired(investor) || main->IsInvestorPurchased(investor)));
}

bool InvestorsLayer::IsLocked() const { return !IsShowStockholderTipAllowed(); }

// Decides whether an investor gets a page under the given filter. Without a MainLayer, or with an
// unknown type, nothing is listed and the screen has no pages. The last two filters depend on cash
// and waiting times, but the list is only rebuilt by SetupInvestorsForSortType, so it can lag
// behind them while the screen is open.
bool InvestorsLayer::IsListed(int type, int investor) const {
  MainLayer* main = GetMainLayer();
  if (!main) return false;
  const bool bought = main->IsInvestorPurchased(investor);
  switch (type) {
    case InvestorsShowAll:
      return true;
    case InvestorsShowPurchased:
      return bought;
    case InvestorsShowNotPurchased:
      return !bought;
    case InvestorsShowCanPurchase:
      return !bought && GetInvestorPriceInCash(investor) <= main->Cash;
    case InvestorsShowCanTempHire:
      return !bought && main->CanTemporaryHireInvestor(investor);
    default:
      return false;
  }
}

// --- the screen ---

bool InvestorsLayer::init() {
  if (!HireCharacterLayer::init()) return false;
  const engine::Size size = Window();
  // The last argument is the margin that centres a page: in a window 1080 wide it is (1080 - 548)
  // / 2 = 266.
  EnableSwipePages(kInvestorCount, kPageWidth, (size.width - kPageWidth) / 2);
  SetWrapAroundPages(true);
  SetHeadSprite("head_bgline_stockholders.png", kZHeadLine);
  // The extra head piece is made only when the window has a top inset.
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZSwipePages);
  titleLabel->setString("INVESTORS");
  descriptionLabel->setString("Get investors to increase oil production!");
  SetXPInfoVisible(false);
  // This screen reports its lock with a dialog in OnShow, so the base's lock nodes start hidden.
  for (engine::Node* node : {static_cast<engine::Node*>(lockIcon), static_cast<engine::Node*>(lockRow),
                             static_cast<engine::Node*>(lockBox), static_cast<engine::Node*>(lockedLabel)})
    node->setVisible(false);

  const engine::Vec2 row{size.width / 2, size.height / 2 + kButtonRowDY};
  // The badge takes the video button's place. UpdateCharacterInfo shows only one of the two at a
  // time.
  const engine::Vec2 badgeAt{kVideoX, row.y};
  orLabel = SmallLabel("OR", 1.0f, row);
  hiredTimeBadge = engine::Sprite::create("stockholders_time_hired.png");
  hiredForLabel = SmallLabel("Hired for:", kLabelScale, {badgeAt.x, badgeAt.y + kTwoLinesDY});
  hiredTimeLabel = SmallLabel("00:00", kLabelScale, {badgeAt.x, badgeAt.y - kTwoLinesDY});
  // All four are checked before any is used, since the lines below call them without a null test.
  if (!orLabel || !hiredTimeBadge || !hiredForLabel || !hiredTimeLabel) return false;
  // "OR" stands centred on the row, unlike the two-line texts that keep SmallLabel's lower anchor.
  orLabel->setAnchorPoint({0.5f, 0.5f});
  addChild(orLabel, kZPageLabels);
  hiredTimeBadge->setPosition(badgeAt);
  addChild(hiredTimeBadge, kZHiredBadge);
  addChild(hiredForLabel, kZHiredTexts);
  addChild(hiredTimeLabel, kZHiredTexts);
  for (engine::Node* node :
       {static_cast<engine::Node*>(orLabel), static_cast<engine::Node*>(hiredTimeBadge),
        static_cast<engine::Node*>(hiredForLabel), static_cast<engine::Node*>(hiredTimeLabel)})
    node->setVisible(false);
  storeVisited = false;
  // -1 means no investor was asked for, so the list opens on its first page.
  investorToShow = -1;
  return true;
}

// Makes this screen's buttons and then lets the base append its own. A button that could not be
// made is left out of the list and its member stays null, which is why later code tests these
// members before use.
void InvestorsLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = Window();
  const float rowY = size.height / 2 + kButtonRowDY;
  videoHireItem = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png",
                           kTagVideoHire, {kVideoX, rowY});
  if (videoHireItem) {
    SetTwoLines(videoHireItem, kHireLine, kWatchLine, kLabelScale, kTwoLinesDY);
    videoHireItem->SetLabelSelectedDeltaPosition({0, kPressedDY});
    videoHireItem->SetLabel2SelectedDeltaPosition({0, kPressedDY});
    videoHireItem->SetLabelDisabledColor(kGreyBlue);
    videoHireItem->SetLabel2DisabledColor(kGreyBlue);
    // Starts hidden; UpdateCharacterInfo shows it when the current investor can be offered for a
    // video.
    videoHireItem->setVisible(false);
    items.push_back(videoHireItem);
  }
  whoIsThisItem =
      MakeItem("btn_big_normal.png", "btn_big_selected.png", "", kTagWhoIsThis, {size.width / 2, rowY});
  if (whoIsThisItem) {
    whoIsThisItem->SetLabelText("Who is this?", style::kFontSmall);
    whoIsThisItem->SetLabelScale(kLabelScale);
    whoIsThisItem->SetLabelAnchorPoint(kLabelAnchor);
    whoIsThisItem->SetLabelSelectedDeltaPosition({0, kPressedDY});
    whoIsThisItem->setVisible(false);
  }
  showTypeItem = MakeItem("btn_small_white_normal.png", "btn_small_white_selected.png", "", kTagShowType, {});
  tempHiredItem =
      MakeItem("btn_small_white_normal.png", "btn_small_white_selected.png", "", kTagTempHired, {});
  // Both filter buttons are set up together or not at all, because the second one's place is
  // worked out from the first one's size.
  if (showTypeItem && tempHiredItem) {
    const float halfWidth = showTypeItem->getContentSize().width / 2;
    const float halfHeight = showTypeItem->getContentSize().height / 2;
    const float x = kFilterX + kFilterScale * halfWidth;
    // The scaled half height turns the wanted top edge into a middle. With a button 100 high and
    // no inset, the middle is 280 + 0.8 * 50 = 320 below the window's top.
    const float y = size.height - (kFilterTop + kFilterScale * halfHeight + Inset());
    Tint(showTypeItem, kShowTypeTint);
    showTypeItem->setScale(kFilterScale);
    showTypeItem->setPosition({x, y});
    SetTwoLines(showTypeItem, "SHOW:", GetShowTypeName(InvestorsShowAll), 1.0f, kFilterLinesDY);
    Tint(tempHiredItem, kTempHiredTint);
    tempHiredItem->setScale(kFilterScale);
    // One scaled button height plus the gap further down: for a height of 100 that is 10 + 80 = 90
    // between the middles, leaving 10 free between the edges.
    tempHiredItem->setPosition({x, y - (kFilterGap + 2 * kFilterScale * halfHeight)});
    SetTwoLines(tempHiredItem, "SELECT", "Temporary Hired", kLabelScale, kFilterLinesDY);
    tempHiredItem->setVisible(false);
    items.push_back(showTypeItem);
    items.push_back(tempHiredItem);
  }
  if (whoIsThisItem) items.push_back(whoIsThisItem);
  HireCharacterLayer::CreateMenuItems(items);
}

// The order matters: the pages must exist before pictures are loaded for them, and the buy button
// is moved to its place before UpdateBuyMenuItem centres the cash icon and price on it.
void InvestorsLayer::OnShow() {
  HireCharacterLayer::OnShow();
  SetupInvestorsForSortType();
  CacheInvestorsSprite();
  // Mirrors the video button: as far from the right edge as that one is from the left.
  if (buyItem) buyItem->setPositionX(Window().width - kVideoX);
  UpdateBuyMenuItem();
  if (IsLocked()) ShowLockedDialog(kLockedText);
  if (showTypeItem) PopInNode(showTypeItem, kFilterScale, kFilterPopSeconds);
  MainLayer* main = GetMainLayer();
  const int hired = main ? main->getInvestorTemporaryHiredIndex() : -1;
  if (tempHiredItem) {
    // A hired index other than -1 can only come from a MainLayer, so main is not null in the
    // second test.
    if (hired != -1 && main->IsInvestorTemporaryHired(hired))
      PopInNode(tempHiredItem, kFilterScale, kFilterPopSeconds);
    else
      tempHiredItem->setVisible(false);
  }
}

void InvestorsLayer::OnHide() {
  // The pages go first: hiding empties the swipe-pages layer, and with it the pictures they name.
  ReleasePages();
  HireCharacterLayer::OnHide();
  screens::FreeUnusedTextures();
}

// Takes the pictures out of the swipe layer before dropping the pages; clearing the list alone
// would leave the sprites attached to their parent. Calling it with no pages does nothing.
void InvestorsLayer::ReleasePages() {
  for (const engine::RefPtr<InvestorPage>& page : investorPages)
    if (page->picture) {
      page->picture->removeFromParent();
      page->picture = nullptr;
    }
  investorPages.clear();
}

// Rebuilds the page list for the saved filter and moves to the investor asked for, or to the first
// page. Pictures are not loaded here, so callers follow it with CacheInvestorsSprite.
void InvestorsLayer::SetupInvestorsForSortType() {
  ReleasePages();
  MainLayer* main = GetMainLayer();
  int type = main ? main->InvestorsShowType : InvestorsShowAll;
  const int wanted = investorToShow;
  // The list always holds the investor asked for: the filter changes to one that lists it.
  if (main && InRange(wanted)) {
    // "Can Purchase" and "Can Temp. Hire" count in both tests: they leave out bought investors and
    // list others only while cash or waiting time allows. So an unbought investor asked for under
    // "Can Purchase" moves the filter to "Not Purchased", and a bought one moves it to
    // "Purchased". "All" is left alone.
    const bool bought = main->IsInvestorPurchased(wanted);
    const bool filtersBought = type == InvestorsShowPurchased || type == InvestorsShowCanPurchase ||
                               type == InvestorsShowCanTempHire;
    const bool filtersNotBought = type == InvestorsShowNotPurchased || type == InvestorsShowCanPurchase ||
                                  type == InvestorsShowCanTempHire;
    if (!bought && filtersBought) {
      type = InvestorsShowNotPurchased;
      main->SetInvestorsShowType(type);
    } else if (bought && filtersNotBought) {
      type = InvestorsShowPurchased;
      main->SetInvestorsShowType(type);
    }
  }
  if (showTypeItem) showTypeItem->SetLabel2Text(GetShowTypeName(type));
  int page = 0;
  for (int i = 0; i < kInvestorCount; ++i) {
    if (!IsListed(type, i)) continue;
    InvestorPage* investorPage = InvestorPage::create();
    if (!investorPage) continue;
    investorPage->investorIndex = i;
    investorPages.emplace_back(investorPage);
    // Taken after the page was added, so it counts from 1 as the swipe pages do. With investors 0
    // and 1 bought and 3 wanted under "Not Purchased", the list is 2, 3, ... and the page is 2.
    if (i == wanted) page = static_cast<int>(investorPages.size());
  }
  const int count = static_cast<int>(investorPages.size());
  SetSwipePages(count);
  // Page 0 stands for an empty list; otherwise the first page is 1.
  if (page == 0) page = count > 0 ? 1 : 0;
  SetSwipeCurrentPage(page, true);
  // Opening on a page is no swipe: the settling scroll plays no page sound.
  pageChanged_ = false;
  pageScrollEnded_ = false;
  // The request is used once. The next change of filter starts again at the first page.
  investorToShow = -1;
}

// Keeps pictures only for the current page and two on each side, at most five at a time, and drops
// the others to save texture memory. It can be called repeatedly, as pages that already have their
// picture are skipped.
void InvestorsLayer::CacheInvestorsSprite() {
  pageScrollEnded_ = false;
  const int current = GetCurrentPage();
  const float y = Window().height / 2 + kPictureDY;
  for (int p = 0; p < static_cast<int>(investorPages.size()); ++p) {
    InvestorPage& page = *investorPages[p];
    // p counts from 0 and current from 1, hence p + 1. On page 5 the pages 3 to 7 are near, which
    // is p from 2 to 6. With an empty list current is 0 and nothing is near.
    const bool near = current > 0 && p + 1 >= current - 2 && p + 1 <= current + 2;
    if (!near) {
      if (page.picture) page.picture->removeFromParent();
      page.picture = nullptr;
      continue;
    }
    if (page.picture) continue;
    engine::Sprite* picture = engine::Sprite::create(GetInvestorSpriteName(page.investorIndex));
    if (!picture) continue;
    picture->setAnchorPoint({GetInvestorAnchorX(page.investorIndex), 0});
    // The page's centre in the swipe layer: 274 for the first page, 548 * 2 + 274 = 1370 for the
    // third. With the anchor's y at 0, y is the picture's bottom edge.
    picture->setPosition({kPageWidth * p + kPageWidth / 2, y});
    picture->setScale(0.5f);
    AddChildToSwipePagesLayer(picture, kZSwipePages, -1);
    page.picture = picture;
  }
  // Comes last, after the far pictures have been let go, so that their textures can count as
  // unused.
  screens::FreeUnusedTextures();
}

// Turns the swipe page, counted from 1, into an investor index. Returns -1 when the list is empty
// or the page lies outside it. The page number itself is not an investor index, since the filter
// leaves gaps.
int InvestorsLayer::GetCurrentInvestor() const {
  const int page = GetCurrentPage();
  if (page < 1 || page > static_cast<int>(investorPages.size())) return -1;
  return investorPages[page - 1]->investorIndex;
}

std::vector<int> InvestorsLayer::GetListedInvestors() const {
  std::vector<int> listed;
  for (const engine::RefPtr<InvestorPage>& page : investorPages) listed.push_back(page->investorIndex);
  return listed;
}

// Here p counts from 0. The result is also null for a valid page whose picture is not loaded, such
// as one more than two pages from the current one.
engine::Sprite* InvestorsLayer::GetPagePicture(int p) const {
  return p >= 0 && p < static_cast<int>(investorPages.size()) ? investorPages[p]->picture : nullptr;
}

void InvestorsLayer::update(float dt) {
  HireCharacterLayer::update(dt);
  if (!isVisible()) return;
  // CacheInvestorsSprite clears pageScrollEnded_ again, so one settled scroll does not reload on
  // every frame.
  if (IsPageScrollEnded()) CacheInvestorsSprite();
  // Large enough for every filter, as an investor is listed at most once. Pages without a loaded
  // picture pass null.
  engine::Sprite* pictures[kInvestorCount] = {};
  const int count = static_cast<int>(investorPages.size());
  for (int p = 0; p < count; ++p) pictures[p] = investorPages[p]->picture;
  UpdateCarousel(pictures, count);

  MainLayer* main = GetMainLayer();
  GameManager* gm = GameManager::Instance();
  if (!main) return;
  const int investor = GetCurrentInvestor();
  if (hiredTimeLabel && hiredTimeLabel->isVisible()) {
    // When the hire runs out while its card is showing, the card is redrawn instead of counting
    // on.
    if (main->IsInvestorTemporaryHireExpired(investor)) {
      UpdateCharacterInfo();
    } else {
      char text[32];
      screens::FormatCountdown(main->GetInvestorTemporaryHireTimeLeft(investor), text);
      if (hiredTimeLabel->getString() != text) hiredTimeLabel->setString(text);
    }
  }
  if (videoHireItem && videoHireItem->isVisible()) {
    // The labels follow the button's pop-in: at button scale 0.5 they are drawn at 0.8 * 0.5 =
    // 0.4.
    const float scale = kLabelScale * videoHireItem->getScale();
    videoHireItem->SetLabelScale(scale);
    videoHireItem->SetLabel2Scale(scale);
    if (!main->CanTemporaryHireInvestor(investor)) {
      char text[32];
      screens::FormatCountdown(main->GetInvestorTemporaryHireAvailableTimeLeft(investor), text);
      if (videoHireItem->GetLabel2Text() != text) videoHireItem->SetLabel2Text(text);
    } else if (!videoHireItem->isEnabled()) {
      SetLines(videoHireItem, kHireLine, kWatchLine);
      if (gm && gm->CanShowVideoAd()) videoHireItem->setEnabled(true);
    }
  }
  const int hired = main->getInvestorTemporaryHiredIndex();
  if (tempHiredItem && tempHiredItem->isVisible() &&
      !(hired != -1 && main->IsInvestorTemporaryHired(hired)) &&
      tempHiredItem->getNumberOfRunningActions() == 0) {
    if (tempHiredItem->getScale() <= 0)
      tempHiredItem->setVisible(false);
    else
      tempHiredItem->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kFilterPopSeconds, 0)));
  }
  if (showTypeItem) {
    // Dividing by the resting scale gives labels of full size at rest, 0.8 / 0.8 = 1, and half
    // size when the button is at 0.4.
    showTypeItem->SetLabelScale(showTypeItem->getScale() / kFilterScale);
    showTypeItem->SetLabel2Scale(showTypeItem->getScale() / kFilterScale);
  }
  if (tempHiredItem) {
    tempHiredItem->SetLabelScale(tempHiredItem->getScale() / 0.8f);
    tempHiredItem->SetLabel2Scale(tempHiredItem->getScale() / 0.9f);
  }
}

// Hides every state node first and then shows those that fit, so no mark of the previous investor
// stays behind. Bought comes before locked, so a bought investor keeps the hired mark even while
// the screen is locked; a locked, unbought one shows only name and description. UpdateBuyMenuItem
// has to follow where the buy button may need hiding, because this method shows it.
void InvestorsLayer::UpdateCharacterInfo() {
  HideCardStates();
  for (engine::Node* node :
       {static_cast<engine::Node*>(videoHireItem), static_cast<engine::Node*>(whoIsThisItem),
        static_cast<engine::Node*>(orLabel), static_cast<engine::Node*>(hiredTimeBadge),
        static_cast<engine::Node*>(hiredForLabel), static_cast<engine::Node*>(hiredTimeLabel)})
    if (node) node->setVisible(false);
  // OnWhoIsThis may have replaced this text with the waiting line.
  if (orLabel) orLabel->setString("OR");
  const int investor = GetCurrentInvestor();
  MainLayer* main = GetMainLayer();
  if (investor < 0 || !main) {
    for (engine::Node* node : {static_cast<engine::Node*>(characterBand),
                               static_cast<engine::Node*>(nameLabel), static_cast<engine::Node*>(descLabel)})
      if (node) node->setVisible(false);
    return;
  }
  if (main->IsInvestorPurchased(investor)) {
    PopInNode(hiredIcon);
    PopInNode(hiredLabel);
  } else if (!IsLocked()) {
    if (main->IsInvestorTemporaryHired(investor)) {
      PopInNode(hiredIcon);
      PopInNode(hiredTimeBadge);
      PopInNode(hiredForLabel, kLabelScale);
      PopInNode(hiredTimeLabel, kLabelScale);
    } else if (IsMirabosk(investor) && !IsMiraboskInvestorUnlocked(investor)) {
      PopInNode(whoIsThisItem);
    } else if (videoHireItem) {
      PopInNode(videoHireItem);
      GameManager* gm = GameManager::Instance();
      const bool canHire = main->CanTemporaryHireInvestor(investor);
      // A button whose wait is over can still start disabled for want of a video; update enables
      // it later.
      videoHireItem->setEnabled(canHire && gm && gm->CanShowVideoAd());
      // The countdown after "Can hire in:" comes with the next frame.
      SetLines(videoHireItem, canHire ? kHireLine : kCanHireInLine, canHire ? kWatchLine : "");
    }
    // Reached by all three unbought cases, so an investor on a temporary hire can still be bought
    // outright.
    PopInNode(orLabel);
    if (cashIcon) cashIcon->setVisible(true);
    if (buyItem) {
      buyItem->SetLabelText(std::to_string(GetCharacterPriceInCash(investor)));
      PopInNode(buyItem);
    }
  }
  if (nameLabel) nameLabel->setString(GetCharacterName(investor, true));
  if (descLabel) descLabel->setString(GetCharacterDesc(investor));
  for (engine::Node* node : {static_cast<engine::Node*>(characterBand), static_cast<engine::Node*>(nameLabel),
                             static_cast<engine::Node*>(descLabel)})
    if (node) node->setVisible(true);
}

void InvestorsLayer::UpdateBuyMenuItem() {
  HireCharacterLayer::UpdateBuyMenuItem();
  const int investor = GetCurrentInvestor();
  MainLayer* main = GetMainLayer();
  // Such an investor shows only "Who is this?" until the store page has been looked at.
  if (main && IsMirabosk(investor) && !main->IsInvestorPurchased(investor) &&
      !IsMiraboskInvestorUnlocked(investor)) {
    if (cashIcon) cashIcon->setVisible(false);
    if (buyItem) buyItem->setVisible(false);
  }
}

void InvestorsLayer::OnPageChanged(bool wrapped) {
  // Past an end the pictures of the other end are wanted at once.
  if (wrapped) CacheInvestorsSprite();
  const int investor = GetCurrentInvestor();
  // With an empty list there is no investor, and the button keeps its last price.
  if (investor >= 0 && buyItem) buyItem->SetLabelText(std::to_string(GetCharacterPriceInCash(investor)));
  HireCharacterLayer::OnPageChanged(wrapped);
}

void InvestorsLayer::MenuCallback(engine::Node* sender) {
  // Holds a reference to the screen until the method returns, so a handler that lets go of the
  // screen cannot destroy it while it is still in use here.
  engine::RefPtr<InvestorsLayer> keep(this);
  if (IsButtonSender(sender) && CanHandleMenuEvents() && !IsNotEnoughCashDialogVisible() &&
      !IsLockedDialogVisible()) {
    MainLayer* main = GetMainLayer();
    switch (sender->getTag()) {
      case kTagShowType:
        // The remainder leads from the last filter back to the first. The new filter is stored in
        // MainLayer first, because the rebuild reads it from there.
        if (main && main->InvestorsShowType >= 0 && main->InvestorsShowType < InvestorsShowTypeCount)
          main->SetInvestorsShowType((main->InvestorsShowType + 1) % InvestorsShowTypeCount);
        SetupInvestorsForSortType();
        CacheInvestorsSprite();
        break;
      case kTagTempHired:
        // Goes to the page of the investor on temporary hire. The rebuild may change the filter to
        // list that investor; with -1 it just opens the first page.
        investorToShow = main ? main->getInvestorTemporaryHiredIndex() : -1;
        SetupInvestorsForSortType();
        CacheInvestorsSprite();
        break;
      case kTagVideoHire:
        RequestTemporaryHire();
        break;
      case kTagWhoIsThis:
        OnWhoIsThis();
        break;
      default:
        break;
    }
  }
  // The base gets each event, including those handled above and those held back by an open dialog.
  HireCharacterLayer::MenuCallback(sender);
}

void InvestorsLayer::OnBuy() {
  MainLayer* main = GetMainLayer();
  const int investor = GetCurrentInvestor();
  const int price = GetCharacterPriceInCash(investor);
  // Only what the card offers: nothing while locked, bought, or before the store page's look.
  if (!main || price < 0 || IsLocked() || main->IsInvestorPurchased(investor) ||
      (IsMirabosk(investor) && !IsMiraboskInvestorUnlocked(investor)))
    return;
  if (main->Cash < price) {
    ShowNotEnoughCashDialog();
    return;
  }
  // The cash is taken before the investor is handed over, and a refused deduction ends the
  // purchase with nothing changed. The save comes last so that it holds both the lower cash and
  // the new investor.
  if (!main->SubCash(price)) return;
  UpdateCash(false);
  main->PurchaseInvestor(investor);
  UpdateCharacterInfo();
  PlaySound("buy");
  main->SaveState(true, false);
}

void InvestorsLayer::RequestTemporaryHire() {
  MainLayer* main = GetMainLayer();
  GameManager* gm = GameManager::Instance();
  const int investor = GetCurrentInvestor();
  // Repeats the card's conditions, as the state may have changed since the button was drawn.
  if (!main || !gm || investor < 0 || IsLocked() || main->IsInvestorPurchased(investor) ||
      (IsMirabosk(investor) && !IsMiraboskInvestorUnlocked(investor)) ||
      !main->CanTemporaryHireInvestor(investor) || !gm->CanShowVideoAd())
    return;
  // Remembered before the ad starts, because OnVideoAdDidHide hires this investor and not
  // whichever page is current by then.
  videoHireInvestor_ = investor;
  video_.Start();
  gm->ShowVideoAd();
}

void InvestorsLayer::OnWhoIsThis() {
  GameManagerBase* gm = sharedGameManager();
  // A store page that cannot be opened leaves the button as it is: there is nothing to wait for.
  if (!gm || !gm->OpenAppStore(kPromotedGameStoreId, false)) return;
  // The waiting line takes the place of "OR" and the button goes away until OnAppStoreClosed
  // redraws the card.
  if (orLabel) {
    orLabel->setString(kPleaseWait);
    PopInNode(orLabel);
  }
  if (whoIsThisItem) whoIsThisItem->setVisible(false);
}

void InvestorsLayer::OnAppStoreClosed() {
  // Set before the redraw, which reads it to choose between "Who is this?" and the hire buttons.
  // UpdateBuyMenuItem runs second to lay out the button that the redraw has shown.
  storeVisited = true;
  UpdateCharacterInfo();
  UpdateBuyMenuItem();
}

// Only records the viewing. The hire itself waits for OnVideoAdDidHide, when the ad has left the
// screen.
void InvestorsLayer::OnVideoAdVideoCompleted(bool skipped) {
  MainLayer* main = GetMainLayer();
  if (video_.Completed(skipped) && main) main->VideoAdWatchedNow();
}

void InvestorsLayer::OnVideoAdDidHide() {
  const int investor = videoHireInvestor_;
  // Cleared before any early return, so a later hide without a new request finds -1, which InRange
  // rejects.
  videoHireInvestor_ = -1;
  const bool watched = video_.TakeWatched();
  MainLayer* main = GetMainLayer();
  if (!watched || !isVisible() || !main || !InRange(investor)) return;
  main->TemporaryHireInvestor(investor);
  // A hire paid for with a video survives the game being ended right after it.
  main->SaveState(true, false);
  UpdateCharacterInfo();
  UpdateBuyMenuItem();
  if (tempHiredItem) PopInNode(tempHiredItem, kFilterScale, kFilterPopSeconds);
  FacebookManager* facebook = FacebookManager::Instance();
  if (facebook && facebook->IsLoggedIn()) facebook->OnAppEvent("VideoAd - investor temp hire");
  PlaySound("temp_hired");
}

// --- the ways in ---

void ShowInvestors() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Investors);
}

// Both values are set on the screen before it is shown, since OnShow reads investorToShow and then
// resets it to -1. An index outside the table opens the first page.
void ShowInvestor(int investor, int backMenuId) {
  screens::ShowPrimed<InvestorsLayer>(MenuLayerId::Investors, [&](InvestorsLayer& screen) {
    screen.investorToShow = investor;
    screen.backMenuId = backMenuId;
  });
}

void RegisterInvestorsLayer() {
  // Registers a function that makes the screen; no layer is created until that function is called.
  GameManager::RegisterScreen(MenuLayerId::Investors, [] { return InvestorsLayer::create(); });
}
