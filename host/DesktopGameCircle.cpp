/*
 * Keeps the game's cloud key-values in memory, mirrors them to a SQLite table, and passes scores
 * and achievement percentages to LocalScores. Opening the store loads its rows into values_; set
 * changes values_ and marks the key in dirty_; cloudSyncData writes just the marked keys in one
 * transaction, and the destructor does so a last time. Each dirty key must also be in values_,
 * because the write looks it up with at(). Without a database the same calls work on memory alone.
 */
#include "host/DesktopGameCircle.h"

#include <sqlite3.h>

#include "host/CallLog.h"
#include "host/Log.h"
#include "host/StandInPanels.h"

namespace host {

namespace {

// These numbers are the file format and must equal the positions of the types in Value:
// cloudSyncData stores value.index(), so an int is written as 1, and load switches on kInt.
// Reordering the variant would misread existing files.
enum Column : int { kBool = 0, kInt = 1, kFloat = 2, kDouble = 3, kString = 4 };

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One prepared statement, finalised on every path out.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // A null statement is how callers see that preparing failed; finalising null does nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

DesktopGameCircle::DesktopGameCircle(const std::string& path, const std::string& scoresPath)
    : kept_(scoresPath) {
  if (!path.empty() && !openDatabase(path)) {
    trace("cloud store: cannot use " + safeText(path, 400) + ", keeping the cloud data in memory");
  }
  if (db_) load();
}

DesktopGameCircle::~DesktopGameCircle() {
  if (db_) {
    // Must come before the close, which ends the last chance to write the marked keys.
    cloudSyncData();
    sqlite3_close(db_);
  }
}

bool DesktopGameCircle::openDatabase(const std::string& path) {
  // SQLite can hand back a handle even when opening fails, hence the close below. It also reads
  // the file lazily, so a file that is no database is usually found out by the CREATE TABLE, not
  // by the open.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      !exec(db_,
            "CREATE TABLE IF NOT EXISTS cloud_values (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
            "int_value INTEGER, real_value REAL, text_value TEXT)")) {
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

void DesktopGameCircle::load() {
  Statement select(db_, "SELECT key, type, int_value, real_value, text_value FROM cloud_values");
  if (!select.get()) return;
  sqlite3_stmt* s = select.get();
  while (sqlite3_step(s) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(s, 0);
    if (!key) continue;
    Value value;
    switch (sqlite3_column_int(s, 1)) {
      case kBool:
        value = sqlite3_column_int64(s, 2) != 0;
        break;
      case kInt:
        value = static_cast<int>(sqlite3_column_int64(s, 2));
        break;
      case kFloat:
        value = static_cast<float>(sqlite3_column_double(s, 3));
        break;
      case kDouble:
        value = sqlite3_column_double(s, 3);
        break;
      case kString: {
        const unsigned char* text = sqlite3_column_text(s, 4);
        // The length comes from the column, so text with a zero byte inside is read whole; NULL
        // gives an empty string.
        value = std::string(text ? reinterpret_cast<const char*>(text) : "",
                            static_cast<size_t>(sqlite3_column_bytes(s, 4)));
        break;
      }
      default:
        continue;  // a row of a type we do not know stays on disk untouched
    }
    // Stored straight into the map and not through set, so loaded rows are not marked for writing
    // again.
    values_[reinterpret_cast<const char*>(key)] = std::move(value);
  }
}

// The new value may have another type than the old one: after an int is set over a bool, the bool
// getter answers its default. Several sets of one key before a synchronisation cost one row write.
bool DesktopGameCircle::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  dirty_.insert(std::string(key));
  return true;
}

bool DesktopGameCircle::signIn() {
  desktopCalls().record("GameCircle", "signIn");
  trace("game circle signIn");
  signedIn_ = true;
  return true;
}

bool DesktopGameCircle::cloudSyncData() {
  desktopCalls().record("GameCircle", "cloudSyncData");
  if (!db_ || dirty_.empty()) {
    dirty_.clear();
    return true;
  }
  Statement upsert(db_,
                   "INSERT OR REPLACE INTO cloud_values (key, type, int_value, real_value, text_value) "
                   "VALUES (?1, ?2, ?3, ?4, ?5)");
  if (!upsert.get() || !exec(db_, "BEGIN")) {
    trace("cloud store: cannot write");
    return true;
  }
  sqlite3_stmt* s = upsert.get();
  bool ok = true;
  for (const std::string& key : dirty_) {
    const Value& value = values_.at(key);
    sqlite3_reset(s);
    // A reset keeps the old bindings. Without this, an int written after a string would carry that
    // string's text into its own row; cleared columns go in as NULL.
    sqlite3_clear_bindings(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    if (const bool* b = std::get_if<bool>(&value)) sqlite3_bind_int64(s, 3, *b ? 1 : 0);
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int64(s, 3, *i);
    if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(s, 4, *f);
    if (const double* d = std::get_if<double>(&value)) sqlite3_bind_double(s, 4, *d);
    if (const std::string* t = std::get_if<std::string>(&value)) {
      sqlite3_bind_text(s, 5, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(s) != SQLITE_DONE) ok = false;
  }
  // All or nothing: one failed row or a failed COMMIT rolls the batch back and leaves dirty_ as it
  // was, so the next call writes the same keys again.
  if (ok && exec(db_, "COMMIT")) {
    dirty_.clear();
  } else {
    exec(db_, "ROLLBACK");
    trace("cloud store: write failed, kept for the next synchronisation");
  }
  return true;
}

bool DesktopGameCircle::submitScore(std::string_view board, int score) {
  desktopCalls().record("GameCircle", "submitScore", {std::string(board), score});
  trace("game circle submitScore \"" + safeText(board) + "\" " + std::to_string(score));
  kept_.setScore(std::string(board), score);
  return true;
}

bool DesktopGameCircle::updateAchievement(std::string_view name, float percent) {
  desktopCalls().record("GameCircle", "updateAchievement", {std::string(name), percent});
  trace("game circle updateAchievement \"" + safeText(name) + "\" " + std::to_string(percent));
  kept_.setAchievement(std::string(name), percent);
  return true;
}

bool DesktopGameCircle::showLeaderboard(std::string_view name) {
  desktopCalls().record("GameCircle", "showLeaderboard", {std::string(name)});
  trace("game circle showLeaderboard \"" + safeText(name) + "\"");
  StandInPanels::shared().showNotice(StandInPanels::Notice::Leaderboards);
  return true;
}

bool DesktopGameCircle::showAchievements() {
  desktopCalls().record("GameCircle", "showAchievements");
  trace("game circle showAchievements");
  StandInPanels::shared().showNotice(StandInPanels::Notice::Achievements);
  return true;
}

}  // namespace host
