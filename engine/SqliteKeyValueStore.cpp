#include "engine/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// One row per key; the type column is the index of the value's alternative in KeyValueStore::Value.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (\"key\" TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kTable = "settings";

// Finalises a statement when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

bool isBrokenFileCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool exec(sqlite3* db, const char* sql, int* rcOut = nullptr) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rcOut) *rcOut = rc;
  return rc == SQLITE_OK;
}

// Numbers compare exactly, but 0 and -0 are different values to keep.
bool sameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) {
    float g = std::get<float>(b);
    return *f == g && std::signbit(*f) == std::signbit(g);
  }
  if (const double* d = std::get_if<double>(&a)) {
    double e = std::get<double>(b);
    return *d == e && std::signbit(*d) == std::signbit(e);
  }
  return a == b;
}

// Moves a file aside if it exists; false when it exists and could not be moved.
bool moveAside(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!std::filesystem::exists(from, ec)) return true;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

std::string brokenName(const std::string& path) {
  std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(name, ec) && n < 1000; ++n) name = base + "." + std::to_string(n);
  return name;
}

}  // namespace

SqliteKeyValueStore::~SqliteKeyValueStore() { closeDatabase(); }

void SqliteKeyValueStore::closeDatabase() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::openFile(const std::string& path) {
  auto store = std::make_unique<SqliteKeyValueStore>();
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  std::string why;
  OpenResult r = store->openDatabase(path, why);
  if (r == OpenResult::Broken) {
    store->closeDatabase();
    store->values_.clear();
    std::string aside = brokenName(path);
    if (!moveAside(path, aside)) {
      std::fprintf(stderr,
                   "settings: %s is not a settings database (%s) and could not be moved aside; "
                   "keeping settings in memory only\n",
                   path.c_str(), why.c_str());
      return store;
    }
    // A journal belongs to the file it was written for: it goes along.
    moveAside(path + "-wal", aside + "-wal");
    moveAside(path + "-shm", aside + "-shm");
    moveAside(path + "-journal", aside + "-journal");
    std::fprintf(stderr,
                 "settings: %s is not a settings database (%s); moved it to %s and started new settings\n",
                 path.c_str(), why.c_str(), aside.c_str());
    r = store->openDatabase(path, why);
  }
  if (r != OpenResult::Ok) {
    store->closeDatabase();
    store->values_.clear();
    std::fprintf(stderr, "settings: cannot use %s (%s); keeping settings in memory only\n", path.c_str(),
                 why.c_str());
  }
  return store;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::openDatabase(const std::string& path, std::string& why) {
  closeDatabase();
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
  }
  sqlite3_busy_timeout(db_, 5000);
  OpenResult shape = checkShape(why);
  if (shape != OpenResult::Ok) return shape;
  if (!exec(db_, "PRAGMA journal_mode=WAL", &rc) || !exec(db_, "PRAGMA synchronous=FULL", &rc)) {
    why = sqlite3_errmsg(db_);
    return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
  }
  if (!readAll(why)) return OpenResult::Broken;
  return OpenResult::Ok;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::checkShape(std::string& why) {
  bool hasOurs = false, hasOthers = false;
  {
    Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
    int rc = tables.prepareResult();
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
      rc = sqlite3_step(tables.get());
      if (rc != SQLITE_ROW) break;
      const unsigned char* name = sqlite3_column_text(tables.get(), 0);
      std::string n = name ? reinterpret_cast<const char*>(name) : "";
      if (n == kTable)
        hasOurs = true;
      else if (n.rfind("sqlite_", 0) != 0)
        hasOthers = true;
    }
    if (rc != SQLITE_DONE) {
      why = sqlite3_errmsg(db_);
      return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
    }
  }
  if (!hasOurs) {
    if (hasOthers) {
      why = "it holds other tables and no settings table";
      return OpenResult::Broken;
    }
    int rc = SQLITE_OK;
    if (!exec(db_, kCreateTable, &rc)) {
      why = sqlite3_errmsg(db_);
      return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
    }
    return OpenResult::Ok;
  }
  std::vector<std::string> columns;
  {
    Statement info(db_, "PRAGMA table_info(settings)");
    if (!info.ok()) {
      why = sqlite3_errmsg(db_);
      return OpenResult::Broken;
    }
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(info.get(), 1);
      columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
    }
  }
  if (columns != std::vector<std::string>{"key", "type", "value"}) {
    why = "its settings table has other columns";
    return OpenResult::Broken;
  }
  {
    Statement check(db_, "PRAGMA quick_check");
    int rc = check.ok() ? sqlite3_step(check.get()) : check.prepareResult();
    const unsigned char* answer = rc == SQLITE_ROW ? sqlite3_column_text(check.get(), 0) : nullptr;
    if (!answer || std::string(reinterpret_cast<const char*>(answer)) != "ok") {
      why = answer ? reinterpret_cast<const char*>(answer) : sqlite3_errmsg(db_);
      return isBrokenFileCode(rc) || answer ? OpenResult::Broken : OpenResult::Unusable;
    }
  }
  return OpenResult::Ok;
}

