// Feeds arbitrary stored settings to the game's load, plays a little and saves. One game is
// launched for the whole run; each input replaces its store and goes through the start-up's own
// load steps (the offline replay included), then a tap, a tap level-up, a level-up, a few frames
// and a save. Most inputs are stored in memory; one in kFileStoreShare (chosen by the input's own
// bytes, so that a finding replays the same way) is written to a real store file in a scratch
// folder, which is then opened again as the game's store, so that the file's checks of what it
// reads are fuzzed too. The input is a list of entries: two bytes choose one of
// the keys the game reads, one byte the stored form, then the value (4 bytes for an int or float,
// a length byte and text for a string). A crash, a hang or a loaded value out of its range is a
// finding.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "events/EventScreens.h"
#include "framework/AdManager.h"
#include "framework/AppConfig.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameParts.h"
#include "game/MainLayer.h"
#include "game/Saturating.h"
#include "game/StockMarket.h"
#include "game/Task.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "plugins/FakeKit.h"
#include "plugins/Kit.h"
#include "screens/ManagementScreens.h"
#include "services/ServiceScreens.h"
#include "world/WorldScreens.h"

namespace {

constexpr double kNow = 700000000;
constexpr int kTownMenuId = 26;
// List counts the harness stores: small, so that no input makes thousands of objects (the game's
// own cap of 10,000 has its unit test).
constexpr int kMaxFuzzedListCount = 8;
// One input in this many goes through a store file.
constexpr uint32_t kFileStoreShare = 32;

// The stored settings of one input, in memory.
class FuzzStore : public engine::KeyValueStore {
 public:
  std::unordered_map<std::string, Value, engine::TextHash, std::equal_to<>> values;

