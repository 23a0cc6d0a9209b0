#pragma once
// What the desktop stand-ins draw over the game, in the window and in a headless screenshot alike,
// where a real service would put its own screen: the simulated video ad's full-window panel (what it
// is, its network, the seconds left and a Skip control) while the AdScreen shows one, and short
// notices (game services kept on this computer, a page no browser could open, the rating page, the
// local friends asked for a gift, a damaged file set aside). Neither is a game screen: no menu id,
// nothing in the runner's `tree`.
//
// While a panel is up it covers the game: touches and keys go to it, none to the game. Esc or the
// Skip control ends the ad as skipped; a tap or Esc closes a notice. An ad comes before a notice.
#include <string>

#include "engine/Touch.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace host {

class StandInPanels {
 public:
  static constexpr int kEscapeKey = 27;  // the backend's key code (SDL's on the desktop)

  static StandInPanels& shared();

  // Draws over the engine's frames and takes the input while a panel is up (the desktop host does it
  // at its install and undoes it when it goes).
  void attach();
  void detach();
  bool attached() const { return attached_; }

  // A notice of the stand-ins: a title and a line or two. A second one replaces the first. Only
  // while attached (otherwise there is nothing to show it over).
  void showNotice(std::string title, std::string text);
  // The notices the stand-ins give in place of their service's own screens.
  enum class Notice {
    SignedIn,
    Leaderboards,
    Achievements,
    NoBrowser,
    RatingPageNotShown,  // no program of the desktop's is handed links (headless)
    RatingPageOpened,    // the rating page went to the desktop's URL opener
    FriendsAsked,        // the local friends were asked for a gift and answer it
    QuietFriendsAsked,   // the same, while the local friends keep quiet (headless)
  };
  void showNotice(Notice notice);
  // A damaged file was set aside: the title, what follows (a sentence) and the path it is kept as,
  // which the notice names.
  void showSetAside(const std::string& title, const std::string& consequence, const std::string& keptAs);
  void closeNotice();
  bool noticeShowing() const { return !noticeTitle_.empty(); }
  const std::string& noticeTitle() const { return noticeTitle_; }
  const std::string& noticeText() const { return noticeText_; }

  // True while a panel covers the game.
  bool covering() const;
  // The window's Esc and other keys; true when the panel took it.
  bool takeKey(int keyCode);
  // A touch in design points; true when the panel took it (every touch while it covers the game).
  bool takeTouch(engine::TouchDispatcher::Phase phase, engine::Vec2 point);

  // Brings the drawn panels up to date (each drawing does it first).
  void refresh();
  // The countdown as drawn, e.g. "3 s left"; "" while no ad is up.
  static std::string countdownText();
  // The Skip control's centre, in design points.
  engine::Vec2 skipCentre() const;
  engine::Node* root() const { return root_; }

 private:
  void build();
  bool insideSkip(engine::Vec2 point) const;

  class Root;
  engine::Node* root_ = nullptr;  // retained while attached
  engine::Node* adPanel_ = nullptr;
  engine::Node* noticePanel_ = nullptr;
  engine::Label* adNetwork_ = nullptr;
  engine::Label* adCountdown_ = nullptr;
  engine::Sprite* skip_ = nullptr;
  engine::Label* noticeTitleLabel_ = nullptr;
  engine::Label* noticeTextLabel_ = nullptr;
  bool attached_ = false;
  bool skipDown_ = false;
  bool noticeDown_ = false;
  std::string noticeTitle_, noticeText_;
};

}  // namespace host
