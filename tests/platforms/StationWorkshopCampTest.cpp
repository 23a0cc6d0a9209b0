// The petrol station, the engineering workshop and the geologists' camp in a launched game: the
// cars' trips to the three pumps, the gear and the workshop noises, the instrument's blinking and
// beeping lights and the birdsong.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "platforms/Characters.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformKinds.h"
#include "platforms/Worker.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr float kDt = 1.0f / 60;

class StationWorkshopCampTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    Frame();
    winW = engine::Window::shared().visibleSize().width;
  }
  // The platform of a kind, with every page up to its own open.
  template <class T>
  T* Platform(int kind) {
    for (int k = 0; k < kind; ++k) {
      auto* before = dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(k));
      before->NumOfItems = 1;
      before->SetState(UnderConstruction);
      before->TMinusUnderConstruction = 600;
    }
    auto* p = dynamic_cast<T*>(Main()->GetPlatformLayer(kind));
    EXPECT_NE(p, nullptr);
    if (p) p->SetState(ReadyToBuild);
    Main()->UpdateAvailablePlatformPages();
    return p;
  }
  // Construction ends: the platform works and its machine grows.
  static void Build(PlatformLayer* p) {
    p->NumOfItems = 1;
    p->SetState(UnderConstruction);
    p->OnConstructionDone();
  }
  void Show(int page) {
    Main()->SetSwipeCurrentPage(page, false);
    Main()->OnPageChanged(false);
  }
  void Seconds(float s) {
    for (float t = 0; t < s - kDt / 2; t += kDt) Frame();
  }
  // The plays of the sound since the last call for it.
  int Plays(const std::string& sound) {
    int n = 0;
    size_t& from = seen_[sound];
    for (; from < audio.calls.size(); ++from)
      if (audio.calls[from].op == "play" && audio.calls[from].path.rfind(sound, 0) == 0) ++n;
    return n;
  }
  bool Looping(const std::string& sound) const {
    for (const auto& voice : audio.voices)
      if (voice.loop && voice.path.rfind(sound, 0) == 0) return true;
    return false;
  }

  float winW = 0;

 private:
  std::map<std::string, size_t> seen_;
};

// --- the petrol station ---

class PetrolStationTest : public StationWorkshopCampTest {
 protected:
  void SetUp() override {
    StationWorkshopCampTest::SetUp();
    station = Platform<PetrolStationPlatformLayer>(5);
    ASSERT_NE(station, nullptr);
    for (int c = 0; c < 2; ++c) ASSERT_NE(station->GetCar(c), nullptr);
  }
  // Frames until the trip reaches the state; the seconds it took, or -1.
  float RunUntil(int state, float limit) {
    for (float t = 0; t < limit; t += kDt) {
      Frame();
      if (station->GetTripState() == state) return t + kDt;
    }
    return -1;
  }
  float Half(int car) const { return station->GetCar(car)->getContentSize().width * 0.5f; }
  // The car and its wheels stand off the left edge.
  void ExpectParked(int car) const {
    const float x = station->GetCar(car)->getPositionX();
    EXPECT_FLOAT_EQ(x, -Half(car)) << "car " << car;
    EXPECT_FLOAT_EQ(station->GetFrontWheel(car)->getPositionX(), x + (car == 0 ? 222 : 238));
    EXPECT_FLOAT_EQ(station->GetRearWheel(car)->getPositionX(), x + (car == 0 ? -218 : -204));
  }

  PetrolStationPlatformLayer* station = nullptr;
};