  template <class T>
  T get(std::string_view key, T def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
  }
  bool getBool(std::string_view key, bool def) const override { return get(key, def); }
  int getInt(std::string_view key, int def) const override { return get(key, def); }
  float getFloat(std::string_view key, float def) const override { return get(key, def); }
  double getDouble(std::string_view key, double def) const override { return get(key, def); }
  std::string getString(std::string_view key, const std::string& def) const override { return get(key, def); }
  std::optional<Value> find(std::string_view key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void put(const std::string& key, Value v) {
    auto it = values.find(key);
    if (it == values.end())
      values.emplace(key, std::move(v));
    else
      it->second = std::move(v);
  }
  void setBool(const std::string& key, bool v) override { put(key, v); }
  void setInt(const std::string& key, int v) override { put(key, v); }
  void setFloat(const std::string& key, float v) override { put(key, v); }
  void setDouble(const std::string& key, double v) override { put(key, v); }
  void setString(const std::string& key, const std::string& v) override { put(key, v); }
  void remove(const std::string& key) override { values.erase(key); }
  bool flush() override { return true; }
  long writeCount() const override { return 0; }
};

struct Environment {
  host::FakeHost fakeHost;
  host::ScopedBridge bridge{fakeHost.bridge()};
  plugins::FakeKit fakeKit;
  plugins::ScopedKit kit{fakeKit.parts()};
  engine::RecordingAudio audio;
  FuzzStore store;                // the input's save
  FuzzStore scratch;              // where the reset between inputs writes
  std::vector<std::string> keys;  // every key a new game reads
  std::vector<bool> isListCount;  // per key: an id list's count
  std::string scratchFolder;      // where the file inputs' store lives
  std::string storePath;
  double frameTime = 1000;
};

Environment* env = nullptr;

void Frame(float dt) {
  engine::Clock::shared().advance(dt);
  env->frameTime += dt;
  engine::Director::shared().runFrame(env->frameTime);
}

void Require(bool ok) {
  if (!ok) __builtin_trap();
}

bool Finite(double t) { return std::isfinite(t) && t >= 0; }

// What every load must leave in range, whatever the store held.
void CheckLoaded(MainLayer& m) {
  Require(m.Cash >= 0 && m.getXP() >= 0);
  Require(m.getBadges() >= 0 && m.getBadges() <= kBadgeCount);
  Require(m.getSkillLevel() >= 0 && m.getSkillLevel() <= kSkillCount);
  Require(m.NextFreeGiftID >= 0 && m.NextFreeGiftID <= 5);
  Require(m.getInvestorTemporaryHiredIndex() >= -1 && m.getInvestorTemporaryHiredIndex() < kInvestorCount);
  Require(m.getPackageLastPlatform() >= -1 && m.getPackageLastPlatform() < kPlatformKindCount);
  Require(m.VideoAdsTickets >= 0 && m.VideoAdsTickets <= kMaxVideoAdsTickets);
  Require(m.getTapOilLevel() >= 0 && m.getTapOilCounter() >= 0);
  for (int count : {m.getSpinAndWinSpinsCount(), m.getQuizTicketsCount(), m.getExchangeOilForCashCount()})
    Require(count >= 0 && count <= kCountCeiling);
  for (int k = 0; k < kPlatformKindCount; ++k) {
    Require(m.GetManagersCount(k) >= 0 && m.GetManagersCount(k) <= kMaxManagersPerPlatform);
    Require(m.GetMilestonesReachedForPlatform(k) >= 0 &&
            m.GetMilestonesReachedForPlatform(k) <= kMaxMilestones);
    if (PlatformPart* p = m.GetPlatformLayer(k)) Require(p->GetPlatformLevel() >= 0);
  }
  for (double t : {m.Timestamp, m.NextFreeGiftTime, m.getCrisisOccurrenceTime(), m.getPlayTimeStartTime(),
                   m.getSkillLearnDoneTime(), m.LastDailyDoubleTime})
    Require(Finite(t));
  Require(std::isfinite(m.VideoAdsAddTicketTimeLeft) && m.VideoAdsAddTicketTimeLeft >= 0);
  Require(m.friendsStockMarketIds.size() <= static_cast<size_t>(kMaxSavedListCount));
  Require(m.sentGiftFriendIds.size() == m.sentGiftTimestamps.size());
  Require(m.GetFriendsStockMarkets().size() == m.friendsStockMarketIds.size());
  Require(m.TapProduceOil.Compare(uint64_t{100}) >= 0);
  for (int id = 0; Task* t = m.GetTask(id); ++id)
    Require(t->GetProgressCount() >= 0 && t->GetProgressCount() <= t->GetTarget());
  if (m.getCrisisType() == 1) Require(m.getCrisisId() >= 0 && m.getCrisisId() < kPlatformKindCount);
  if (m.getCrisisType() == 2) Require(m.getCrisisId() >= 0 && m.getCrisisId() <= 8);
  Require(m.getCrisisType() >= 0 && m.getCrisisType() <= 2);
  StockMarket* mine = m.GetMyStockMarket();
  if (mine->IsActive()) Require(mine->StockPrice >= 1 && mine->StockPrice <= 50);
}

void Fill(engine::KeyValueStore& store, const uint8_t* data, size_t size) {
  size_t i = 0;
  auto byte = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
  while (i + 3 <= size) {
    const size_t which = (byte() | byte() << 8) % env->keys.size();
    const std::string& key = env->keys[which];
    switch (byte() % 5) {
      case 0:
        store.setBool(key, (byte() & 1) != 0);
        break;
      case 1: {
        int32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= static_cast<int32_t>(static_cast<uint32_t>(byte()) << (8 * b));
        if (env->isListCount[which]) v = static_cast<int32_t>(static_cast<uint32_t>(v) % kMaxFuzzedListCount);
        store.setInt(key, static_cast<int>(v));
        break;
      }
      case 2: {
        uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(byte()) << (8 * b);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        store.setFloat(key, v);
        break;
      }
      default: {
        size_t n = byte();
        std::string text;
        for (size_t c = 0; c < n && i < size; ++c) text += static_cast<char>(byte());
        store.setString(key, text);
        break;
      }
    }
  }
}

// Whether the input goes through a store file: by a hash of its bytes (FNV-1a).
bool OnFile(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h % kFileStoreShare == 0;
}

// The store file of the last file input, with its journal files.
void RemoveStoreFiles() {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((env->storePath + suffix).c_str());
}

// The input written to a new store file, then that file opened again: what the game loads is what
// the file's reading let through.
std::unique_ptr<engine::KeyValueStore> FileStoreOf(const uint8_t* data, size_t size) {
  RemoveStoreFiles();
  {
    std::unique_ptr<engine::KeyValueStore> writing = engine::KeyValueStore::open(env->storePath);
    Fill(*writing, data, size);
    Require(writing->flush());
  }
  return engine::KeyValueStore::open(env->storePath);
}

// The start-up's load steps, in their order (Init, Setup, the main screen's first show).
void LoadAsAtStartUp(MainLayer& m) {
  m.LoadState(false, true, false, false, false);
  m.Setup();
  m.LoadPartsAndBeginPlay();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Window::shared().setFrameSize({768, 1024});
  engine::Clock::shared().setFixed(kNow);
  env = new Environment();
  // A folder in memory where there is one: the file inputs' writes need not reach a disk.
  char folder[] = "/dev/shm/gushmore-fuzz-XXXXXX";
  char fallback[] = "/tmp/gushmore-fuzz-XXXXXX";
  const char* made = mkdtemp(folder);
  if (!made) made = mkdtemp(fallback);
  Require(made != nullptr);
  env->scratchFolder = made;
  env->storePath = env->scratchFolder + "/settings.db";
  std::atexit([] {
    RemoveStoreFiles();
    std::remove(env->scratchFolder.c_str());
  });
  RegisterManagementScreens();
  RegisterWorldScreens();
  RegisterEventScreens();
  RegisterServiceScreens();
  RegisterPlatforms();
  GameManager::InstallAsGameManager();
  auto* gm = GameManager::Instance();
  gm->SetKeyValueStore(&env->store);
  gm->SetAudioEngine(&env->audio);
  gm->PreInit();
  gm->Init();
  gm->RunSceneWithId(1, -1);
  Frame(1.0f / 60);
  MainLayer* main = GameManager::GetMainLayer();
  Require(main != nullptr);
  // The keys a new game reads, its save and its parts' saves included.
  main->SaveState(true, false);
  for (const auto& [key, value] : gm->GetUserStore().Mirror()) {
    env->keys.push_back(key);
    env->isListCount.push_back(key.rfind("FB", 0) == 0 && key.size() > 5 &&
                               key.compare(key.size() - 5, 5, "Count") == 0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Clock::shared().setFixed(kNow);
  GameManager* gm = GameManager::Instance();
  MainLayer* main = GameManager::GetMainLayer();
  // The parts as a new start has them (the load below sets every field of the main layer), then
  // this input's save.
  MenuScene* menus = gm->GetMenuScene();
  menus->HideOverlayMenu(true);
  for (int id = 0; Task* task = main->GetTask(id); ++id) task->ResetProgress();
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (PlatformPart* platform = main->GetPlatformLayer(kind)) platform->Reset();
  if (auto* town = dynamic_cast<TownPart*>(menus->GetMenuLayer(kTownMenuId))) town->Reset();
  main->ResetStockMarkets();
  std::unique_ptr<engine::KeyValueStore> file;
  if (OnFile(data, size)) {
    file = FileStoreOf(data, size);
  } else {
    env->store.values.clear();
    Fill(env->store, data, size);
  }
  // The mirror is not emptied: the load reads every key again and sets its entry to what it read,
  // without making the entries anew.
  gm->SetKeyValueStore(file ? file.get() : &env->store);

  LoadAsAtStartUp(*main);
  CheckLoaded(*main);
  // A tap, a tap that levels up, a paid level-up of the derrick when there is the oil.
  main->TapOil({700, 900});
  main->setTapOilCounter(main->GetTapOilNextLevelTapCount() - 1);
  main->TapOil({700, 900});
  if (auto* derrick = dynamic_cast<PlatformLayer*>(main->GetPlatformLayer(0))) derrick->LevelUp(false);
  // The frames' autosave, when it comes (a loaded time stamp more than a minute old), is the save;
  // otherwise the game saves as it does on the way to the background.
  const double stampBefore = main->Timestamp;
  for (int i = 0; i < 3; ++i) Frame(20.0f);
  if (main->Timestamp == stampBefore) main->SaveState(true, false);
  CheckLoaded(*main);
  if (file) {
    Require(file->flush());
    gm->SetKeyValueStore(&env->store);
  }
  return 0;
}
