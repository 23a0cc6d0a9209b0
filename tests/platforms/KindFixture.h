#pragma once
// One platform kind under test in a launched game with the platforms registered: its page shown
// as a settled swipe leaves it and its construction ended as the player's would.
#include "tests/platforms/PlatformPagesFixture.h"

template <class Kind, int kKind>
class KindTest : public PlatformPagesTest {
 protected:
  void SetUp() override {
    PlatformPagesTest::SetUp();
    if (HasFatalFailure()) return;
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

  Kind* platform = nullptr;
};
