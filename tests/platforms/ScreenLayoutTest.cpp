// What the player reads stays readable on a tablet and on a tall phone: every label of the main
// screen lies inside the window, and none lies under the head bar unless the head bar carries it;
// on every screen, in each of its faces, every text lies inside the window, on the picture that
// carries it and clear of the other texts, and every button on a panel lies inside the panel.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/MenuScene.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "screens/FullscreenLayer.h"
#include "screens/SettingsLayer.h"
#include "tests/game/GameFixture.h"

namespace {

struct WindowFrame {
  float width, height;
};

// The world rectangle a node covers (its content through every transform above it).
engine::Rect WorldBox(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace({0, 0});
  const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  const float slack = 0.5f;
  return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
         inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The screen's shown back item (tag 0) with its picture: a sprite, or a button showing one.
const engine::Node* BackItem(const engine::Node* node) {
  if (!node->isVisible()) return nullptr;
  if (node->getTag() == FullscreenLayer::kTagBack) {
    if (dynamic_cast<const engine::Sprite*>(node)) return node;
    auto* button = dynamic_cast<const engine::Button*>(node);
    if (button && dynamic_cast<const engine::Sprite*>(button->getNormalImage())) return node;
  }
  for (const engine::Node* child : node->getChildren())
    if (const engine::Node* found = BackItem(child)) return found;
  return nullptr;
}

// Every label under a node that the player sees: shown, not empty, and not on a page swiped away.
void CollectLabels(const engine::Node* node, std::vector<const engine::Label*>& out) {
  if (!node->isVisible()) return;
  if (auto* label = dynamic_cast<const engine::Label*>(node))
    if (!label->getString().empty() && label->getOpacity() > 0) out.push_back(label);
  for (const engine::Node* child : node->getChildren()) CollectLabels(child, out);
}

class ScreenLayoutTest : public GameTest, public ::testing::WithParamInterface<WindowFrame> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Window::shared().setFrameSize({GetParam().width, GetParam().height});
    RegisterPlatforms();
    Launch();
    Frame();
    Frame();
  }
  engine::Rect WindowBox() {
    const engine::Size size = engine::Window::shared().visibleSize();
    return {0, 0, size.width, size.height};
  }
};

TEST_P(ScreenLayoutTest, MainScreenLabelsLieInsideTheWindowAndClearOfTheHeadBar) {
  MainLayer& m = *Main();
  // A built derrick shows its name, rate line, stack, badges and level-up price.
  auto* derrick = dynamic_cast<PlatformLayer*>(m.GetPlatformLayer(0));
  ASSERT_NE(derrick, nullptr);
  derrick->SetState(UnderConstruction);
  derrick->OnConstructionDone();
  derrick->ShowPlatformName();
  for (int i = 0; i < 60; ++i) Frame();
  ASSERT_NE(m.GetHead().bar, nullptr);
  const engine::Rect head = WorldBox(m.GetHead().bar);
  // The tap strip hangs under the head bar: nothing else reads there either.
  engine::Rect underHead = head;
  if (m.GetHead().tapBarBack) {
    const engine::Rect strip = WorldBox(m.GetHead().tapBarBack);
    underHead = {head.minX(), strip.minY(), head.size.width, head.maxY() - strip.minY()};
  }
  std::vector<const engine::Label*> labels;
  CollectLabels(&m, labels);
  ASSERT_FALSE(labels.empty());
  int headLabels = 0;
  for (const engine::Label* label : labels) {
    const engine::Rect box = WorldBox(label);
    // Pages swiped away lie beside the window as a whole: only what lies over it counts.
    if (!Overlap(box, WindowBox())) continue;
    SCOPED_TRACE(label->getString());
    EXPECT_TRUE(Inside(box, WindowBox()))
        << box.minX() << "," << box.minY() << " " << box.size.width << "x" << box.size.height;
    if (Inside(box, head)) {
      ++headLabels;
      continue;
    }
    EXPECT_FALSE(Overlap(box, underHead))
        << "top " << box.maxY() << " under the head's bottom " << underHead.minY();
  }
  // The page counter and the oil and cash counters ride on the head bar.
  EXPECT_GE(headLabels, 3);
}

