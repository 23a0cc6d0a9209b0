// Feeds arbitrary stored settings to the game's load, runs frames, saves and loads again. The input
// is a list of entries: two bytes choose one of the keys the game reads, one byte the stored form,
// then the value (4 bytes for an int or float, a length byte and text for a string). A crash, a
// hang or a loaded value out of its range is a finding.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "events/EventScreens.h"
#include "framework/AdManager.h"
#include "framework/AppConfig.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/StockMarket.h"
#include "game/Task.h"
#include "host/FakeHost.h"
#include "host/Host.h"
#include "plugins/FakeKit.h"
#include "plugins/Kit.h"
#include "screens/ManagementScreens.h"
#include "services/ServiceScreens.h"
#include "tests/framework/FakeStore.h"
#include "world/WorldScreens.h"

namespace {

constexpr double kNow = 700000000;

struct Environment {
  host::FakeHost fakeHost;
  host::ScopedBridge bridge{fakeHost.bridge()};
  plugins::FakeKit fakeKit;
  plugins::ScopedKit kit{fakeKit.parts()};
  engine::RecordingAudio audio;
  std::vector<std::string> keys;  // every key a new game reads
  double frameTime = 1000;
};

Environment* env = nullptr;

void Frame(float dt) {
  engine::Clock::shared().advance(dt);
  env->frameTime += dt;
  engine::Director::shared().runFrame(env->frameTime);
}

MainLayer* Launch(FakeStore& store) {
  auto* gm = GameManager::Instance();
  gm->SetKeyValueStore(&store);
  gm->SetAudioEngine(&env->audio);
  gm->PreInit();
  gm->Init();
  gm->RunSceneWithId(1, -1);
  Frame(1.0f / 60);
  return GameManager::GetMainLayer();
}

void Stop() {
  GameManagerBase::DestroyInstance();
  engine::TouchDispatcher::shared().reset();
  engine::Director::shared().end();
  engine::ReleasePool::shared().drain();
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
  for (int k = 0; k < kPlatformKindCount; ++k) {
    Require(m.GetManagersCount(k) >= 0 && m.GetManagersCount(k) <= kMaxManagersPerPlatform);
    Require(m.GetMilestonesReachedForPlatform(k) >= 0 &&
            m.GetMilestonesReachedForPlatform(k) <= kMaxMilestones);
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

void Fill(FakeStore& store, const uint8_t* data, size_t size) {
  size_t i = 0;
  auto byte = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
  while (i + 3 <= size) {
    const std::string& key = env->keys[(byte() | byte() << 8) % env->keys.size()];
    switch (byte() % 5) {
      case 0:
        store.values[key] = (byte() & 1) != 0;
        break;
      case 1: {
        int32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= static_cast<int32_t>(byte()) << (8 * b);
        store.values[key] = static_cast<int>(v);
        break;
      }
      case 2: {
        uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(byte()) << (8 * b);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        store.values[key] = v;
        break;
      }
      default: {
        size_t n = byte();
        std::string text;
        for (size_t c = 0; c < n && i < size; ++c) text += static_cast<char>(byte());
        store.values[key] = text;
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Window::shared().setFrameSize({768, 1024});
  engine::Clock::shared().setFixed(kNow);
  env = new Environment();
  RegisterManagementScreens();
  RegisterWorldScreens();
  RegisterEventScreens();
  RegisterServiceScreens();
  GameManager::InstallAsGameManager();
  // The keys a new game reads, its save and its parts' saves included.
  FakeStore store;
  if (MainLayer* main = Launch(store)) main->SaveState(true, false);
  for (const auto& [key, value] : GameManager::Instance()->GetUserStore().Mirror()) env->keys.push_back(key);
  Stop();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Clock::shared().setFixed(kNow);
  FakeStore store;
  Fill(store, data, size);
  MainLayer* main = Launch(store);
  Require(main != nullptr);
  CheckLoaded(*main);
  for (int i = 0; i < 5; ++i) Frame(20.0f);
  main->OnApplicationEnterBackground();
  Stop();
  // Its own save loads back in range too.
  main = Launch(store);
  Require(main != nullptr);
  CheckLoaded(*main);
  Stop();
  return 0;
}