TEST_F(PetrolStationTest, EachTripBringsOneCarToOneOfThreePumpsForThreeSecondsWhileTheOtherWaits) {
  ExpectParked(0);
  ExpectParked(1);
  Seconds(4);
  EXPECT_EQ(station->GetTripState(), Parked);  // no trip before it works
  Build(station);
  const float stopX[] = {winW * 0.5f - 410, winW * 0.5f - 190, winW * 0.5f + 210};
  std::set<int> cars, stops;
  float wait = RunUntil(DrivingIn, 3.1f);
  EXPECT_GE(wait, 1 - kDt);  // the first after 1 to 3 s of work
  for (int trip = 0; trip < 24 && (cars.size() < 2 || stops.size() < 3); ++trip) {
    ASSERT_GT(wait, 0) << "trip " << trip;
    const int car = station->GetActiveCar(), other = 1 - car, stop = station->GetStop();
    ASSERT_TRUE(car == 0 || car == 1);
    ASSERT_TRUE(stop >= 0 && stop <= 2);
    cars.insert(car);
    stops.insert(stop);
    ASSERT_GT(RunUntil(Stopped, 5), 0);
    // At the first frame at or past the pump, at 800 units a second, not moved back.
    const float x = station->GetCar(car)->getPositionX();
    EXPECT_GE(x, stopX[stop]);
    EXPECT_LT(x, stopX[stop] + 800 * kDt + 0.01f);
    EXPECT_FLOAT_EQ(station->GetFrontWheel(car)->getPositionX(), x + (car == 0 ? 222 : 238));
    EXPECT_FLOAT_EQ(station->GetRearWheel(car)->getPositionX(), x + (car == 0 ? -218 : -204));
    ExpectParked(other);
    EXPECT_NEAR(RunUntil(DrivingOut, 4), 3, 2 * kDt);
    EXPECT_FLOAT_EQ(station->GetCar(car)->getPositionX(), x);  // stood still at the pump
    ASSERT_GT(RunUntil(Parked, 4), 0);
    ExpectParked(car);
    EXPECT_FLOAT_EQ(station->GetTripTimer(), 3);
    wait = RunUntil(DrivingIn, 4);
    EXPECT_NEAR(wait, 3, 2 * kDt);  // 3 s between trips
  }
  EXPECT_EQ(cars.size(), 2u);
  EXPECT_EQ(stops.size(), 3u);
}

TEST_F(PetrolStationTest, ACarBouncesFourUnitsAboutItsWheelsOnlyDuringItsTrip) {
  Build(station);
  ASSERT_GT(RunUntil(DrivingIn, 3.1f), 0);
  const int car = station->GetActiveCar();
  engine::Sprite* body = station->GetCar(car);
  const float wheelY = station->GetFrontWheel(car)->getPositionY();
  float low = 1e9f, high = -1e9f;
  while (station->GetTripState() != Parked) {
    Frame();
    low = std::min(low, body->getPositionY());
    high = std::max(high, body->getPositionY());
  }
  EXPECT_FLOAT_EQ(low, wheelY - 4);
  EXPECT_FLOAT_EQ(high, wheelY + 4);
  const float parkedY = body->getPositionY();
  Seconds(2);
  EXPECT_FLOAT_EQ(body->getPositionY(), parkedY);
}

TEST_F(PetrolStationTest, AResetParksTheCarAtOnceAndStoppingWorkSendsItAway) {
  Show(6);
  Build(station);
  ASSERT_GT(RunUntil(DrivingIn, 3.1f), 0);
  Seconds(0.2f);
  const int car = station->GetActiveCar();
  EXPECT_TRUE(Looping("car_engine"));
  // Stopping work: an arriving car turns and leaves on its own.
  station->HidePlatformSpecificStuff(false);
  EXPECT_EQ(station->GetTripState(), DrivingOut);
  const float x = station->GetCar(car)->getPositionX();
  Frame();
  EXPECT_GT(station->GetCar(car)->getPositionX(), x);
  // A reset: parked at once, wheels too, and silent.
  station->HidePlatformSpecificStuff(true);
  EXPECT_EQ(station->GetTripState(), Parked);
  EXPECT_EQ(station->GetActiveCar(), -1);
  ExpectParked(car);
  EXPECT_FALSE(Looping("car_engine"));
  EXPECT_EQ(station->GetAudioId(), -1);
  EXPECT_GE(station->GetTripTimer(), 1);
  EXPECT_LT(station->GetTripTimer(), 3);
  station->SetState(NeedsRebuild);
  Seconds(5);
  EXPECT_EQ(station->GetTripState(), Parked);
  Build(station);
  const float next = RunUntil(DrivingIn, 3.1f);
  EXPECT_GE(next, 1 - kDt);
}

