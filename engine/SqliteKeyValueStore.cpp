#include "engine/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Files.h"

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
template <class T>
bool sameValue(const T& a, const T& b) {
  return a == b;
}
bool sameValue(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }
bool sameValue(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// Moves a path aside if anything is there (a dangling link too); false when it could not be moved.
bool moveAside(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (std::filesystem::symlink_status(from, ec).type() == std::filesystem::file_type::not_found) return true;
  std::filesystem::rename(from, to, ec);
  return !ec;
}

// Nothing there, a file, or a link to a file: SQLite can use it. A folder, a FIFO, a device or a
// link to nothing cannot hold settings (and reading some of them would block or lose the writes).
bool usablePath(const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::file_type own = fs::symlink_status(path, ec).type();
  if (own == fs::file_type::not_found || own == fs::file_type::regular) return true;
  fs::file_type target = own == fs::file_type::symlink ? fs::status(path, ec).type() : own;
  if (target == fs::file_type::regular) return true;
  if (own == fs::file_type::symlink)
    why = target == fs::file_type::not_found ? "it is a link to nothing"
                                             : "it is a link to something that is not a file";
  else if (own == fs::file_type::directory)
    why = "it is a folder";
  else if (own == fs::file_type::fifo)
    why = "it is a FIFO";
  else
    why = "it is not a file";
  return false;
}

// A file: URI for the path, which SQLite then reads as it is, taking no lock and no journal.
std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

// Right after each open: no trigger or view of the file ever runs, whoever added it and whenever
// (another program's trigger added while the game runs would otherwise fire at the next save), and
// nothing in the file can ask for more than plain reads and writes of rows.
void keepToRows(sqlite3* db) {
  // clang-format off
  constexpr std::pair<int, int> kSwitches[] = {
      {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
      {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
      {SQLITE_DBCONFIG_DEFENSIVE, 1},
      {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
  };
  // clang-format on
  for (const auto& [option, value] : kSwitches) sqlite3_db_config(db, option, value, nullptr);
}

bool isBusyCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The last failure of db was the disk's being full, whatever SQLite calls it (a WAL index that
// cannot grow is a "disk I/O error"), or the folder has no room left at all.
bool diskIsFull(sqlite3* db, const std::string& path) {
  if (db && ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_FULL || sqlite3_system_errno(db) == ENOSPC))
    return true;
  std::string folder = std::filesystem::path(path).parent_path().string();
  struct statvfs room {};
  // A read-only file system (an image) has no room either, but is not full.
  return statvfs(folder.empty() ? "." : folder.c_str(), &room) == 0 && room.f_bavail == 0 &&
         room.f_blocks > 0 && !(room.f_flag & ST_RDONLY);
}

}  // namespace

namespace {
// The stores whose writer has started, for waitForAllWrites.
std::mutex gWritersMutex;
std::vector<SqliteKeyValueStore*> gWriters;
}  // namespace

SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (writer_.joinable()) {
    {
      std::lock_guard<std::mutex> registry(gWritersMutex);
      gWriters.erase(std::remove(gWriters.begin(), gWriters.end(), this), gWriters.end());
    }
    // What was handed over is written first: a save that started completes.
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
  }
  closeDatabase();
}

void SqliteKeyValueStore::waitForAllWrites() {
  std::lock_guard<std::mutex> registry(gWritersMutex);
  for (SqliteKeyValueStore* store : gWriters) store->waitForWrites();
}

void SqliteKeyValueStore::closeDatabase() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::openFile(const std::string& path) {
  auto store = std::make_unique<SqliteKeyValueStore>();
  store->path_ = path;
  store->mode_ = Mode::Unsaved;
  store->memoryOnly_ = false;
  store->reachDisk_ = false;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  std::string why;
  OpenResult r =
      usablePath(path, why) ? store->openForWriting(path, true, kOpenLockWaitMs, why) : OpenResult::Broken;
  // Each message is one line: a check's answer may hold line breaks.
  auto oneLine = [](std::string& text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  };
  if (r == OpenResult::Broken) {
    oneLine(why);
    store->closeDatabase();
    store->values_.clear();
    std::string aside = Files::brokenFileName(path);
    if (!moveAside(path, aside)) {
      std::fprintf(stderr,
                   "settings: %s is not a settings database (%s) and could not be moved aside; "
                   "progress is not being saved\n",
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
    store->openReport_.setAsideAs = aside;
    r = store->openForWriting(path, true, kOpenLockWaitMs, why);
  }
  if (r == OpenResult::Ok) {
    store->mode_ = Mode::File;
    store->reachDisk_ = true;
    return store;
  }
  if (diskIsFull(store->db_, path)) {
    store->openReport_.diskFull = true;
    why = "the disk is full";
  }
  oneLine(why);
  store->closeDatabase();
  store->values_.clear();
  std::string readWhy;
  if (store->readOnly(path, readWhy)) {
    store->mode_ = Mode::ReadOnly;
    std::fprintf(stderr,
                 "settings: cannot write %s (%s); the saved game is loaded, progress is not being saved "
                 "until it can be written\n",
                 path.c_str(), why.c_str());
  } else {
    std::fprintf(stderr, "settings: cannot use %s (%s); progress is not being saved\n", path.c_str(),
                 why.c_str());
  }
  return store;
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::openForWriting(const std::string& path, bool read,
                                                                    int lockWaitMs, std::string& why) {
  closeDatabase();
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (db_) keepToRows(db_);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
  }
  // A file that exists but may not be written opens read-only without a word.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    why = "the file is read-only";
    return OpenResult::Unusable;
  }
  sqlite3_busy_timeout(db_, lockWaitMs);
  OpenResult shape = checkShape(true, why);
  if (shape != OpenResult::Ok) return shape;
  if (!exec(db_, "PRAGMA journal_mode=WAL", &rc) || !exec(db_, "PRAGMA synchronous=FULL", &rc)) {
    why = sqlite3_errmsg(db_);
    if (isBusyCode(rc)) lockedOut_ = true;
    return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
  }
  // The journal mode is what the database answers, not what was asked: a full disk keeps the old one.
  {
    Statement mode(db_, "PRAGMA journal_mode");
    const unsigned char* answer =
        mode.ok() && sqlite3_step(mode.get()) == SQLITE_ROW ? sqlite3_column_text(mode.get(), 0) : nullptr;
    if (!answer || std::string(reinterpret_cast<const char*>(answer)) != "wal") {
      why = "its journal cannot be made (a full disk?)";
      return OpenResult::Unusable;
    }
  }
  if (read && !readAll(why)) return OpenResult::Broken;
  sqlite3_busy_timeout(db_, lockWaitMs_);
  return OpenResult::Ok;
}

// Reads the file without writing anything: as a reader first (which sees a journal's last saves),
// then, where even that needs a write (a read-only folder, a full disk), the file alone as it is.
bool SqliteKeyValueStore::readOnly(const std::string& path, std::string& why) {
  if (!usablePath(path, why)) return false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    why = "there is no file";
    return false;
  }
  const std::string uri = immutableUri(path);
  for (int attempt = 0; attempt < 2; ++attempt) {
    closeDatabase();
    int rc = attempt == 0
                 ? sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr)
                 : sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (db_) keepToRows(db_);
    if (rc != SQLITE_OK) continue;
    // The launch waits for another process's lock once, not once per way of reading.
    sqlite3_busy_timeout(db_, lockedOut_ ? 0 : kOpenLockWaitMs);
    if (checkShape(false, why) == OpenResult::Ok && readAll(why)) {
      closeDatabase();
      return true;
    }
  }
  closeDatabase();
  values_.clear();
  return false;
}

