// The headless runner's `game` commands: a script reads and changes the running game's state the
// way play would, without going through the screens (docs/runner.md, "Game commands").
#include <cstdlib>
#include <string>

#include "app/RunnerCommands.h"
#include "engine/KeyValueStore.h"
#include "events/QuizLayer.h"
#include "framework/CloudStoreManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "screens/SettingsLayer.h"

namespace {

const char* const kUsage =
    "game: want cash, add-cash N, save, cloud-save, cloud-load, show MENU, page N, reset or quiz-answer "
    "right|wrong";

bool gameCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
  MainLayer* main = GameManager::GetMainLayer();
  if (args.empty()) {
    err = kUsage;
    return false;
  }
  if (!main) {
    err = "game: the game is not running";
    return false;
  }
  if (args[0] == "cash" && args.size() == 1) {
    out = "Cash=" + std::to_string(main->Cash);
    return true;
  }
  if (args[0] == "add-cash" && args.size() == 2) {
    char* end = nullptr;
    long n = std::strtol(args[1].c_str(), &end, 10);
    if (end == args[1].c_str() || *end || n <= 0 || n > 1000000000) {
      err = "game add-cash: want a whole number from 1 to 1000000000";
      return false;
    }
    main->AddCash(static_cast<int>(n), true);
    return true;
  }
  if (args[0] == "save" && args.size() == 1) {
    main->SaveState(true, false);
    // The save is complete once the store's writer has put it on disk.
    engine::KeyValueStore::waitForAllWrites();
    GameManager::Instance()->UpdateSaveNotice(nullptr);
    return true;
  }
  // As the cloud-save screen's buttons do: only where there is a cloud, and a load only of a game
  // that was saved there.
  if (args[0] == "cloud-save" && args.size() == 1) {
    if (!CloudStoreManager::Instance()->IsAvailable()) {
      err = "game cloud-save: no cloud store on this build";
      return true;
    }
    main->SaveState(true, true);
    return true;
  }
  if (args[0] == "cloud-load" && args.size() == 1) {
    if (!GameManager::Instance()->HasStateStoredOnCloud()) {
      err = "game cloud-load: no game saved in the cloud";
      return true;
    }
    main->LoadState(true, true, true, true, true);
    main->OnStateLoaded();
    return true;
  }
  // As a finished swipe settles: the page is current, its container centred, the scroll ended.
  if (args[0] == "page" && args.size() == 2) {
    char* end = nullptr;
    long page = std::strtol(args[1].c_str(), &end, 10);
    if (end == args[1].c_str() || *end || page < 1 || page > main->GetPageCount()) {
      err = "game page: want a page from 1 to " + std::to_string(main->GetPageCount());
      return false;
    }
    main->SetSwipeCurrentPage(static_cast<int>(page), false);
    main->OnPageScrollEnded();
    return true;
  }
  if (args[0] == "reset" && args.size() == 1) {
    SettingsLayer::ConfirmReset();
    return true;
  }
  // As a button does: the menu scene shows that screen (an overlay over the main screen).
  if (args[0] == "show" && args.size() == 2) {
    char* end = nullptr;
    long id = std::strtol(args[1].c_str(), &end, 10);
    MenuScene* menus = GameManager::Instance()->GetMenuScene();
    if (end == args[1].c_str() || *end || id < 0 || id > 1000 || !menus ||
        !menus->GetMenuLayer(static_cast<int>(id))) {
      err = "game show: no screen with that menu id";
      return false;
    }
    menus->ShowMenu(static_cast<int>(id));
    return true;
  }
  // As a player's tap on an answer button: the one with the correct answer, or the first other
  // answer still open.
  if (args[0] == "quiz-answer" && args.size() == 2 && (args[1] == "right" || args[1] == "wrong")) {
    MenuScene* menus = GameManager::Instance()->GetMenuScene();
    auto* quiz = menus ? dynamic_cast<QuizLayer*>(menus->GetVisibleOverlayMenu()) : nullptr;
    const int correct = quiz ? quiz->GetCorrectAnswerButton() : -1;
    int button = correct;
    if (correct >= 0 && args[1] == "wrong") {
      button = -1;
      const QuizRound& round = quiz->GetRound();
      for (int g = 0; g < round.AnswerCount() && button < 0; ++g)
        if (g != correct && round.answerButtonStates[g] == AnswerButtonState::Open) button = g;
    }
    engine::Node* node = button >= 0 ? quiz->getChildByTag(QuizLayer::kTagAnswer0 + button) : nullptr;
    if (!node || !node->isVisible()) {
      err = "game quiz-answer: no question";
      return true;
    }
    quiz->MenuCallback(node);
    return true;
  }
  err = kUsage;
  return false;
}

const bool registered = (registerRunnerCommand("game", gameCommand), true);

}  // namespace