TEST_F(PetrolStationTest, TheEngineAndTheHornAreHeardOnlyOnThePageDuringATrip) {
  Build(station);
  Show(1);
  Plays("car_horn");
  Seconds(12);
  EXPECT_EQ(Plays("car_horn"), 0);
  EXPECT_EQ(Plays("car_engine"), 0);
  while (station->GetTripState() == Parked) Frame();
  EXPECT_FALSE(Looping("car_engine"));  // another page
  Show(6);
  EXPECT_TRUE(Looping("car_engine"));
  Frame();
  EXPECT_EQ(Plays("car_horn"), 1);  // more than 10 s since the last check: at once
  Show(1);
  EXPECT_FALSE(Looping("car_engine"));
  // A horn check on the page with no car out restarts the 10 s wait silently.
  Show(6);
  station->HidePlatformSpecificStuff(true);
  engine::Clock::shared().advance(11);
  Frame();
  EXPECT_EQ(Plays("car_horn"), 0);
  ASSERT_GT(RunUntil(DrivingIn, 3.1f), 0);
  Seconds(3);
  EXPECT_EQ(Plays("car_horn"), 0);  // not 10 s yet since the silent check
  // A clock set back counts as due.
  engine::Clock::shared().setFixed(Now() - 3600);
  Frame();
  EXPECT_EQ(Plays("car_horn"), 1);
}

TEST_F(PetrolStationTest, TheAttendantStandsAtTheCounterUnmirroredAndTheOtherWorkerWalks) {
  Show(6);
  Build(station);
  Worker* attendant = station->GetWorkerA();
  Worker* walker = station->GetWorkerB();
  ASSERT_NE(attendant, nullptr);
  ASSERT_NE(walker, nullptr);
  const float top = station->GetGroundPlatformTopY();
  bool walked = false;
  for (int i = 0; i < 60 * 40; ++i) {
    Frame();
    ASSERT_FALSE(attendant->GetBody()->isFlippedX());
    EXPECT_NEAR(attendant->GetPositionX(), 860, 0.01f);
    EXPECT_NEAR(attendant->GetPositionY(), top + 782, 0.01f);
    walked = walked || walker->GetState() == EntityState::Walking;
  }
  EXPECT_TRUE(walked);
}

// --- the engineering workshop ---

class EngineeringTest : public StationWorkshopCampTest {
 protected:
  void SetUp() override {
    StationWorkshopCampTest::SetUp();
    workshop = Platform<EngineeringPlatformLayer>(6);
    ASSERT_NE(workshop, nullptr);
    ASSERT_NE(workshop->GetGear(), nullptr);
  }
  EngineeringPlatformLayer* workshop = nullptr;
};

TEST_F(EngineeringTest, TheGearStandsStillWhileItGrowsThenTurnsOnceASecond) {
  engine::Sprite* gear = workshop->GetGear();
  EXPECT_FALSE(gear->isVisible());
  Seconds(1);
  EXPECT_EQ(gear->getRotation(), 0);  // not working
  Build(workshop);
  EXPECT_TRUE(gear->isVisible());
  EXPECT_EQ(gear->getScaleX(), 0);  // grows on its whole scale
  EXPECT_EQ(gear->getScaleY(), 0);
  int frames = 0;
  while (gear->getNumberOfRunningActions() > 0 && frames < 120) {
    EXPECT_EQ(gear->getRotation(), 0) << frames;
    Frame();
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 2);  // the half-second grow
  // The frame that ends the grow turns it already: 360 degrees a second.
  EXPECT_NEAR(gear->getRotation(), 6, 0.01f);
  float last = gear->getRotation(), turned = 0;
  for (int i = 0; i < 90; ++i) {
    Frame();
    const float r = gear->getRotation();
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 360);
    turned += r >= last ? r - last : r + 360 - last;
    last = r;
  }
  EXPECT_NEAR(turned, 540, 0.1f);
  // Not working: it stops where it is.
  workshop->SetState(NeedsRebuild);
  Seconds(0.5f);
  EXPECT_EQ(gear->getRotation(), last);
  EXPECT_FALSE(gear->isVisible());
}