bool SqliteKeyValueStore::reopenForWriting() {
  std::string why;
  if (!usablePath(path_, why)) return false;
  // During play no longer than a save point may wait; on the way out, what the quit allows.
  if (openForWriting(path_, false, lockWaitMs_, why) != OpenResult::Ok) {
    closeDatabase();
    return false;
  }
  // The writer keeps every change until it is on disk: when nothing could be read before, that is
  // every key the game holds; after a read-only start, the keys changed since the load (what the
  // read missed, such as another process's newest commits, is not written over).
  mode_ = Mode::File;
  return true;
}

void SqliteKeyValueStore::setLockWait(int milliseconds) { lockWaitMs_ = std::max(0, milliseconds); }

void SqliteKeyValueStore::setWriteListener(std::function<void()> listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  listener_ = std::move(listener);
}

void SqliteKeyValueStore::setBeforeWriteHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(mutex_);
  beforeWrite_ = std::move(hook);
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::checkShape(bool mayCreate, std::string& why) {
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
      if (isBusyCode(rc)) lockedOut_ = true;
      return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
    }
  }
  if (!hasOurs) {
    if (hasOthers) {
      why = "it holds other tables and no settings table";
      return OpenResult::Broken;
    }
    if (!mayCreate) return OpenResult::Ok;  // an empty database: nothing to read
    int rc = SQLITE_OK;
    if (!exec(db_, kCreateTable, &rc)) {
      why = sqlite3_errmsg(db_);
      return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
    }
    return OpenResult::Ok;
  }
  std::vector<std::string> columns;
  std::string valueType;
  {
    Statement info(db_, "PRAGMA table_info(settings)");
    if (!info.ok()) {
      why = sqlite3_errmsg(db_);
      return OpenResult::Broken;
    }
    while (sqlite3_step(info.get()) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(info.get(), 1);
      columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
      const unsigned char* type = sqlite3_column_text(info.get(), 2);
      if (columns.back() == "value" && type) valueType = reinterpret_cast<const char*>(type);
    }
  }
  if (columns != std::vector<std::string>{"key", "type", "value"}) {
    why = "its settings table has other columns";
    return OpenResult::Broken;
  }
  // Ours has no declared type, so each value is kept as it was bound; any type converts what is
  // stored (TEXT makes every number text, INTEGER, REAL or NUMERIC make number-like texts numbers).
  if (!valueType.empty()) {
    why = "its settings table's value column is declared " + valueType;
    return OpenResult::Broken;
  }
  // One row per key, or every save would add rows instead of replacing them.
  bool keyIsUnique = false;
  {
    Statement indexes(db_, "PRAGMA index_list(settings)");
    std::vector<std::string> unique;
    while (indexes.ok() && sqlite3_step(indexes.get()) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(indexes.get(), 1);
      if (name && sqlite3_column_int(indexes.get(), 2) == 1)
        unique.emplace_back(reinterpret_cast<const char*>(name));
    }
    for (const std::string& index : unique) {
      Statement info(db_, ("PRAGMA index_info(\"" + index + "\")").c_str());
      std::vector<std::string> indexColumns;
      while (info.ok() && sqlite3_step(info.get()) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(info.get(), 2);
        indexColumns.emplace_back(name ? reinterpret_cast<const char*>(name) : "");
      }
      if (indexColumns == std::vector<std::string>{"key"}) keyIsUnique = true;
    }
  }
  if (!keyIsUnique) {
    why = "its settings table does not keep one row per key";
    return OpenResult::Broken;
  }
  // A trigger or a view would run on our own writes (a trigger can empty the table at the next
  // save): one opened for writing drops them, and the values stay. Read only, nothing is written
  // for them to run on.
  if (mayCreate) {
    std::vector<std::pair<std::string, std::string>> extras;
    {
      Statement list(db_, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view')");
      while (list.ok() && sqlite3_step(list.get()) == SQLITE_ROW) {
        const unsigned char* type = sqlite3_column_text(list.get(), 0);
        const unsigned char* name = sqlite3_column_text(list.get(), 1);
        if (type && name)
          extras.emplace_back(reinterpret_cast<const char*>(type), reinterpret_cast<const char*>(name));
      }
    }
    for (const auto& [type, name] : extras) {
      std::string quoted = "\"";
      for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      quoted += '"';
      // A view's own triggers go with it.
      const std::string drop = (type == "view" ? "DROP VIEW IF EXISTS " : "DROP TRIGGER IF EXISTS ") + quoted;
      int rc = SQLITE_OK;
      if (!exec(db_, drop.c_str(), &rc)) {
        why = sqlite3_errmsg(db_);
        return isBrokenFileCode(rc) ? OpenResult::Broken : OpenResult::Unusable;
      }
      std::fprintf(stderr, "settings: dropped the %s %s from %s; the settings are kept\n", type.c_str(),
                   quoted.c_str(), path_.c_str());
    }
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
  auto put = [this](std::string key, Value v) { values_[std::move(key)] = Entry{std::move(v)}; };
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
          put(std::move(key), Value(v != 0));
        else
          put(std::move(key), Value(static_cast<int>(v)));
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
          put(std::move(key), Value(static_cast<float>(v)));
        else
          put(std::move(key), Value(v));
        break;
      }
      case 4: {
        if (storage != SQLITE_TEXT) {
          ++skipped;
          break;
        }
        const unsigned char* t = sqlite3_column_text(s, 2);
        put(std::move(key), Value(std::string(reinterpret_cast<const char*>(t),
                                              static_cast<size_t>(sqlite3_column_bytes(s, 2)))));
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

void SqliteKeyValueStore::markDirty(Values::value_type& entry) {
  if (!entry.second.dirty) {
    entry.second.dirty = true;
    dirty_.push_back(&entry);
  }
  ++writes_;
}

template <class T>
void SqliteKeyValueStore::set(const std::string& key, const T& v) {
  auto it = values_.find(key);
  T* old = it != values_.end() && it->second.present ? std::get_if<T>(&it->second.value) : nullptr;
  if (old && sameValue(*old, v)) return;
  if (old) {
    *old = v;  // in place: a text keeps its buffer
  } else if (it == values_.end()) {
    it = values_.emplace(key, Entry{Value(v)}).first;
  } else {
    it->second.value = v;
    it->second.present = true;
  }
  markDirty(*it);
}

template void SqliteKeyValueStore::set<bool>(const std::string&, const bool&);
template void SqliteKeyValueStore::set<int>(const std::string&, const int&);
template void SqliteKeyValueStore::set<float>(const std::string&, const float&);
template void SqliteKeyValueStore::set<double>(const std::string&, const double&);
template void SqliteKeyValueStore::set<std::string>(const std::string&, const std::string&);

void* SqliteKeyValueStore::placeOf(const std::string& key) {
  auto it = values_.find(key);
  // A key not yet kept gets its place now, as a value that is not there.
  if (it == values_.end()) it = values_.emplace(key, Entry{Value(false), false}).first;
  return &*it;
}

void SqliteKeyValueStore::setAt(void* place, const Value& v) {
  auto& entry = *static_cast<Values::value_type*>(place);
  Entry& e = entry.second;
  const bool same =
      e.present && e.value.index() == v.index() &&
      std::visit([&](const auto& old) { return sameValue(old, std::get<std::decay_t<decltype(old)>>(v)); },
                 e.value);
  if (same) return;
  std::string* text = std::get_if<std::string>(&e.value);
  const std::string* newText = std::get_if<std::string>(&v);
  if (text && newText)
    *text = *newText;  // in place: a text keeps its buffer
  else
    e.value = v;
  e.present = true;
  markDirty(entry);
}

void SqliteKeyValueStore::remove(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.present) return;
  it->second.present = false;
  it->second.value = Value(false);
  markDirty(*it);
}

std::optional<KeyValueStore::Value> SqliteKeyValueStore::find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.present) return std::nullopt;
  return it->second.value;
}

