// The makers' other games and their pages in each store.
#include <array>

#include "framework/GameManagerBase.h"
#include "framework/URLHelper.h"

namespace {

// Finds a game's identifier for the store in use and opens its page there. GetAppStoreId searches
// the constant table kStoreGames, one row per game, and picks the column by store platform and
// edition. OpenAppStore supplies the platform from GetAndroidPlatform, hands the identifier to
// URLHelper and sets storePageOpen_ once that has succeeded.
struct StoreGame {
  // Ids have gaps (1 and 2 have no row), so a row is found by comparing ids and not by its
  // position: id 3 is the second row.
  int id;
  const char* defaultStore;  // package name
  const char* amazonFree;    // Amazon's free edition
  const char* amazonFull;    // Amazon's full edition
  const char* samsung;       // Samsung's own package
  const char* opera;         // Opera's product number
};

// clang-format off
constexpr std::array kStoreGames{
    StoreGame{0,  "com.zelbrook.tolvane",    "com.zelbrook.tolvane.amzn",    "com.zelbrook.tolvane.amzn.full",    "com.zelbrook.tolvane.sam",    "210340"},
    StoreGame{3,  "com.zelbrook.mirabosk",   "com.zelbrook.mirabosk.amzn",   "com.zelbrook.mirabosk.amzn.full",   "com.zelbrook.mirabosk.sam",   "210343"},
    StoreGame{4,  "com.zelbrook.trelligrim", "com.zelbrook.trelligrim.amzn", "com.zelbrook.trelligrim.amzn.full", "com.zelbrook.trelligrim.sam", "210344"},
    StoreGame{5,  "com.zelbrook.lunobar",    "com.zelbrook.lunobar.amzn",    "com.zelbrook.lunobar.amzn.full",    "com.zelbrook.lunobar.sam",    "210345"},
    StoreGame{6,  "com.zelbrook.quassino",   "com.zelbrook.quassino.amzn",   "com.zelbrook.quassino.amzn.full",   "com.zelbrook.quassino.sam",   "210346"},
    StoreGame{7,  "com.zelbrook.fendraloo",  "com.zelbrook.fendraloo.amzn",  "com.zelbrook.fendraloo.amzn.full",  "com.zelbrook.fendraloo.sam",  "210347"},
    StoreGame{8,  "com.zelbrook.pellisand",  "com.zelbrook.pellisand.amzn",  "com.zelbrook.pellisand.amzn.full",  "com.zelbrook.pellisand.sam",  "210348"},
    StoreGame{9,  "com.zelbrook.drovnik",    "com.zelbrook.drovnik.amzn",    "com.zelbrook.drovnik.amzn.full",    "com.zelbrook.drovnik.sam",    "210349"},
    StoreGame{10, "com.zelbrook.sornette",   "com.zelbrook.sornette.amzn",   "com.zelbrook.sornette.amzn.full",   "com.zelbrook.sornette.sam",   "210350"},
    StoreGame{11, "com.zelbrook.wiblomar",   "com.zelbrook.wiblomar.amzn",   "com.zelbrook.wiblomar.amzn.full",   "com.zelbrook.wiblomar.sam",   "210351"},
    StoreGame{12, "com.zelbrook.halvorene",  "com.zelbrook.halvorene.amzn",  "com.zelbrook.halvorene.amzn.full",  "com.zelbrook.halvorene.sam",  "210352"},
    StoreGame{13, "com.zelbrook.orvantis",   "com.zelbrook.orvantis.amzn",   "com.zelbrook.orvantis.amzn.full",   "com.zelbrook.orvantis.sam",   "210353"},
    StoreGame{14, "com.zelbrook.brimwald",   "com.zelbrook.brimwald.amzn",   "com.zelbrook.brimwald.amzn.full",   "com.zelbrook.brimwald.sam",   "210354"},
    StoreGame{15, "com.zelbrook.kestoon",    "com.zelbrook.kestoon.amzn",    "com.zelbrook.kestoon.amzn.full",    "com.zelbrook.kestoon.sam",    "210355"},
};
// clang-format on

}  // namespace

// The result points to a string literal in the table, so it stays valid for the whole run and must
// not be freed. Null means that the id has no row or the platform is not 1 to 4.
const char* GameManagerBase::GetAppStoreId(int gameId, bool fullEdition, int storePlatform) {
  for (const StoreGame& game : kStoreGames) {
    if (game.id != gameId) continue;
    // These numbers have to agree with GetAndroidPlatform, whose result OpenAppStore passes on
    // unchanged. The edition matters for platform 2 alone: game 5 gives amazonFull or amazonFree
    // there, but the same samsung entry for both editions on platform 3.
    switch (storePlatform) {
      case 1:
        return game.defaultStore;
      case 2:
        return fullEdition ? game.amazonFull : game.amazonFree;
      case 3:
        return game.samsung;
      case 4:
        return game.opera;
      default:
        return nullptr;
    }
  }
  return nullptr;
}

bool GameManagerBase::OpenAppStore(int gameId, bool fullEdition) {
  const char* storeId = GetAppStoreId(gameId, fullEdition, GetAndroidPlatform());
  // The null test comes first, so URLHelper is not called without an identifier. On either failure
  // storePageOpen_ keeps its old value.
  if (!storeId || !URLHelper::Instance()->OpenAppStoreURL(storeId)) return false;
  // The page closing is not reported; the game's return to the foreground stands for it.
  storePageOpen_ = true;
  return true;
}
