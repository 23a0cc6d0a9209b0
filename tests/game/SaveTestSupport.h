#pragma once
// Helpers of the save tests: a late-game state with every saved value away from its default, and a
// text snapshot of everything the save holds, to compare two games.
#include <cstdio>
#include <map>
#include <string>

#include "game/MainLayer.h"
#include "game/QuizQuestion.h"
#include "game/StockMarket.h"
#include "game/Task.h"
#include "world/TownLayer.h"

// Sets every fixed field and family to a valid value that is not its default (phase 0). Phase 1
// changes every value again (its flags back to their defaults), for saves that rewrite every key.
class LateGameValues : public SavedFieldVisitor {
 public:
  explicit LateGameValues(double now, int phase = 0) : now_(now), phase_(phase) {}
  void Int(const char*, int& v, int def) override { v = def + 1 + ((n_++ + phase_) % 2); }
  void Bool(const char*, bool& v, bool def) override { v = phase_ ? def : !def; }
  void Float(const char*, float& v, float def) override {
    v = def + 12.5f + static_cast<float>(n_++ % 7) + static_cast<float>(phase_);
  }
  // Due times a little ahead (so that no timer fires during the test), every other time in the
  // past; each with a fraction the six-decimal text keeps exactly.
  void Double(const char* key, double& v, double) override {
    const double step = 1.5 * n_++ + 0.25 * phase_;
    // A skill in progress ends within its learn time (minutes for the first skills).
    if (std::string(key) == "SkillLearnDoneTime")
      v = now_ + 60 + step;
    else
      v = IsDueTime(key) ? now_ + 1000 + step : now_ - 1000 - step;
  }
  void String(const char*, std::string& v, const char*) override {
    v = "10000000000004" + std::to_string((n_++ + phase_) % 10);
  }
  void Big(const char*, BigNumber& v, const char*) override {
    v.SetFromDecimal("123456789012345678901234567890" + std::to_string(n_++ + 1000 * phase_));
  }

 private:
  static bool IsDueTime(const std::string& key) {
    for (const char* due : {"SkillLearnDoneTime", "TownBuildingBuildDoneTime", "NextFreeGiftTime",
                            "NextVideoAdTime", "NextFreeSpinAndWinTime", "NextFreeQuizTicketTime",
                            "FreeGiftNotifyAgainTime", "CrisisOccurrenceTime"})
      if (key == due) return true;
    return false;
  }

  double now_;
  int phase_;
  int n_ = 0;
};

// Every saved value as text, keyed by its stored-settings key.
class Snapshot : public SavedFieldVisitor {
 public:
  std::map<std::string, std::string> values;
  void Int(const char* k, int& v, int) override { values[k] = std::to_string(v); }
  void Bool(const char* k, bool& v, bool) override { values[k] = v ? "true" : "false"; }
  void Float(const char* k, float& v, float) override { values[k] = Text("%.9g", v); }
  void Double(const char* k, double& v, double) override { values[k] = Text("%f", v); }
  void String(const char* k, std::string& v, const char*) override { values[k] = v; }
  void Big(const char* k, BigNumber& v, const char*) override { values[k] = v.ToString(); }

 private:
  template <class T>
  static std::string Text(const char* format, T v) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(v));
    return text;
  }
};