namespace {
template <class T, class Values>
T typedOr(const Values& values, std::string_view key, const T& def) {
  auto it = values.find(key);
  if (it == values.end() || !it->second.present) return def;
  const T* v = std::get_if<T>(&it->second.value);
  return v ? *v : def;
}
}  // namespace

bool SqliteKeyValueStore::getBool(std::string_view key, bool def) const { return typedOr(values_, key, def); }
int SqliteKeyValueStore::getInt(std::string_view key, int def) const { return typedOr(values_, key, def); }
float SqliteKeyValueStore::getFloat(std::string_view key, float def) const {
  return typedOr(values_, key, def);
}
double SqliteKeyValueStore::getDouble(std::string_view key, double def) const {
  return typedOr(values_, key, def);
}
std::string SqliteKeyValueStore::getString(std::string_view key, const std::string& def) const {
  return typedOr(values_, key, def);
}

bool SqliteKeyValueStore::flush() {
  startFlush();
  waitForWrites();
  return lastWriteOk_.load();
}

void SqliteKeyValueStore::startFlush() {
  if (memoryOnly_) {
    for (Values::value_type* entry : dirty_) entry->second.dirty = false;
    dirty_.clear();
    return;
  }
  // Nothing changed and nothing is left over from a failed write: no turn for the writer.
  if (dirty_.empty() && reachDisk_.load() && !pendingLeft_.load()) {
    lastWriteOk_ = true;
    return;
  }
  // The values of this save point, taken now: the writer may run late, and a change made meanwhile
  // belongs to a later save. Its mark goes now too, so that such a change is handed over again.
  handing_.reserve(dirty_.size());
  for (Values::value_type* entry : dirty_) {
    entry->second.dirty = false;
    if (entry->second.present)
      handing_.push_back(Change{&entry->first, entry->second.value});
    else
      handing_.push_back(Change{&entry->first, std::nullopt});
  }
  dirty_.clear();
  {
    // A save the writer has not taken yet goes into the same commit, after it: that commit then
    // holds this later save point whole.
    std::lock_guard<std::mutex> lock(mutex_);
    if (incoming_.empty()) {
      incoming_.swap(handing_);
    } else {
      incoming_.insert(incoming_.end(), std::make_move_iterator(handing_.begin()),
                       std::make_move_iterator(handing_.end()));
      handing_.clear();
    }
    kicked_ = true;
  }
  if (!writer_.joinable()) {
    writer_ = std::thread([this] { writerLoop(); });
    std::lock_guard<std::mutex> registry(gWritersMutex);
    gWriters.push_back(this);
  }
  wake_.notify_one();
}

