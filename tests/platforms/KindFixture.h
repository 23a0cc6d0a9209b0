#pragma once
// A launched game with the platforms registered and one platform kind under test: its page shown
// as a settled swipe leaves it, its construction ended as the player's would, and the sounds
// started since a mark.
#include <string>

#include "platforms/MainLayerPlatformHost.h"
#include "tests/game/GameFixture.h"

template <class Kind, int kKind>
class KindTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    Launch();
    Frame();
    platform = dynamic_cast<Kind*>(Main()->GetPlatformLayer(kKind));
    ASSERT_NE(platform, nullptr);
  }
  void ShowPage(int page) {
    Main()->SetSwipeCurrentPage(page, false);
    platform->OnMainLayerPageChanged();
  }
  void Build() {
    platform->NumOfItems = 1;
    platform->SetState(UnderConstruction);
    platform->OnConstructionDone();
  }
  // Sounds started since the last mark whose name starts with the text.
  int Plays(const std::string& name) const {
    int n = 0;
    for (size_t i = seen_; i < audio.calls.size(); ++i)
      if (audio.calls[i].op == "play" && audio.calls[i].path.rfind(name, 0) == 0) ++n;
    return n;
  }
  void Mark() { seen_ = audio.calls.size(); }

  Kind* platform = nullptr;

 private:
  size_t seen_ = 0;
};
