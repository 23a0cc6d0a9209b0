/*
 * Keeps the table of service pointers behind Kit free of nulls, so its accessors can dereference
 * without a check. Every install replaces the whole table, and each null entry becomes a pointer
 * to one shared do-nothing object. ScopedKit is built on the same install: it copies the table,
 * installs its own, and installs the copy again when it ends.
 */
#include "plugins/Kit.h"

namespace plugins {

namespace {

// Every service of a kit that has none of them working.
class IdleKit final : public AdMob,
                      public AdColony,
                      public Chartboost,
                      public UnityAds,
                      public GameServices,
                      public Share,
                      public Review,
                      public Push {
 public:
  // Shared by several bases; each does nothing.
  void init() override {}
  void show(const std::string&) override {}
  void cache(const std::string&) override {}
  bool isAvailable(const std::string&) override { return false; }

  void setGDPR(bool) override {}
  // Like the other setListener() overloads here, this drops the pointer, so an idle service never
  // calls a listener back.
  void setListener(AdMobListener*) override {}
  void hide(const std::string&) override {}
  int getCurrBannerHeightInPixel(const std::string&) override { return 0; }

  void setListener(AdColonyListener*) override {}
  int getStatus(const std::string&) override { return 0; }

  void init(const std::optional<std::string>&) override {}
  void setListener(ChartboostListener*) override {}
  void setAutoCacheAds(bool) override {}

  void setListener(UnityAdsListener*) override {}
  bool isReady(const std::string&) override { return false; }

  void setListener(GameServicesListener*) override {}
  void signIn(bool) override {}
  bool isSignedIn() override { return false; }
  void submitScore(const std::string&, int) override {}
  void incrementAchievement(const std::string&, int) override {}
  void unlockAchievement(const std::string&) override {}
  void showAllLeaderboards() override {}
  void showLeaderboard(const std::string&) override {}
  void showAchievements() override {}
  void saveGame(const std::string&, const std::vector<uint8_t>&) override {}
  void loadGameNames() override {}
  void loadGame(const std::string&) override {}

  void setListener(ShareListener*) override {}
  void share(const ShareRecord&) override {}

  void rate() override {}
  void significantEvent() override {}

  void setListener(PushListener*) override {}
};

// Created on first use, which happens inside Kit's constructor. It is therefore complete before
// the Kit is and destroyed after it.
IdleKit& idle() {
  static IdleKit kit;
  return kit;
}

template <class T>
T* orIdle(T* service) {
  // IdleKit has several bases, so the cast moves the pointer to the T part of the object.
  return service ? service : static_cast<T*>(&idle());
}

}  // namespace

Kit& Kit::instance() {
  static Kit kit;
  return kit;
}

// parts_ starts out all null, so it is filled before instance() hands out the first reference.
Kit::Kit() { reset(); }

// Does not merge with the current table. Passing only share, for example, turns the other seven
// services idle.
void Kit::install(const KitParts& parts) {
  parts_.adMob = orIdle(parts.adMob);
  parts_.adColony = orIdle(parts.adColony);
  parts_.chartboost = orIdle(parts.chartboost);
  parts_.unityAds = orIdle(parts.unityAds);
  parts_.gameServices = orIdle(parts.gameServices);
  parts_.share = orIdle(parts.share);
  parts_.review = orIdle(parts.review);
  parts_.push = orIdle(parts.push);
}

void Kit::reset() { install(KitParts{}); }

void install(const KitParts* parts) { Kit::instance().install(parts ? *parts : KitParts{}); }

// previous_ is initialised before the body runs, so it holds the old table. Nested scopes must end
// in reverse order, or an older table ends up installed.
ScopedKit::ScopedKit(const KitParts& parts) : previous_(Kit::instance().parts()) {
  Kit::instance().install(parts);
}

ScopedKit::~ScopedKit() { Kit::instance().install(previous_); }

}  // namespace plugins
