#pragma once
// The names of the game's fixed numbers: every screen's menu id in the menu scene (also its child
// tag) and every platform kind (its index in the main layer and its swipe page minus one). Code
// says MenuLayerId::Bank, never 24; the save and the runner's scripts keep the numbers.
#include <type_traits>

// Id 0 is the main screen, the only full menu; every other id is an overlay. 12, 19 and 37 carry
// no screen.
// clang-format off
enum class MenuLayerId : int {
  None = -1,
  Main = 0,
  Navigator = 1,
  Workplace = 2,
  Badges = 3,
  Settings = 4,
  WorldOilReserves = 5,
  AfricaOilReserves = 6,
  AustraliaOilReserves = 7,
  AsiaOilReserves = 8,
  EuropeOilReserves = 9,
  NorthAmericaOilReserves = 10,
  SouthAmericaOilReserves = 11,
  MilestoneReached = 13,
  Managers = 14,
  Investors = 15,
  FreeGift = 16,
  VideoAd = 17,
  SpinAndWin = 18,
  CloudSave = 20,
  Classroom = 21,
  Stats = 22,
  Tasks = 23,
  Bank = 24,
  WelcomeBack = 25,
  Town = 26,
  MoreGames = 27,
  PlayWithFriends = 28,
  GiftFromFriend = 29,
  AskForGiftFromFriend = 30,
  StockholderInvite = 31,
  FriendInvestsInStocks = 32,
  StockMarkets = 33,
  InvestorsUnlockReward = 34,
  WorldOilReservesUnlocked = 35,
  Crisis = 36,
  Quiz = 38,
  ExchangeNotification = 39,
  PleaseWait = 40,
  RateGame = 41,
};
// clang-format on

// The ids between Main and RateGame that carry no screen.
// clang-format off
inline constexpr int kMenuIdsWithoutScreen[] = {
    12,
    19,
    37,
};
// clang-format on

// The screen the bank returns to when its back is used: 0 none (the bank only closes).
// clang-format off
enum BankOnBackLayer : int {
  BankOnBackNone = 0,
  BankOnBackNavigator = 1,
  BankOnBackManagers = 2,
  BankOnBackInvestors = 3,
  BankOnBackClassroom = 4,
  BankOnBackCrisis = 5,
  // 6 to 11: the six continent screens (their menu ids).
  BankOnBackFirstContinent = 6,
  BankOnBackLastContinent = 11,
};
// clang-format on

// The fourteen platforms, in page order.
// clang-format off
enum class PlatformKind : int {
  OilDerrick = 0,
  OilPlatform = 1,
  OilStorage = 2,
  OilRefinery = 3,
  Headquarters = 4,
  PetrolStation = 5,
  Engineering = 6,
  Geo = 7,
  OilExtractor = 8,
  ScienceLab = 9,
  Monsters = 10,
  Zombies = 11,
  Aliens = 12,
  Robot = 13,
};
// clang-format on

constexpr int kPlatformKindCount = 14;

// The platform kind of a page index or a saved kind number (0 to 13).
constexpr PlatformKind PlatformKindAt(int index) { return static_cast<PlatformKind>(index); }

// The number behind a name, where an int is what the lower layers speak (menu scene, arrays).
template <typename Id>
requires std::is_enum_v<Id>
constexpr int ToInt(Id id) { return static_cast<int>(id); }