// Every screen: its title reads inside the window, and a back item with a picture takes the
// player back out (but out of the modal please-wait screen).
TEST_P(ScreenLayoutTest, EveryScreenShowsItsTitleInsideTheWindowAndAWayBack) {
  MenuScene* scene = GameManager::Instance()->GetMenuScene();
  ASSERT_NE(scene, nullptr);
  int screens = 0;
  for (int id = 1; id < 64; ++id) {
    auto* screen = dynamic_cast<FullscreenLayer*>(scene->GetMenuLayer(id));
    if (!screen) continue;
    SCOPED_TRACE(screen->typeName());
    ++screens;
    scene->ShowMenu(id);
    // The popups' entrances (the video icon's, which holds the back item while it pops in) end.
    for (int i = 0; i < 48; ++i) Frame();
    engine::Label* title = screen->GetTitleLabel();
    if (title && !title->getString().empty() && title->isVisible()) {
      const engine::Rect box = WorldBox(title);
      EXPECT_TRUE(Inside(box, WindowBox())) << title->getString() << ": " << box.minX() << "," << box.minY()
                                            << " to " << box.maxX() << "," << box.maxY();
    }
    // The crisis is left only through one of its choices, a friend's investment through its collect.
    if (id == ToInt(MenuLayerId::Crisis) || id == ToInt(MenuLayerId::FriendInvestsInStocks)) {
      scene->HideOverlayMenu(false);
      Frame();
      continue;
    }
    const engine::Node* back = BackItem(screen);
    if (id == static_cast<int>(MenuLayerId::PleaseWait)) {
      // Modal while the store has the player: only the game closes it.
      EXPECT_EQ(back, nullptr);
      scene->HideOverlayMenu(false);
      Frame();
      continue;
    }
    ASSERT_NE(back, nullptr) << "no back item with a picture";
    EXPECT_TRUE(Inside(WorldBox(back), WindowBox()));
    // A locked screen's notice holds the back item; its own close leaves the screen.
    if (screen->IsLockedDialogVisible()) {
      screen->HideLockedDialog(true);
    } else {
      // A popup that pays before it may close (the milestone) gets the time to pay.
      for (int i = 0; i < 180 && !screen->CanHide(); ++i) Frame();
      screen->MenuCallback(const_cast<engine::Node*>(back));
    }
    // A popup that plays its way out (the free gift) closes within a second.
    for (int i = 0; i < 60 && screen->isVisible(); ++i) Frame();
    EXPECT_FALSE(scene->IsOverlayMenuVisible(id)) << "back closes the screen";
    scene->HideOverlayMenu(false);
    Frame();
  }
  EXPECT_GT(screens, 10);
}

// --- every text inside its box ---

// What the player sees of a label: the box around its glyphs, in window points.
engine::Rect InkBox(const engine::Label* label) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (const engine::Label::PlacedGlyph& g : label->getPlacedGlyphs()) {
    if (g.size.width <= 0 || g.size.height <= 0) continue;
    const float gx1 = g.origin.x + g.size.width, gy1 = g.origin.y + g.size.height;
    x0 = any ? std::min(x0, g.origin.x) : g.origin.x;
    y0 = any ? std::min(y0, g.origin.y) : g.origin.y;
    x1 = any ? std::max(x1, gx1) : gx1;
    y1 = any ? std::max(y1, gy1) : gy1;
    any = true;
  }
  if (!any) return {};
  return engine::boundsOf(label->nodeToWorld(), {x0, y0, x1 - x0, y1 - y0});
}

