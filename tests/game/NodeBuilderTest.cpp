// The shared node builder: a table's rows become nodes in row order, placed around their origins in
// layout units, and a missing picture or font never breaks a layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Ref.h"
#include "game/NodeBuilder.h"

namespace {

struct Nodes {
  engine::Sprite* box = nullptr;
  engine::Label* title = nullptr;
  engine::Sprite* icon = nullptr;
  engine::Sprite* missing = nullptr;
  engine::Label* noFont = nullptr;
};

enum Origin { kAtLeft, kAtRight, kOriginCount };

using layout::Box;
using layout::Picture;
using layout::Text;

// clang-format off
constexpr layout::NodeRow<Nodes> kRows[] = {
    Box(&Nodes::box, {10, 20, 30}, 100, 40).At(kAtLeft, 5, -5).Anchor({0, 0.5f}).Opacity(76).Z(3),
    Text(&Nodes::title, "A LINE THAT WRAPS", 0.5f).At(kAtRight, 0, 10).Wrap(200).Colour(style::kInk).Tag(7).Z(4).Hidden(),
    Picture(&Nodes::icon, "icon_oil.pvr").At(kAtRight).Scale(0.6f).FlipX().Z(2),
    Picture(&Nodes::missing, "no_such_picture.png").Z(1),
    Text(&Nodes::noFont, "none", 1.0f).Font("no_such_font.fnt").Z(1),
};
// clang-format on

class NodeBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Files::shared().searchPaths();
    engine::Files::shared().setSearchPaths({"graphics", "graphics/phone/sd"});
  }
  void TearDown() override {
    for (engine::Node* node : added_) node->release();
    engine::ReleasePool::shared().drain();
    engine::Files::shared().setSearchPaths(saved_);
  }
  std::vector<std::string> saved_;
  std::vector<engine::Node*> added_;
  std::vector<int> zs_;
};

TEST_F(NodeBuilderTest, RowsBecomeNodesAroundTheirOriginsInRowOrder) {
  const engine::Vec2 origins[kOriginCount] = {{100, 200}, {900, 300}};
  const layout::Frame frame{origins, 2};
  Nodes nodes;
  layout::BuildNodes(nodes, kRows, frame, [&](engine::Node* node, int z) {
    node->retain();
    added_.push_back(node);
    zs_.push_back(z);
  });

  // Every node but the text without a font, in row order with the rows' z.
  ASSERT_EQ(added_.size(), 4u);
  EXPECT_EQ(added_[0], nodes.box);
  EXPECT_EQ(added_[1], nodes.title);
  EXPECT_EQ(added_[2], nodes.icon);
  EXPECT_EQ(added_[3], nodes.missing);
  EXPECT_EQ(zs_, (std::vector<int>{3, 4, 2, 1}));
  EXPECT_EQ(nodes.noFont, nullptr);

  // Offsets and sizes are in units of the frame.
  EXPECT_EQ(nodes.box->getPosition(), (engine::Vec2{110, 190}));
  EXPECT_EQ(nodes.box->getContentSize(), (engine::Size{200, 80}));
  EXPECT_EQ(nodes.box->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
  EXPECT_EQ(nodes.box->getColor(), (engine::Color3B{10, 20, 30}));
  EXPECT_EQ(nodes.box->getOpacity(), 76);
  EXPECT_TRUE(nodes.box->isVisible());

  ASSERT_NE(nodes.title, nullptr);
  EXPECT_EQ(nodes.title->getPosition(), (engine::Vec2{900, 320}));
  EXPECT_EQ(nodes.title->getString(), "A LINE THAT WRAPS");
  EXPECT_FLOAT_EQ(nodes.title->getScaleX(), 0.5f);
  // 200 units wide on screen at scale 0.5: 800 points of the label's own.
  EXPECT_FLOAT_EQ(nodes.title->getMaxLineWidth(), 800);
  EXPECT_EQ(nodes.title->getColor(), style::kInk);
  EXPECT_EQ(nodes.title->getTag(), 7);
  EXPECT_FALSE(nodes.title->isVisible());

  EXPECT_EQ(nodes.icon->getPosition(), (engine::Vec2{900, 300}));
  EXPECT_FLOAT_EQ(nodes.icon->getScaleY(), 0.6f);
  EXPECT_TRUE(nodes.icon->isFlippedX());
  EXPECT_GT(nodes.icon->getContentSize().width, 0);

  // A row with no origin stands at (0, 0); a missing picture is an empty sprite.
  EXPECT_EQ(nodes.missing->getPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(nodes.missing->getContentSize(), (engine::Size{0, 0}));
}

TEST_F(NodeBuilderTest, APictureChosenLaterIsTheSameAsOneFromTheRow) {
  engine::Sprite* fromRow = layout::MakeSpriteNode(Picture(&Nodes::icon, "icon_oil.pvr").place, {});
  engine::Sprite* later = layout::MakeSpriteNode(Picture(&Nodes::icon, nullptr).place, {});
  layout::SetPicture(later, "icon_oil.pvr");
  EXPECT_EQ(later->getContentSize(), fromRow->getContentSize());
  EXPECT_EQ(later->getTexture(), fromRow->getTexture());
  // An unknown picture leaves it empty, as a row with that file would.
  engine::Sprite* unknown = layout::MakeSpriteNode(Picture(&Nodes::icon, nullptr).place, {});
  layout::SetPicture(unknown, "no_such_picture.png");
  EXPECT_EQ(unknown->getContentSize(), (engine::Size{0, 0}));
}

}  // namespace
