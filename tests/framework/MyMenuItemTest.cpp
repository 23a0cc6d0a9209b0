// The screens' button: its labels while pressed and disabled, its repeat while held; the jitter
// label and the frame animation that jumps to a frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Sprite.h"
#include "framework/MyAnimate.h"
#include "framework/MyMenuItem.h"
#include "framework/TextButton.h"

namespace {

class MyMenuItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = engine::Files::shared().searchPaths();
    engine::Files::shared().setSearchPaths({"graphics"});
    engine::Clock::shared().setFixed(1000);
  }
  void TearDown() override {
    engine::Clock::shared().useRealTime();
    engine::Files::shared().setSearchPaths(savedPaths_);
    engine::ReleasePool::shared().drain();
  }
  // A 200x100 button whose taps are counted.
  engine::RefPtr<MyMenuItem> MakeItem() {
    engine::Sprite* normal = engine::Sprite::create("empty_texture.png");
    normal->setTextureRect({0, 0, 200, 100});
    engine::RefPtr<MyMenuItem> item(MyMenuItem::create(normal, nullptr, [this](engine::Node*) { ++taps; }));
    return item;
  }
  int taps = 0;
  std::vector<std::string> savedPaths_;
};

TEST_F(MyMenuItemTest, LabelsMoveByTheirPressedOffsetsAndBackExactly) {
  auto item = MakeItem();
  int presses = 0;
  item->pressCallback = [&](MyMenuItem*) { ++presses; };
  item->SetLabelText("Bank", "font_small.fnt");
  item->SetLabel2Text("in 5m", "font_small.fnt");
  item->SetLabelDeltaPosition({-74, 30});
  item->SetLabelSelectedDeltaPosition({0, -9});
  item->SetLabel2DeltaPosition({0, -30});
  item->SetLabel2SelectedDeltaPosition({3, -9});
  EXPECT_EQ(item->GetLabel()->getPosition(), (engine::Vec2{26, 80}));
  EXPECT_EQ(item->GetLabel2()->getPosition(), (engine::Vec2{100, 20}));
  item->selected();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(item->GetLabel()->getPosition(), (engine::Vec2{26, 71}));
  EXPECT_EQ(item->GetLabel2()->getPosition(), (engine::Vec2{103, 11}));
  // An offset set while pressed keeps the pressed shift.
  item->SetLabelDeltaPosition({0, 0});
  EXPECT_EQ(item->GetLabel()->getPosition(), (engine::Vec2{100, 41}));
  item->unselected();
  EXPECT_EQ(item->GetLabel()->getPosition(), (engine::Vec2{100, 50}));
  EXPECT_EQ(item->GetLabel2()->getPosition(), (engine::Vec2{100, 20}));
  EXPECT_EQ(taps, 0);  // pressing is not a tap
  item->activate();
  EXPECT_EQ(taps, 1);

  // A new label starts from the centre with no offsets; whole points for the item.
  item->CreateLabelBMFont("again", "font_small.fnt");
  EXPECT_EQ(item->GetLabelDeltaPosition(), (engine::Vec2{0, 0}));
  item->setPosition({10.7f, 20.2f});
  EXPECT_EQ(item->getPosition(), (engine::Vec2{10, 20}));
  EXPECT_EQ(item->GetLabelWidth(), item->GetLabel()->getContentSize().width);
  item->ReleaseLabel2();
  EXPECT_EQ(item->GetLabel2(), nullptr);
  EXPECT_EQ(item->GetLabel2Width(), 0);
}

TEST_F(MyMenuItemTest, DisabledLabelsTakeTheDisabledColour) {
  auto item = MakeItem();
  item->SetLabelText("EXCHANGE", "font_small.fnt");
  item->SetLabelColor({205, 41, 96});
  item->SetLabel2Scale(0.7f);  // made with the placeholder text
  EXPECT_EQ(item->GetLabel2Text(), "empty");
  item->setEnabled(false);
  EXPECT_EQ(item->GetLabel()->getColor(), (engine::Color3B{140, 163, 187}));
  EXPECT_EQ(item->GetLabel2()->getColor(), (engine::Color3B{140, 163, 187}));
  item->activate();
  EXPECT_EQ(taps, 0);
  item->setEnabled(true);
  EXPECT_EQ(item->GetLabel()->getColor(), (engine::Color3B{205, 41, 96}));
  EXPECT_EQ(item->GetLabel2()->getColor(), (engine::Color3B{255, 255, 255}));
  // Another disabled colour takes effect at the next disabling.
  item->SetLabelDisabledColor({10, 20, 30});
  EXPECT_EQ(item->GetLabel()->getColor(), (engine::Color3B{205, 41, 96}));
  item->setEnabled(false);
  EXPECT_EQ(item->GetLabel()->getColor(), (engine::Color3B{10, 20, 30}));
}