// The picture a node shows: a sprite itself, or a button's normal image.
const engine::Node* Picture(const engine::Node* node) {
  if (dynamic_cast<const engine::Sprite*>(node)) return node;
  if (auto* button = dynamic_cast<const engine::Button*>(node))
    if (dynamic_cast<const engine::Sprite*>(button->getNormalImage())) return button->getNormalImage();
  return nullptr;
}

engine::Vec2 Middle(const engine::Rect& r) {
  return {r.minX() + r.size.width / 2, r.minY() + r.size.height / 2};
}

// Every shown node under a node, in the order they are drawn (children are kept in z order).
void CollectShown(const engine::Node* node, std::vector<const engine::Node*>& out) {
  if (!node->isVisible() || node->getOpacity() == 0) return;
  out.push_back(node);
  for (const engine::Node* child : node->getChildren()) CollectShown(child, out);
}

// A button by what it reads (its first text), else by its picture.
std::string ButtonName(const engine::Node* button) {
  std::vector<const engine::Label*> labels;
  CollectLabels(button, labels);
  return labels.empty() ? button->describeContent() : labels.front()->getString();
}

// A fault of a shown screen: which text (or button), and what is wrong with it.
struct Fault {
  std::string text, what;
};

std::string Where(const engine::Rect& r) {
  std::ostringstream out;
  out << "[" << r.minX() << "," << r.minY() << "," << r.maxX() << "," << r.maxY() << "]";
  return out.str();
}

// The texts of one shown screen cut by the window, running off what carries them, or over each
// other. A text under a dim that covers the window (a dialog's) is out of play.
std::vector<Fault> TextFaults(const engine::Node* root, const engine::Rect& window) {
  std::vector<const engine::Node*> shown;
  CollectShown(root, shown);
  size_t dim = 0;
  for (size_t i = 0; i < shown.size(); ++i)
    if (Picture(shown[i]) == shown[i] && shown[i]->getOpacity() >= 100 && Inside(window, WorldBox(shown[i])))
      dim = i;
  struct Text {
    const engine::Label* label;
    engine::Rect ink;
    size_t order;
  };
  std::vector<Text> texts;
  std::vector<std::pair<const engine::Node*, size_t>> pictures, buttons;
  for (size_t i = dim + 1; i < shown.size(); ++i) {
    if (dynamic_cast<const engine::Button*>(shown[i]) && Picture(shown[i])) buttons.push_back({shown[i], i});
    if (auto* label = dynamic_cast<const engine::Label*>(shown[i])) {
      if (label->getString().empty()) continue;
      const engine::Rect ink = InkBox(label);
      if (ink.size.width <= 0 || !Overlap(ink, window)) continue;  // swiped or scrolled away
      texts.push_back({label, ink, i});
    } else if (Picture(shown[i]) == shown[i]) {
      pictures.push_back({shown[i], i});
    }
  }
  std::vector<Fault> faults;
  for (const Text& t : texts) {
    if (!Inside(t.ink, window)) faults.push_back({t.label->getString(), "cut by the window " + Where(t.ink)});
    // What carries it: its parent's picture, and the least picture drawn before it that it stands
    // on, centred across (a button's or a plate's lines).
    std::vector<const engine::Node*> carriers;
    if (const engine::Node* parent = t.label->getParent())
      if (const engine::Node* picture = Picture(parent)) carriers.push_back(picture);
    const engine::Size size = t.label->getContentSize();
    const engine::Vec2 middle = t.label->convertToWorldSpace({size.width / 2, size.height / 2});
    const engine::Node* under = nullptr;
    float underArea = 0;
    for (const auto& [picture, order] : pictures) {
      const engine::Rect box = WorldBox(picture);
      const float area = box.size.width * box.size.height;
      if (order < t.order && box.contains(middle) && std::fabs(Middle(box).x - middle.x) < 1.5f &&
          (!under || area < underArea)) {
        under = picture;
        underArea = area;
      }
    }
    if (under && (carriers.empty() || carriers[0] != under)) carriers.push_back(under);
    // A text keeps a margin inside what carries it: a sixteenth of its smaller side, at most 12.
    for (const engine::Node* carrier : carriers) {
      const engine::Rect whole = WorldBox(carrier);
      const float margin = std::min(std::min(whole.size.width, whole.size.height) / 16, 12.0f);
      const engine::Rect box{whole.minX() + margin, whole.minY() + margin, whole.size.width - 2 * margin,
                             whole.size.height - 2 * margin};
      if (!Inside(t.ink, box))
        faults.push_back({t.label->getString(), "runs off " + carrier->describeContent() + " " +
                                                    Where(whole) + ": " + Where(t.ink)});
    }
  }
  // A button standing on a panel (the least picture drawn before it under its middle, larger than
  // it) lies inside the panel.
  for (const auto& [button, order] : buttons) {
    const engine::Rect box = WorldBox(Picture(button));
    const engine::Node* panel = nullptr;
    float panelArea = 0;
    for (const auto& [picture, pictureOrder] : pictures) {
      const engine::Rect under = WorldBox(picture);
      const float area = under.size.width * under.size.height;
      if (pictureOrder < order && area > box.size.width * box.size.height && under.contains(Middle(box)) &&
          (!panel || area < panelArea)) {
        panel = picture;
        panelArea = area;
      }
    }
    if (panel && !Inside(box, WorldBox(panel)))
      faults.push_back({ButtonName(button), "button " + Where(box) + " stands off " +
                                                panel->describeContent() + " " + Where(WorldBox(panel))});
  }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const engine::Rect& a = texts[i].ink;
      const engine::Rect& b = texts[j].ink;
      // Glyph boxes may touch by a point where lines sit close.
      const float dx = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
      const float dy = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
      if (dx > 1 && dy > 1)
        faults.push_back({texts[i].label->getString(), "over \"" + texts[j].label->getString() + "\""});
    }
  return faults;
}

