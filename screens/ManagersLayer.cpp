/*
 * Shows one platform's managers as swipe pages and sells the next one in order. ShowManagers sets
 * the platform and the opening mode, OnShow picks the page from them, update adds pictures as the
 * player swipes, and OnBuy charges, hires and redraws the card through UpdateCharacterInfo. They
 * all turn on the main layer's count of hired managers, n, which is also the zero-based index of
 * the next one to hire. Pages count from 1, so manager i is on page i + 1.
 */
#include "screens/ManagersLayer.h"

#include <cctype>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

namespace {

// clang-format off
constexpr engine::Vec2 kCardLockAt{1120, 650};  // x, and y above the window's middle
constexpr float kPictureDY = -404;              // the pictures' feet below the middle
constexpr engine::Color3B kNotchColour{224, 86, 196};

// The managers' names by platform kind; the tenth of each kind is never shown.
constexpr const char* kManagerNames[kPlatformKindCount][10] = {
  {"Dale Hodgkins", "Rita Marlowe", "Hank Pettigrew", "Lorna Fitch", "Cyrus Oakley", "Mabel Treadwell", "Earl Kowalczyk", "Tess Hargrove", "Bud Lindqvist", "Ivy Sorensen"},
  {"Gus Achterberg", "Fiona Calloway", "Rory Blackwood", "Nadia Petrenko", "Silas Wexford", "Greta Halvorsen", "Otis Mulligan", "June Castellano", "Wade Pemberton", "Cora Lindgren"},
  {"Vern Stubbings", "Alma Kessler", "Clint Dubois", "Hattie Morrow", "Boyd Fairweather", "Edna Zielinski", "Lyle Ashcombe", "Pearl Vandermeer", "Roscoe Tate", "Dot Hollings"},
  {"Ansel Rourke", "Bettina Moss", "Conrad Sterling", "Delia Ferraro", "Emmett Lockhart", "Freya Nakamura", "Gideon Shaw", "Helena Brask", "Ira Whitcombe", "Jolene Park"},
  {"Maxwell Thorne", "Vivian Ashford", "Preston Kingsley", "Celeste Rutherford", "Reginald Vane", "Ottilie Marsh", "Sterling Hadley", "Beatrix Coleman", "Winston Pryce", "Marigold Fenn"},
  {"Joey Pumpwell", "Sally Brandt", "Mick Delgado", "Patty Okafor", "Ronnie Baines", "Wanda Kirby", "Lenny Szabo", "Dolores Quinn", "Skip Henley", "Tammy Roux"},
  {"Norbert Klein", "Ingrid Halloway", "Felix Drummond", "Yvonne Mercer", "Archie Bellweather", "Lena Vasquez", "Theo Gruber", "Hazel Whitfield", "Quentin Moll", "Sabine Arnaud"},
  {"Walt Granger", "Rosa Lindholm", "Bart Ellison", "Marta Sokolova", "Chet Rainey", "Opal Dunmore", "Hugo Ferreira", "Nell Atwater", "Rex Stanhope", "Ada Kjellberg"},
  {"Duke Hammersley", "Lottie Brennan", "Floyd Carver", "Agnes Mahoney", "Virgil Stroud", "Bonnie Lachance", "Homer Dietrich", "Velma Trask", "Jasper Cole", "Edie Marchetti"},
  {"Dr. Alvin Pratt", "Dr. Mira Okonkwo", "Dr. Basil Hume", "Dr. Saskia Brandl", "Dr. Elmer Voss", "Dr. Priya Raman", "Dr. Otto Lindqvist", "Dr. Fern Castillo", "Dr. Magnus Ek", "Dr. Lucia Moretti"},
  {"Grizzle Fangsworth", "Morga Slimebottom", "Bork Tuskmire", "Gloop McOoze", "Snarla Clawhart", "Thud Boulderfist", "Wretcha Mossgrin", "Krag Hornbuckle", "Blobbo Gutsby", "Nox Shadowmaw"},
  {"Rotty Graveson", "Mortimer Shamble", "Ghoulia Bonewright", "Lurch Dirtnap", "Zelda Decayne", "Groan McFester", "Mildew Crypt", "Stiff Coffinly", "Putrid Pete Mulch", "Wilma Wormwood"},
  {"Zorb Quellix", "Xyla Nebulon", "Glorp Vantari", "Quazz Orbitron", "Nyx Starvane", "Blip Kozmik", "Vorn Plasmatek", "Yeeb Zentauri", "Krix Void", "Oola Gammara"},
  {"Unit Bolt-7", "Cog Rivetson", "Servo Ampworth", "Gizmo Torque", "Volta Circuitry", "Axle Gearhart", "Diode Sparksby", "Piston Pressley", "Rusty Sprocket", "Chip Binaryn"},
};
// What the description starts with, by platform kind.
constexpr const char* kKindWords[kPlatformKindCount] = {
  "oil derrick ", "offshore platform ", "storage tank ", "oil refinery ", "headquarters ", "petrol station ",
  "engineering ", "geo camp ", "oil extractor ", "science lab ", "monsters ", "zombies ", "aliens ", "robot ",
};
// What each manager does, by index.
constexpr const char* kManagerEffects[ManagersLayer::kManagerCount] = {
  "production speed x3", "level-up price -30%", "production x3",
  "production speed x5", "level-up price -50%", "production x5",
  "production speed x9", "level-up price -90%", "production x9",
};
// clang-format on

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

std::string Upper(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The index is checked against the table's ten columns and not against kManagerCount, so index 9
// still gives a name from the table. Anything outside gives "Name", or "NAME" in upper case.
std::string ManagersLayer::GetManagerName(int kind, int index, bool upperCase) {
  const std::string name = kind >= 0 && kind < kPlatformKindCount && index >= 0 && index < 10
                               ? kManagerNames[kind][index]
                               : "Name";
  return upperCase ? Upper(name) : name;
}

// Joins the kind's words, which end in a space, to the effect: kind 0 with index 1 gives "oil
// derrick level-up price -30%". A wrong index leaves the kind's words alone, while a wrong kind
// gives "Description".
std::string ManagersLayer::GetManagerDesc(int kind, int index) {
  if (kind < 0 || kind >= kPlatformKindCount) return "Description";
  return std::string(kKindWords[kind]) + (index >= 0 && index < kManagerCount ? kManagerEffects[index] : "");
}

std::string ManagersLayer::GetCharacterName(int index, bool upperCase) {
  return GetManagerName(platformKind, index, upperCase);
}

std::string ManagersLayer::GetCharacterDesc(int index) { return GetManagerDesc(platformKind, index); }

bool ManagersLayer::init() {
  if (!HireCharacterLayer::init()) return false;
  const engine::Size size = Window();
  // The last argument is half of the width a page leaves free, which centres the current page in
  // the window.
  EnableSwipePages(kManagerCount, kPageWidth, (size.width - kPageWidth) / 2);
  SetXPInfoVisible(false);
  SetHeadSprite("head_bgline_managers.pvr", 61);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZSwipePages);
  descriptionLabel->setString("Hire managers to boost your oil production!");
  cardLockIcon = engine::Sprite::create("icon_locked.pvr");
  if (!cardLockIcon) return false;
  cardLockIcon->setPosition({kCardLockAt.x, size.height / 2 + kCardLockAt.y});
  addChild(cardLockIcon, 64);
  lockedLabel->setString("Hire previous manager first to unlock!");
  return true;
}

// Only stores the choice. Title, price and pictures follow at the next OnShow, so this has to be
// called before the screen is shown.
void ManagersLayer::SetManagersForPlatform(int kind, bool openOnNextHireFlag) {
  platformKind = kind;
  openOnNextHire = openOnNextHireFlag;
}

// Chooses the page to open on. With three hired, openOnNextHire opens page 4, the one for sale,
// and otherwise page 3, the last one hired. The old page is read before the base call, so whatever
// that does to the paging cannot change it.
void ManagersLayer::OnShow() {
  // With all nine hired the screen opens where it was left.
  const int pageBefore = GetCurrentPage();
  HireCharacterLayer::OnShow();
  MainLayer* main = GetMainLayer();
  PlatformPart* platform = main ? main->GetPlatformLayer(platformKind) : nullptr;
  titleLabel->setString((platform ? platform->GetName(true) : std::string()) + " MANAGERS");
  // CacheManagersSprite skips filled slots, so without this the pictures of the platform shown
  // before would stay in use.
  for (engine::Sprite*& picture : managerPictures) picture = nullptr;
  const int n = main ? main->GetManagersCount(platformKind) : 0;
  if (n < kManagerCount && buyItem) {
    buyItem->SetLabelText(std::to_string(GetCharacterPriceInCash(n)));
    UpdateBuyMenuItem();
  }
  int page = pageBefore;
  if (!openOnNextHire)
    page = n >= 1 ? n : 1;  // none hired yet: the first manager
  else if (n < kManagerCount)
    page = n + 1;
  // Catches a count beyond the pages: ten hired without openOnNextHire would ask for page 10, and
  // page 1 opens instead.
  if (page < 1 || page > kManagerCount) page = 1;
  SetSwipeCurrentPage(page, true);
  // Opening on a page is no swipe: the settling scroll plays no page sound.
  pageChanged_ = false;
  // Called directly because update builds pictures only after a scroll has ended, and the opening
  // page needs its own at once.
  CacheManagersSprite();
}

void ManagersLayer::OnHide() {
  HireCharacterLayer::OnHide();
  screens::FreeUnusedTextures();
}

// Fills the empty slots around the current page: on page 5 these are pages 3 to 7, indexes 2 to 6.
// Pictures built earlier stay, so going back to a page builds nothing again. One that fails to
// load leaves its slot null and is tried again at the next call.
void ManagersLayer::CacheManagersSprite() {
  // Marks the end of the scroll as dealt with, so that update does not come back here in each
  // frame.
  pageScrollEnded_ = false;
  MainLayer* main = GetMainLayer();
  const int current = GetCurrentPage();
  const float y = Window().height / 2 + kPictureDY;
  for (int i = 0; i < kManagerCount; ++i) {
    const int page = i + 1;
    if (page < current - 2 || page > current + 2 || managerPictures[i]) continue;
    const std::string name = MainLayer::GetManagerSpriteName(platformKind, i);
    engine::Sprite* picture = engine::Sprite::create(name + ".png");
    if (!picture) continue;
    // The anchor's y of 0 stands the picture on its feet. Its x depends on the picture's name, so
    // the point put at the page's middle need not be the picture's own middle.
    picture->setAnchorPoint({main ? main->GetManagerAnchorX(name) : 0.5f, 0});
    picture->setPosition({kPageWidth * i + kPageWidth / 2, y});
    picture->setScale(0.5f);
    AddChildToSwipePagesLayer(picture, kZSwipePages, -1);
    managerPictures[i] = picture;
  }
}

void ManagersLayer::update(float dt) {
  HireCharacterLayer::update(dt);
  if (!isVisible()) return;
  if (IsPageScrollEnded()) CacheManagersSprite();
  UpdateCarousel(managerPictures, kManagerCount);
}

// Compares n with the page's index p - 1 to show one of three states. With three hired, page 4 has
// the buy button, pages 5 to 9 are locked and pages 1 to 3 are marked as hired.
void ManagersLayer::UpdateCharacterInfo() {
  HideCardStates();
  // This icon belongs to this class and not to the base, so it is hidden here besides the states
  // HideCardStates clears.
  if (cardLockIcon) cardLockIcon->setVisible(false);
  MainLayer* main = GetMainLayer();
  const int p = GetCurrentPage();
  const int n = main ? main->GetManagersCount(platformKind) : 0;
  if (n == p - 1) {
    if (buyItem) {
      buyItem->SetLabelText(std::to_string(GetCharacterPriceInCash(n)));
      PopInNode(buyItem);
    }
    if (cashIcon) cashIcon->setVisible(true);
  } else if (n < p - 1) {
    PopInNode(cardLockIcon, 0.5f);
    for (engine::Node* node : {static_cast<engine::Node*>(lockIcon), static_cast<engine::Node*>(lockRow),
                               static_cast<engine::Node*>(lockBox), static_cast<engine::Node*>(lockedLabel)})
      if (node) node->setVisible(true);
  } else {
    PopInNode(hiredIcon);
    if (hiredLabel) hiredLabel->setVisible(true);
  }
  if (nameLabel) nameLabel->setString(GetCharacterName(p - 1, true));
  if (descLabel) descLabel->setString(GetCharacterDesc(p - 1));
}

// Sells manager n, the next in order, whatever page is in view. With none hired the price is 20,
// with three hired it is 20 + 5 * 3 = 35. A return before HireNextManager leaves the managers
// unchanged.
void ManagersLayer::OnBuy() {
  MainLayer* main = GetMainLayer();
  if (!main || platformKind < 0 || platformKind >= kPlatformKindCount) return;
  const int n = main->GetManagersCount(platformKind);
  // Never a tenth manager.
  if (n < 0 || n >= kManagerCount) return;
  const int price = GetCharacterPriceInCash(n);
  if (main->Cash < price) {
    ShowNotEnoughCashDialog();
    return;
  }
  // The price is taken before the manager is hired, so a refusal by SubCash ends the purchase with
  // nothing hired.
  if (!main->SubCash(price)) return;
  UpdateCash(false);
  main->HireNextManager(platformKind);
  // Redrawn after the hire, because the raised count is what moves this page from the buy state to
  // the hired one.
  UpdateCharacterInfo();
  PlaySound("buy");
  // Saved last, so the state written holds both the lower cash and the new manager.
  main->SaveState(true, false);
}

void ShowManagers(PlatformKind kind, bool openOnNextToHire, MenuLayerId backMenu) {
  screens::ShowPrimed<ManagersLayer>(MenuLayerId::Managers, [&](ManagersLayer& screen) {
    screen.SetManagersForPlatform(ToInt(kind), openOnNextToHire);
    screen.backMenuId = ToInt(backMenu);
  });
}