// Held for 3 s with repeats on: at 0.4 s, then after 0.25 s, each gap three quarters of the one
// before, never below 0.0125 s; nothing once released, nothing without repeats.
TEST_F(MyMenuItemTest, HoldingRepeatsFasterAndFaster) {
  auto item = MakeItem();
  item->SetEnableRepeatedEventsOnTapAndHold(true);
  const float dt = 1.0f / 128;  // exact in binary, so the times below fall on frames
  auto hold = [&](float seconds, std::vector<double>* times) {
    const double start = engine::Clock::shared().now();
    item->selected();
    for (int frame = 0; frame < static_cast<int>(seconds / dt); ++frame) {
      engine::Clock::shared().advance(dt);
      const int before = taps;
      item->update(dt);
      if (taps != before && times) times->push_back(engine::Clock::shared().now() - start);
    }
    item->unselected();
  };
  std::vector<double> times;
  hold(3.0f, &times);
  ASSERT_GE(times.size(), 6u);
  const double expected[] = {0.4, 0.65, 0.8375, 0.978125};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], dt) << i;
  std::vector<double> gaps;
  for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  for (size_t i = 1; i < gaps.size(); ++i) EXPECT_LE(gaps[i], gaps[i - 1] + 1e-9) << i;
  for (double gap : gaps) EXPECT_GE(gap, 0.0125 - 1e-9);
  // Near the end the gaps sit at the floor: two frames of 1/128 s.
  EXPECT_NEAR(gaps.back(), 2 * dt, 1e-9);
  EXPECT_GT(times.size(), 100u);

  // A short press does not repeat; a disabled or non-repeating item never does.
  taps = 0;
  hold(0.39f, nullptr);
  EXPECT_EQ(taps, 0);
  item->setEnabled(false);
  hold(1.0f, nullptr);
  EXPECT_EQ(taps, 0);
  item->setEnabled(true);
  item->SetEnableRepeatedEventsOnTapAndHold(false);
  hold(1.0f, nullptr);
  EXPECT_EQ(taps, 0);
}

TEST_F(MyMenuItemTest, TextButtonAlignsAndHitsItsBox) {
  engine::RefPtr<engine::Node> parent(engine::Node::create());
  engine::RefPtr<TextButton> button(TextButton::create());
  button->Setup(parent.get(), 3, 7, 100, 200, 80, 40, "font_small.fnt");
  ASSERT_NE(button->GetLabel(), nullptr);
  EXPECT_EQ(button->GetLabel()->getParent(), parent.get());
  EXPECT_EQ(button->GetLabel()->getString(), "TEXT BUTTON");
  EXPECT_TRUE(button->IsPointInside({60, 180}));  // the corner counts
  EXPECT_TRUE(button->IsPointInside({140, 220}));
  EXPECT_FALSE(button->IsPointInside({141, 200}));
  button->SetTextAlign(EAlignLeft);
  EXPECT_EQ(button->GetLabel()->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
  EXPECT_TRUE(button->IsPointInside({180, 200}));
  EXPECT_FALSE(button->IsPointInside({99, 200}));
  button->SetTextAlign(EAlignTop);  // changes nothing
  EXPECT_EQ(button->GetLabel()->getAnchorPoint(), (engine::Vec2{0, 0.5f}));

  // Jitter stays within its amplitudes around the position and the base angle.
  engine::seedRandom(5);
  button->SetupRandomPosition(0.1f, 0.2f, 10, 4);
  button->SetupRandomRotation(0.1f, 0.3f, 15, 5);
  bool moved = false;
  for (int i = 0; i < 200; ++i) {
    button->update(0.05f);
    const engine::Vec2 p = button->GetLabel()->getPosition();
    EXPECT_LE(std::abs(p.x - 100), 10);
    EXPECT_LE(std::abs(p.y - 200), 4);
    const float angle = button->GetLabel()->getRotation();
    if (angle != 0) {  // 0 until the first tilt
      EXPECT_LE(std::abs(angle - 15), 5);
    }
    moved = moved || p.x != 100;
  }
  EXPECT_TRUE(moved);
  button->Cleanup();
  EXPECT_EQ(parent->getChildren().size(), 0u);
}

TEST_F(MyMenuItemTest, AnimateJumpsToAFrameAndPastTheEndShowsTheLast) {
  engine::RefPtr<engine::Animation> animation(engine::Animation::createWithFiles(
      {"btn_orange_normal.png", "btn_blue_normal.png", "btn_red_normal.png"}, 0.1f));
  ASSERT_NE(animation.get(), nullptr);
  engine::RefPtr<engine::Sprite> sprite(engine::Sprite::create("btn_orange_normal.png"));
  engine::RefPtr<MyAnimate> animate(MyAnimate::create(animation.get()));
  animate->start(sprite.get());
  EXPECT_EQ(animate->GetCurrentFrame(), 0);
  animate->SetCurrentFrame(2, 0.25f);
  EXPECT_EQ(animate->GetCurrentFrame(), 2);
  EXPECT_FLOAT_EQ(animate->getElapsed(), 0.25f);
  EXPECT_TRUE(sprite->isFrameDisplayed(animation->getFrames()[2].get()));
  animate->SetCurrentFrame(9, 0);
  EXPECT_EQ(animate->GetCurrentFrame(), 2);
  // Twice as slow: the pass and the whole action last twice as long.
  animate->SetAnimationDuration(0.6f);
  EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.2f);
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
}

}  // namespace