void SqliteKeyValueStore::waitForWrites() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return !kicked_ && !writing_; });
}

void SqliteKeyValueStore::writerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || kicked_; });
    if (!kicked_) break;  // stopped, with nothing left to write
    taken_.swap(incoming_);
    kicked_ = false;
    writing_ = true;
    const std::function<void()> beforeWrite = beforeWrite_;
    lock.unlock();
    if (beforeWrite) beforeWrite();
    // In the order handed over: a later save's value of a key replaces an earlier one's.
    for (Change& change : taken_) pending_[change.key] = std::move(change.value);
    taken_.clear();
    const bool reachedBefore = reachDisk_.load();
    const bool ok = writePending();
    lastWriteOk_ = ok;
    pendingLeft_ = !pending_.empty();
    reachDisk_ = mode_ == Mode::File && !failing_;
    lock.lock();
    writing_ = false;
    std::function<void()> listener = reachedBefore != reachDisk_.load() ? listener_ : nullptr;
    done_.notify_all();
    if (listener) {
      lock.unlock();
      listener();
      lock.lock();
    }
  }
}

bool SqliteKeyValueStore::writePending() {
  // A file that could not be written is tried again at every save.
  if (mode_ != Mode::File && !reopenForWriting()) {
    failing_ = true;
    return false;
  }
  sqlite3_busy_timeout(db_, lockWaitMs_.load());
  if (pending_.empty()) {
    failing_ = false;
    return true;
  }
  const bool wasFailing = failing_;
  auto fail = [&](int rc) {
    const std::string message = sqlite3_errmsg(db_);
    exec(db_, "ROLLBACK");
    // Another process's lock: the next save point tries again; only a lock that stays counts.
    busyFailures_ = isBusyCode(rc) ? busyFailures_ + 1 : 0;
    failing_ = !isBusyCode(rc) || busyFailures_ >= 2;
    if (failing_ && !wasFailing)
      std::fprintf(stderr, "settings: cannot save to %s: %s; progress is not being saved\n", path_.c_str(),
                   message.c_str());
    return false;
  };
  int rc = SQLITE_OK;
  if (!exec(db_, "BEGIN IMMEDIATE", &rc)) return fail(rc);
  bool ok = true;
  {
    Statement upsert(db_, "INSERT OR REPLACE INTO settings (\"key\", type, value) VALUES (?1, ?2, ?3)");
    Statement erase(db_, "DELETE FROM settings WHERE \"key\" = ?1");
    ok = upsert.ok() && erase.ok();
    for (auto k = pending_.begin(); ok && k != pending_.end(); ++k) {
      const std::string& key = *k->first;
      const std::optional<Value>& value = k->second;
      sqlite3_stmt* s = value ? upsert.get() : erase.get();
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (value) {
        const Value& v = *value;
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
      rc = sqlite3_step(s);
      ok = rc == SQLITE_DONE;
    }
  }
  if (ok) ok = exec(db_, "COMMIT", &rc);
  if (!ok) return fail(rc);
  if (wasFailing) std::fprintf(stderr, "settings: saving to %s again\n", path_.c_str());
  pending_.clear();
  failing_ = false;
  busyFailures_ = 0;
  return true;
}

}  // namespace engine
