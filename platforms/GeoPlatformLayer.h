#pragma once
// The geologists' camp, the eighth page: a field camp on a meadow where a geologist and a
// geophysicist work beside a measuring instrument that blinks a green and a red light, beeps and
// throws up oil, with birdsong now and then. The site's picture never goes: it shows the empty
// site until the platform works and the camp while it works.
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "platforms/PlatformKindClass.h"

class Geologist;
class Geophysicist;
class ParticleEffect;

class GeoPlatformLayer : public PlatformLayer {
 public:
  GAME_PLATFORM_KIND_PRODUCTION(GeoPlatformLayer)

  void Setup(int kind) override;
  void update(float dt) override;
  void SetVisibleWorkingPlatform(bool visible) override;
  void ShowWorkingPlatform() override;
  void SpawnPlatformSpecificStuff() override;
  void HidePlatformSpecificStuff(bool immediately) override;

  engine::Sprite* GetSite() const { return site_; }
  engine::Sprite* GetThirdCloud() const { return cloud3_; }
  engine::Sprite* GetInstrument() const { return instrument_; }
  engine::Sprite* GetGreenLight() const { return greenLight_; }
  engine::Sprite* GetRedLight() const { return redLight_; }
  ParticleEffect* GetInstrumentEffect() const { return effect_; }
  float GetGreenLightTimer() const { return greenTimer_; }
  float GetRedLightTimer() const { return redTimer_; }
  Geologist* GetGeologist() const { return geologist_; }
  Geophysicist* GetGeophysicist() const { return geophysicist_; }
  double GetLastBirdsongTime() const { return lastBirdsongTime_; }
  float GetBirdsongInterval() const { return birdsongInterval_; }
  // The site's two pictures.
  engine::Texture* GetEmptySiteTexture() const { return emptySite_.get(); }
  engine::Texture* GetCampTexture() const { return camp_.get(); }

 private:
  engine::Sprite* site_ = nullptr;
  engine::Sprite* cloud3_ = nullptr;
  engine::Sprite* instrument_ = nullptr;
  engine::Sprite* greenLight_ = nullptr;
  engine::Sprite* redLight_ = nullptr;
  ParticleEffect* effect_ = nullptr;
  float greenTimer_ = 0;
  float redTimer_ = 0;
  Geologist* geologist_ = nullptr;
  Geophysicist* geophysicist_ = nullptr;
  double lastBirdsongTime_ = 0;
  float birdsongInterval_ = 0;
  engine::RefPtr<engine::Texture> emptySite_;
  engine::RefPtr<engine::Texture> camp_;
};
