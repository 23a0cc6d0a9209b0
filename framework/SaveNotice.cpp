/*
 * Builds a banner on demand and uses its tag among the scene's children as the only record that it
 * is up. ShowSaveNotice looks the tag up first, then changes the text, removes the node or adds a
 * new one. The band and the label are made independently, so the notice still appears when one of
 * them cannot be created.
 */
#include "framework/SaveNotice.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Window.h"

namespace {

// Layout, in design points.
constexpr float kBandHeight = 110;
constexpr float kBandBottom = 260;  // above the main screen's bottom buttons
constexpr float kTextMargin = 40;
constexpr int kNoticeZ = 10000;  // above every screen and overlay
constexpr unsigned char kBandOpacity = 200;
constexpr int kTextTag = 1;

engine::Node* MakeNotice(const char* line) {
  const engine::Size window = engine::Window::shared().visibleSize();
  engine::Node* notice = engine::Node::create();
  if (!notice) return nullptr;
  notice->setContentSize({window.width, kBandHeight});
  notice->setPosition(0, kBandBottom);
  if (engine::Sprite* band = engine::Sprite::create("empty_texture.png")) {
    band->setTextureRect({0, 0, window.width, kBandHeight});
    band->setColor({40, 10, 10});
    band->setOpacity(kBandOpacity);
    band->setPosition(window.width / 2, kBandHeight / 2);
    notice->addChild(band);
  }
  // The margin is taken off both sides: a 640-point window leaves 560 for the line.
  if (engine::Label* text = engine::Label::create("font_small.fnt", line, engine::Label::Alignment::Center,
                                                  window.width - 2 * kTextMargin)) {
    text->setPosition(window.width / 2, kBandHeight / 2);
    text->setColor({255, 230, 120});
    notice->addChild(text, 0, kTextTag);
  }
  return notice;
}

}  // namespace

void ShowSaveNotice(engine::Node* scene, bool show, const char* text) {
  if (!scene) return;
  engine::Node* shown = scene->getChildByTag(kSaveNoticeTag);
  if (shown && show) {
    // The cast gives null when the notice has no label. An unchanged text is not set again, so
    // repeated calls are cheap.
    auto* label = dynamic_cast<engine::Label*>(shown->getChildByTag(kTextTag));
    if (label && label->getString() != text) label->setString(text);
    return;
  }
  // Past this test exactly one of shown and show holds, so hiding has a node to remove.
  if (!shown && !show) return;
  if (!show) {
    shown->removeFromParent();
    return;
  }
  if (engine::Node* notice = MakeNotice(text)) scene->addChild(notice, kNoticeZ, kSaveNoticeTag);
}
