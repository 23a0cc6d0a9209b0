#pragma once
// The desktop's stand-in for Amazon's game services, reached on the Amazon build only. The cloud
// key-value data lives in its own SQLite file in the writable folder (typed columns, bound
// parameters): setters change the synchronised copy, cloudSyncData writes it. The latest scores and
// achievement percentages are kept in a small file of the data folder (host::LocalScores, read by
// loadScores at the host's install); the services' screens are the stand-ins' notices.
#include <map>
#include <set>
#include <string>
#include <variant>

#include "host/GameCircle.h"
#include "host/LocalScores.h"

struct sqlite3;

namespace host {

class DesktopGameCircle : public GameCircle {
 public:
  using Value = std::variant<bool, int, float, double, std::string>;

  // path "" keeps the data in memory only. A file that cannot be opened as our store is left alone
  // and the data is kept in memory, with a trace line.
  // scoresPath "" keeps the scores and achievements in memory only.
  explicit DesktopGameCircle(const std::string& path, const std::string& scoresPath = "");
  ~DesktopGameCircle() override;  // writes what was not synchronised yet
  DesktopGameCircle(const DesktopGameCircle&) = delete;
  DesktopGameCircle& operator=(const DesktopGameCircle&) = delete;

  // Off: the service is not set up, as when the device has no account for it (the runner's
  // `host cloud off`); the game then neither reads nor writes.
  std::optional<bool> isInitialized() override { return initialized_; }
  void setInitialized(bool initialized) { initialized_ = initialized; }
  std::optional<bool> isSignedIn() override { return signedIn_; }
  bool signIn() override;
  bool cloudSyncData() override;
  bool cloudSetBoolForKey(std::string_view key, bool value) override { return set(key, value); }
  bool cloudSetIntegerForKey(std::string_view key, int value) override { return set(key, value); }
  bool cloudSetFloatForKey(std::string_view key, float value) override { return set(key, value); }
  bool cloudSetDoubleForKey(std::string_view key, double value) override { return set(key, value); }
  bool cloudSetStringForKey(std::string_view key, std::string_view value) override {
    return set(key, std::string(value));
  }
  // A key held with another type answers def, as the typed stores of the service do.
  std::optional<bool> cloudGetBoolForKey(std::string_view key, bool def) override { return get(key, def); }
  std::optional<int> cloudGetIntegerForKey(std::string_view key, int def) override { return get(key, def); }
  std::optional<float> cloudGetFloatForKey(std::string_view key, float def) override { return get(key, def); }
  std::optional<double> cloudGetDoubleForKey(std::string_view key, double def) override {
    return get(key, def);
  }
  std::optional<std::string> cloudGetStringForKey(std::string_view key, std::string_view def) override {
    return get(key, std::string(def));
  }
  bool submitScore(std::string_view board, int score) override;
  bool updateAchievement(std::string_view name, float percent) override;
  bool showLeaderboard(std::string_view name) override;
  bool showAchievements() override;

  bool persistent() const { return db_ != nullptr; }
  // Reads the kept scores and achievements (once; a damaged file is set aside with a notice).
  void loadScores() { kept_.load(); }
  const LocalScores::Values& scores() const { return kept_.scores(); }
  const LocalScores::Values& achievements() const { return kept_.achievements(); }

 private:
  bool set(std::string_view key, Value value);
  template <class T>
  T get(std::string_view key, T def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
  }
  bool openDatabase(const std::string& path);
  void load();

  sqlite3* db_ = nullptr;
  bool initialized_ = true;
  bool signedIn_ = false;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  LocalScores kept_;
};

}  // namespace host