inline std::map<std::string, std::string> TakeSnapshot(MainLayer& main, TownLayer* town) {
  Snapshot s;
  main.VisitSavedFields(s, false);
  main.VisitSavedFields(s, true);
  auto list = [&](const char* name, const std::vector<std::string>& l) {
    std::string joined;
    for (const std::string& e : l) joined += e + ",";
    s.values[name] = joined;
  };
  list("invitedFriends", main.invitedFriends);
  list("failedToDeleteRequestIds", main.failedToDeleteRequestIds);
  list("sentGiftFriendIds", main.sentGiftFriendIds);
  list("invitedStockholders", main.invitedStockholders);
  list("friendsStockMarketIds", main.friendsStockMarketIds);
  for (size_t i = 0; i < main.sentGiftTimestamps.size(); ++i)
    s.values["sentGiftTimestamp" + std::to_string(i)] = std::to_string(main.sentGiftTimestamps[i]);
  for (int id = 0; Task* t = main.GetTask(id); ++id)
    s.values["task" + std::to_string(id)] =
        std::to_string(t->GetProgressCount()) + (t->IsRewardCollected() ? "+" : "-");
  for (int q = 0; q < main.GetQuizQuestionCount(); ++q) {
    QuizQuestion* question = main.GetQuizQuestion(q);
    s.values["quiz" + std::to_string(q)] = std::to_string(question->GetAnswerCorrectCount()) + "/" +
                                           std::to_string(question->GetAnswerWrongCount()) + "/" +
                                           std::to_string(question->GetQuitCount()) + "/" +
                                           std::to_string(question->GetTimeOutCount());
  }
  auto market = [&](const std::string& name, StockMarket* m) {
    s.values[name] = std::to_string(m->state) + "/" + std::to_string(m->StockPrice) + "/" +
                     std::to_string(m->StocksPurchasedPrice) + "/" + std::to_string(m->PurchaseVolume) + "/" +
                     m->Stocks.ToString() + "/" + m->Dividends.ToString() + "/" + m->friendId;
  };
  market("myMarket", main.GetMyStockMarket());
  for (size_t i = 0; i < main.GetFriendsStockMarkets().size(); ++i)
    market("friendsMarket" + std::to_string(i), main.GetFriendsStockMarkets()[i]);
  if (town)
    for (int level = 1; level <= TownLayer::kLevelCount; ++level)
      for (int b = 1; b <= TownLayer::GetBuildingsCount(level); ++b)
        s.values["town" + std::to_string(level) + "." + std::to_string(b)] =
            std::to_string(town->GetBuildingState(level, b));
  return s.values;
}

// A late game: every saved value of the main layer and of its parts away from its default.
inline void MakeLateGame(MainLayer& main, TownLayer* town, double now, int phase = 0) {
  LateGameValues late(now, phase);
  main.VisitSavedFields(late, false);
  main.VisitSavedFields(late, true);
  // A pending platform crisis that the crisis screen can show.
  main.setCrisisType(1);
  main.setCrisisId(5);
  main.setCrisisDamageAmount(3);
  main.invitedFriends = {"100000000000002", "100000000000003"};
  main.failedToDeleteRequestIds = {"req_1"};
  main.sentGiftFriendIds = {"100000000000002", "100000000000005"};
  main.sentGiftTimestamps = {now - 50.25, now - 60.5};
  main.invitedStockholders = {"100000000000007"};
  main.friendsStockMarketIds = {"100000000000008", ""};
  for (int id = 0; Task* t = main.GetTask(id); ++id) {
    t->ResetProgress();
    t->UpdateProgress(std::min(t->GetTarget(), 1 + (id + phase) % 7));
    if (t->IsAchieved() && (id + phase) % 2 == 0) t->CollectReward();
  }
  for (int q = 0; q < main.GetQuizQuestionCount(); ++q) {
    QuizQuestion* question = main.GetQuizQuestion(q);
    for (int i = 0; i <= q % 3; ++i) question->OnAnswerCorrect();
    question->OnAnswerWrong();
    question->OnQuit();
    question->OnTimeOut();
  }
  StockMarket* mine = main.GetMyStockMarket();
  mine->state = 1;
  mine->StockPrice = 27 + phase;
  mine->StocksPurchasedPrice = 22 + phase;
  mine->PurchaseVolume = 2 + phase;
  mine->Stocks.SetFromDecimal(phase ? "987654321987654322" : "987654321987654321");
  mine->Dividends.SetFromDecimal(phase ? "12346" : "12345");
  for (size_t i = 0; i < main.friendsStockMarketIds.size(); ++i) {
    StockMarket* m = i < main.GetFriendsStockMarkets().size()
                         ? main.GetFriendsStockMarkets()[i]
                         : main.CreateFriendsStockMarket(main.friendsStockMarketIds[i], false);
    m->state = 1;
    m->StockPrice = 31 + phase;
    m->StocksPurchasedPrice = 100 - 60 * phase;
    m->PurchaseVolume = 1 + phase;
    m->Stocks.SetFromDecimal(phase ? "5001" : "5000");
    m->Dividends.SetFromDecimal(phase ? "78" : "77");
  }
  // A town is valid only as done buildings, the one under construction, then locked ones.
  if (town) {
    int k = 0;
    for (int level = 1; level <= TownLayer::kLevelCount; ++level)
      for (int b = 1; b <= TownLayer::GetBuildingsCount(level); ++b, ++k)
        town->SetBuildingState(level, b, k < 20 + phase ? 3 : k == 20 + phase ? 2 : 0);
  }
}