bool SqliteKeyValueStore::readAll(std::string& why) {
  values_.clear();
  dirty_.clear();
  Statement rows(db_, "SELECT \"key\", type, value FROM settings");
  if (!rows.ok()) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  int rc;
  int skipped = 0;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = rows.get();
    const unsigned char* k = sqlite3_column_text(s, 0);
    if (!k) {
      ++skipped;
      continue;
    }
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    long long type = sqlite3_column_int64(s, 1);
    int storage = sqlite3_column_type(s, 2);
    bool isNumber = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
    switch (type) {
      case 0:
      case 1: {
        long long v = sqlite3_column_int64(s, 2);
        if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max()) {
          ++skipped;
          break;
        }
        if (type == 0)
          values_[key] = Value(v != 0);
        else
          values_[key] = Value(static_cast<int>(v));
        break;
      }
      case 2:
      case 3: {
        // SQLite keeps a NaN as NULL.
        double v =
            storage == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(s, 2);
        if (!isNumber && storage != SQLITE_NULL) {
          ++skipped;
          break;
        }
        if (type == 2)
          values_[key] = Value(static_cast<float>(v));
        else
          values_[key] = Value(v);
        break;
      }
      case 4: {
        if (storage != SQLITE_TEXT) {
          ++skipped;
          break;
        }
        const unsigned char* t = sqlite3_column_text(s, 2);
        values_[key] = Value(
            std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 2))));
        break;
      }
      default:
        ++skipped;
    }
  }
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  // Unreadable rows stay in the file untouched until their key is set again.
  if (skipped) std::fprintf(stderr, "settings: ignored %d unreadable row(s)\n", skipped);
  return true;
}

void SqliteKeyValueStore::set(const std::string& key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && sameValue(it->second, v)) return;
  if (it == values_.end())
    values_.emplace(key, std::move(v));
  else
    it->second = std::move(v);
  dirty_.insert(key);
  ++writes_;
}

void SqliteKeyValueStore::remove(const std::string& key) {
  if (values_.erase(key) == 0) return;
  dirty_.insert(key);
  ++writes_;
}

std::optional<KeyValueStore::Value> SqliteKeyValueStore::find(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

namespace {
template <class T>
T typedOr(const std::map<std::string, KeyValueStore::Value>& values, const std::string& key, const T& def) {
  auto it = values.find(key);
  if (it == values.end()) return def;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : def;
}
}  // namespace

bool SqliteKeyValueStore::getBool(const std::string& key, bool def) const {
  return typedOr(values_, key, def);
}
int SqliteKeyValueStore::getInt(const std::string& key, int def) const { return typedOr(values_, key, def); }
float SqliteKeyValueStore::getFloat(const std::string& key, float def) const {
  return typedOr(values_, key, def);
}
double SqliteKeyValueStore::getDouble(const std::string& key, double def) const {
  return typedOr(values_, key, def);
}
std::string SqliteKeyValueStore::getString(const std::string& key, const std::string& def) const {
  return typedOr(values_, key, def);
}

bool SqliteKeyValueStore::flush() {
  if (!db_) {
    dirty_.clear();
    return true;
  }
  if (dirty_.empty()) return true;
  if (!exec(db_, "BEGIN IMMEDIATE")) {
    std::fprintf(stderr, "settings: cannot start a save: %s\n", sqlite3_errmsg(db_));
    return false;
  }
  bool ok = true;
  {
    Statement upsert(db_, "INSERT OR REPLACE INTO settings (\"key\", type, value) VALUES (?1, ?2, ?3)");
    Statement erase(db_, "DELETE FROM settings WHERE \"key\" = ?1");
    ok = upsert.ok() && erase.ok();
    for (auto k = dirty_.begin(); ok && k != dirty_.end(); ++k) {
      auto it = values_.find(*k);
      sqlite3_stmt* s = it == values_.end() ? erase.get() : upsert.get();
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      sqlite3_bind_text(s, 1, k->data(), static_cast<int>(k->size()), SQLITE_STATIC);
      if (it != values_.end()) {
        const Value& v = it->second;
        sqlite3_bind_int(s, 2, static_cast<int>(v.index()));
        // Floats widen to double exactly, so a REAL column gives back the same float.
        if (const bool* b = std::get_if<bool>(&v))
          sqlite3_bind_int(s, 3, *b ? 1 : 0);
        else if (const int* i = std::get_if<int>(&v))
          sqlite3_bind_int(s, 3, *i);
        else if (const float* f = std::get_if<float>(&v))
          sqlite3_bind_double(s, 3, static_cast<double>(*f));
        else if (const double* d = std::get_if<double>(&v))
          sqlite3_bind_double(s, 3, *d);
        else {
          const std::string& t = std::get<std::string>(v);
          sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        }
      }
      ok = sqlite3_step(s) == SQLITE_DONE;
    }
  }
  if (ok) ok = exec(db_, "COMMIT");
  if (!ok) {
    std::fprintf(stderr, "settings: save failed: %s\n", sqlite3_errmsg(db_));
    exec(db_, "ROLLBACK");
    return false;
  }
  dirty_.clear();
  return true;
}

}  // namespace engine
