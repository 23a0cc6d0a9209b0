#pragma once
// The local leaderboards and achievements of a game-services stand-in (the plug-in kit's, Amazon's),
// kept in a small file of the data folder so that they outlast the launch: one record a line, "score"
// or "achievement", its name and its value. Read at launch; a change is written a second later (and
// what is left when the stand-in goes), so a stream of scores makes one write. A damaged file is set
// aside and the player told, as a damaged save is; they then start empty.
#include <map>
#include <string>

#include "host/Delay.h"

namespace host {

class LocalScores {
 public:
  static constexpr double kWriteDelay = 1;
  using Values = std::map<std::string, double, std::less<>>;

  // path "" keeps them in memory only.
  explicit LocalScores(std::string path = "") : path_(std::move(path)) {}
  ~LocalScores();  // writes what was not written yet
  LocalScores(const LocalScores&) = delete;
  LocalScores& operator=(const LocalScores&) = delete;

  // Reads the file, once (what it holds joins what is in memory).
  void load();
  const Values& scores() const { return scores_; }
  const Values& achievements() const { return achievements_; }
  void setScore(const std::string& board, double value);
  void setAchievement(const std::string& name, double value);
  // Writes now; false when it could not (the next change tries again).
  bool write();
  const std::string& path() const { return path_; }

 private:
  void changed();

  std::string path_;
  bool loaded_ = false;
  bool dirty_ = false;
  bool writeQueued_ = false;
  Values scores_, achievements_;
  Lifetime lifetime_;
};

}  // namespace host