TEST_F(EngineeringTest, WorkshopNoisesComeFiveToTenSecondsApartOnItsPageWhileItWorks) {
  Show(7);
  Seconds(25);
  auto noises = [&] {
    return Plays("engineering1") + Plays("engineering2") + Plays("engineering3") + Plays("engineering4");
  };
  EXPECT_EQ(noises(), 0);  // not working: the timer restarts silently
  const double lastCheck = workshop->GetLastSoundTime();
  EXPECT_GT(lastCheck, kStartTime);
  Build(workshop);
  double previous = workshop->GetLastSoundTime();
  int heard = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    Frame();
    if (workshop->GetLastSoundTime() == previous) continue;
    const double gap = workshop->GetLastSoundTime() - previous;
    EXPECT_GE(gap, 5 - kDt);
    EXPECT_LE(gap, 10 + 2 * kDt);
    EXPECT_GE(workshop->GetSoundInterval(), 5);
    EXPECT_LT(workshop->GetSoundInterval(), 10);
    EXPECT_EQ(noises(), 1);
    ++heard;
    previous = workshop->GetLastSoundTime();
  }
  EXPECT_GE(heard, 6);
  EXPECT_LE(heard, 12);
  // Off its page it is quiet and the timer waits.
  Show(1);
  Seconds(12);
  EXPECT_EQ(noises(), 0);
  EXPECT_EQ(workshop->GetLastSoundTime(), previous);
  // A clock set back counts as due.
  Show(7);
  engine::Clock::shared().setFixed(previous - 3600);
  Frame();
  EXPECT_EQ(noises(), 1);
}

// --- the geologists' camp ---

class GeoCampTest : public StationWorkshopCampTest {
 protected:
  void SetUp() override {
    StationWorkshopCampTest::SetUp();
    camp = Platform<GeoPlatformLayer>(7);
    ASSERT_NE(camp, nullptr);
    ASSERT_NE(camp->GetInstrument(), nullptr);
    ASSERT_NE(camp->GetGreenLight(), nullptr);
    ASSERT_NE(camp->GetRedLight(), nullptr);
  }
  GeoPlatformLayer* camp = nullptr;
};

TEST_F(GeoCampTest, TheSiteShowsEmptyUntilTheCampWorksAndTheThirdCloudAlways) {
  ASSERT_NE(camp->GetSite(), nullptr);
  EXPECT_TRUE(camp->GetSite()->isVisible());
  EXPECT_EQ(camp->GetSite()->getTexture(), camp->GetEmptySiteTexture());
  EXPECT_TRUE(camp->GetThirdCloud()->isVisible());
  EXPECT_FALSE(camp->GetInstrument()->isVisible());
  EXPECT_EQ(camp->GetGeologist(), nullptr);
  Build(camp);
  EXPECT_EQ(camp->GetSite()->getTexture(), camp->GetCampTexture());
  EXPECT_TRUE(camp->GetInstrument()->isVisible());
  ASSERT_NE(camp->GetGeologist(), nullptr);
  ASSERT_NE(camp->GetGeophysicist(), nullptr);
  ASSERT_NE(camp->GetInstrumentEffect(), nullptr);
  camp->SpawnPlatformSpecificStuff();  // an effect that exists is not made twice
  int live = 0;
  for (auto node = MainLayerPools::Current()->ParticleEffects(6).LiveList().head; node; node = node->next)
    ++live;
  EXPECT_EQ(live, 1);
  const float top = camp->GetGroundPlatformTopY();
  Seconds(1);
  EXPECT_NEAR(camp->GetGeologist()->GetPositionX(), 880, 0.01f);
  EXPECT_NEAR(camp->GetGeologist()->GetPositionY(), top - 80, 0.01f);
  EXPECT_NEAR(camp->GetGeophysicist()->GetPositionX(), 300, 0.01f);
  EXPECT_NEAR(camp->GetGeophysicist()->GetPositionY(), top - 90, 0.01f);
  camp->SetState(NeedsRebuild);
  camp->HidePlatformSpecificStuff(false);
  EXPECT_EQ(camp->GetSite()->getTexture(), camp->GetEmptySiteTexture());
  EXPECT_TRUE(camp->GetSite()->isVisible());
  EXPECT_TRUE(camp->GetThirdCloud()->isVisible());
  EXPECT_FALSE(camp->GetInstrument()->isVisible());
  EXPECT_FALSE(camp->GetGreenLight()->isVisible());
  EXPECT_EQ(camp->GetInstrumentEffect(), nullptr);
}

