#pragma once
// A launched game with the platforms registered, for tests of kinds on their pages: a kind put
// under construction with every page up to its own open, a page shown as a settled swipe leaves
// it, frames by the second, and the sounds played since a mark.
#include <cstddef>
#include <string>

#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/game/GameFixture.h"

class PlatformPagesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    Frame();
  }
  // The platform of a kind under construction, with every page up to its own open.
  template <class T>
  T* Building(int kind) {
    auto* p = dynamic_cast<T*>(Main()->GetPlatformLayer(kind));
    EXPECT_NE(p, nullptr);
    if (!p) return nullptr;
    for (int k = 0; k <= kind; ++k) {
      auto* before = dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(k));
      before->NumOfItems = 1;
      before->SetState(UnderConstruction);
      before->TMinusUnderConstruction = 600;
    }
    Main()->UpdateAvailablePlatformPages();
    return p;
  }
  // Sounds started since the last mark whose name starts with the text.
  int Plays(const std::string& sound) const {
    int n = 0;
    for (std::size_t i = seen_; i < audio.calls.size(); ++i)
      if (audio.calls[i].op == "play" && audio.calls[i].path.rfind(sound, 0) == 0) ++n;
    return n;
  }
  // Looping voices playing now whose name starts with the text.
  int Looping(const std::string& sound) const {
    int n = 0;
    for (const auto& voice : audio.voices) n += voice.loop && voice.path.rfind(sound, 0) == 0;
    return n;
  }
  void Mark() { seen_ = audio.calls.size(); }
  void Show(int page) {
    Main()->SetSwipeCurrentPage(page, false);
    Main()->OnPageChanged(false);
  }
  void Frames(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) Frame();
  }

 private:
  std::size_t seen_ = 0;
};