// The cases that are right as they are: screen, text and reason, tab-separated, one a line.
std::set<std::pair<std::string, std::string>> AcceptedCases() {
  std::set<std::pair<std::string, std::string>> accepted;
  std::ifstream in(GUSHMORE_TEST_DIR "/../layout/accepted.tsv");
  EXPECT_TRUE(in) << "tests/layout/accepted.tsv";
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    EXPECT_EQ(fields.size(), 3u) << line;
    if (fields.size() != 3) continue;
    EXPECT_GT(fields[2].size(), 20u) << "a reason for " << line;
    accepted.insert({fields[0], fields[1]});
  }
  return accepted;
}

class EveryTextTest : public GameTest, public ::testing::WithParamInterface<WindowFrame> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Window::shared().setFrameSize({GetParam().width, GetParam().height});
    RegisterPlatforms();
  }
  // A game started afresh, or one with every platform working and its introductions done.
  void Start(bool developed, bool loggedIn) {
    if (GameManager::Instance()->GetMenuScene()) Stop();
    store.values.clear();
    fakeHost.setResult("isLoggedIn", loggedIn);
    if (developed) {
      for (int kind = 0; kind < 14; ++kind) {
        const std::string platform = "Platform" + std::to_string(kind);
        store.setInt(platform + "_State", 4);
        store.setInt(platform + "_NumOfItems", 1);
        store.setDouble(platform + "_ProduceOilTimeLeft", 1);
      }
      for (const char* done : {"StockMarketIntroductionDone", "PlayWithFriendsIntroductionDone",
                               "CloudSaveIntroductionDone", "TapOilTutorialDone"})
        store.setBool(done, true);
    }
    face_ = std::string(developed ? "developed" : "new") + (loggedIn ? ", logged in" : "");
    Launch();
    Settle(30);
    GameManager::Instance()->GetMenuScene()->HideOverlayMenu(false);
    Frame();
    if (developed) {
      // The faces a player in the middle of a game meets: a free spin due, a company-wide crisis
      // with a long story, a skill being learnt and an investor hired for a while.
      MainLayer& m = *Main();
      m.Cash = 1000000;
      m.NextFreeSpinAndWinTime = Now() - 1;
      m.setCrisisType(kCrisisTypeGlobal);
      m.setCrisisId(1);
      m.setCrisisDamageAmount(1);
      m.LearnNextSkillStart();
      m.TemporaryHireInvestor(0);
      Frame();
    }
  }
  void Settle(int frames = 120) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Checks what the node shows now, under the screen's name.
  void Check(const std::string& screen, const engine::Node* root) {
    const engine::Size size = engine::Window::shared().visibleSize();
    for (const Fault& fault : TextFaults(root, {0, 0, size.width, size.height})) {
      if (accepted_.count({screen, fault.text})) continue;
      ADD_FAILURE() << screen << "\t" << fault.text << "\t(" << face_ << ") " << fault.what;
    }
  }
  void CheckEveryScreen() {
    MenuScene* scene = GameManager::Instance()->GetMenuScene();
    for (int id = 1; id < 64; ++id) {
      auto* screen = dynamic_cast<FullscreenLayer*>(scene->GetMenuLayer(id));
      if (!screen) continue;
      // The six continents share one kind of screen.
      std::string name = screen->typeName();
      if (name == "ContinentOilReservesLayer") name += " " + std::to_string(id);
      scene->ShowMenu(id);
      Settle();
      Check(name, screen);
      // The screens that sell for cash show the not-enough-cash dialog over themselves.
      if (!screen->IsLockedDialogVisible() && kSellers.count(name.substr(0, name.find(' ')))) {
        screen->ShowNotEnoughCashDialog();
        Settle(30);
        Check(name, screen);
        screen->HideNotEnoughCashDialog();
        Settle(30);
      }
      if (auto* settings = dynamic_cast<SettingsLayer*>(screen)) {
        settings->SetCreditsVisible(true);
        Settle(30);
        Check(name, screen);
        settings->SetCreditsVisible(false);
        settings->SetResetConfirmationVisible(true);
        Settle(30);
        Check(name, screen);
        settings->SetResetConfirmationVisible(false);
      }
      scene->HideOverlayMenu(false);
      Frame();
    }
  }
  // The main screen's pages, each settled as a finished swipe leaves it.
  void CheckEveryPage() {
    MainLayer& m = *Main();
    for (int page = 1; page <= m.GetPageCount(); ++page) {
      m.SetSwipeCurrentPage(page, false);
      m.OnPageScrollEnded();
      Settle(90);
      Check("MainLayer", &m);
    }
  }
  const std::set<std::string> kSellers{"InvestorsLayer", "ClassroomLayer", "ManagersLayer",
                                       "CrisisLayer",    "TownLayer",      "ContinentOilReservesLayer"};
  std::set<std::pair<std::string, std::string>> accepted_ = AcceptedCases();
  std::string face_;
};

TEST_P(EveryTextTest, EveryTextInsideItsBoxOnEveryScreen) {
  for (auto [developed, loggedIn] : {std::pair{false, false}, {true, true}, {true, false}}) {
    Start(developed, loggedIn);
    if (developed) {
      ASSERT_EQ(Main()->GetPageCount(), 14);
      CheckEveryPage();
    }
    CheckEveryScreen();
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, EveryTextTest,
                         ::testing::Values(WindowFrame{768, 1024}, WindowFrame{1080, 1920},
                                           WindowFrame{720, 1600}),
                         [](const ::testing::TestParamInfo<WindowFrame>& info) {
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

INSTANTIATE_TEST_SUITE_P(Frames, ScreenLayoutTest,
                         ::testing::Values(WindowFrame{768, 1024}, WindowFrame{1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowFrame>& info) {
                           return std::to_string(int(info.param.width)) + "x" +
                                  std::to_string(int(info.param.height));
                         });

}  // namespace