TEST_F(GeoCampTest, TheLightsBlinkOnlyOnceTheInstrumentHasGrownAndBeepOnThePage) {
  Show(8);
  Plays("geo_beep");
  Build(camp);
  EXPECT_GE(camp->GetGreenLightTimer(), 1);
  EXPECT_LT(camp->GetGreenLightTimer(), 3);
  EXPECT_GE(camp->GetRedLightTimer(), 1);
  EXPECT_LT(camp->GetRedLightTimer(), 3);
  const float green = camp->GetGreenLightTimer();
  while (camp->GetInstrument()->getNumberOfRunningActions() > 0) Frame();
  // Waited for the grow: only the frame that ended it counted.
  EXPECT_NEAR(camp->GetGreenLightTimer(), green - kDt, 1e-4f);
  int flips = 0, beeps = 0;
  bool shown = camp->GetGreenLight()->isVisible();
  float since = 0;
  for (int i = 0; i < 60 * 30; ++i) {
    Frame();
    since += kDt;
    beeps += Plays("geo_beep");
    if (camp->GetGreenLight()->isVisible() == shown) continue;
    shown = !shown;
    if (flips++ > 0) {
      EXPECT_GE(since, 1 - kDt);
      EXPECT_LE(since, 3 + kDt);
    }
    since = 0;
  }
  EXPECT_GE(flips, 10);
  EXPECT_LE(flips, 31);
  EXPECT_GE(beeps, 2 * flips - 4);  // green's and red's
  // Off the page they blink in silence.
  Show(1);
  Seconds(10);
  EXPECT_EQ(Plays("geo_beep"), 0);
}

TEST_F(GeoCampTest, ALoadIntoWorkSkipsTheGrowAndBothLightsFlipAndBeepOnTheFirstFrame) {
  Show(8);
  camp->NumOfItems = 1;
  camp->SetState(Working);  // as a load does: no grow
  EXPECT_TRUE(camp->GetGreenLight()->isVisible());
  EXPECT_TRUE(camp->GetRedLight()->isVisible());
  EXPECT_EQ(camp->GetGreenLightTimer(), 0);
  EXPECT_EQ(camp->GetRedLightTimer(), 0);
  Plays("geo_beep");
  Frame();
  EXPECT_FALSE(camp->GetGreenLight()->isVisible());
  EXPECT_FALSE(camp->GetRedLight()->isVisible());
  EXPECT_EQ(Plays("geo_beep"), 2);  // two in one frame
}

TEST_F(GeoCampTest, BirdsSingFiveToFifteenSecondsApartOnlyOnThePageWhileItWorks) {
  Show(8);
  Seconds(20);
  EXPECT_EQ(Plays("birds"), 0);  // not working
  Build(camp);
  Show(1);
  Seconds(20);
  EXPECT_EQ(Plays("birds"), 0);  // another page
  Show(8);
  Frame();
  EXPECT_EQ(Plays("birds"), 1);  // overdue: at once
  double previous = camp->GetLastBirdsongTime();
  int songs = 0;
  for (int i = 0; i < 60 * 90; ++i) {
    Frame();
    if (camp->GetLastBirdsongTime() == previous) continue;
    const double gap = camp->GetLastBirdsongTime() - previous;
    EXPECT_GE(gap, 5 - kDt);
    EXPECT_LE(gap, 15 + 2 * kDt);
    EXPECT_EQ(Plays("birds"), 1);
    ++songs;
    previous = camp->GetLastBirdsongTime();
  }
  EXPECT_GE(songs, 6);
  EXPECT_LE(songs, 18);
  // A clock set back counts as due.
  engine::Clock::shared().setFixed(previous - 3600);
  Frame();
  EXPECT_EQ(Plays("birds"), 1);
}

}  // namespace
