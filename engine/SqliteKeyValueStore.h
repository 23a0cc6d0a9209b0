#pragma once
// The stored settings behind KeyValueStore: the whole table is read into memory when opened, setters
// change that copy, and flush() writes the changed keys in one transaction (WAL journal), so a kill
// in the middle of a save leaves the previous save whole.
#include <map>
#include <set>
#include <string>

#include "engine/KeyValueStore.h"

struct sqlite3;

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Memory only: flush() succeeds and writes nothing.
  SqliteKeyValueStore() = default;
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  // Opens the file, moving a broken one aside. A file that cannot be opened for writing (a full
  // disk, a read-only file or folder) is read as it is; one that cannot be used at all (a folder
  // that cannot be made, a path that cannot be moved aside) leaves the store in memory. Either way
  // every flush tries to open the file for writing again, and the reason goes to stderr.
  static std::unique_ptr<SqliteKeyValueStore> openFile(const std::string& path);

  bool getBool(std::string_view key, bool def) const override;
  int getInt(std::string_view key, int def) const override;
  float getFloat(std::string_view key, float def) const override;
  double getDouble(std::string_view key, double def) const override;
  std::string getString(std::string_view key, const std::string& def) const override;
  std::optional<Value> find(std::string_view key) const override;

  void setBool(const std::string& key, bool v) override { set(key, Value(v)); }
  void setInt(const std::string& key, int v) override { set(key, Value(v)); }
  void setFloat(const std::string& key, float v) override { set(key, Value(v)); }
  void setDouble(const std::string& key, double v) override { set(key, Value(v)); }
  void setString(const std::string& key, const std::string& v) override { set(key, Value(v)); }
  void remove(const std::string& key) override;

  bool flush() override;
  long writeCount() const override { return writes_; }
  bool savesReachDisk() const override { return mode_ == Mode::Memory || (mode_ == Mode::File && !failing_); }
  void setLockWait(int milliseconds) override;

  bool isBackedByFile() const { return db_ != nullptr; }

  // How long a flush waits for another process's lock during play, and at most on the way out.
  static constexpr int kPlayLockWaitMs = 3;
  static constexpr int kOpenLockWaitMs = 2000;

 private:
  enum class OpenResult { Ok, Broken, Unusable };
  // Memory: a store of its own, no file. File: open for writing. ReadOnly: the file was read but
  // cannot be written yet. Unsaved: nothing could be read from the path, nothing is written yet.
  enum class Mode { Memory, File, ReadOnly, Unsaved };

  void set(const std::string& key, Value v);
  // read: the rows are read into memory (at open; a later reopen keeps what is in memory).
  // lockWaitMs: how long to wait for another process's lock.
  OpenResult openForWriting(const std::string& path, bool read, int lockWaitMs, std::string& why);
  bool readOnly(const std::string& path, std::string& why);
  bool reopenForWriting();
  OpenResult checkShape(bool mayCreate, std::string& why);
  bool readAll(std::string& why);
  void closeDatabase();

  sqlite3* db_ = nullptr;
  std::string path_;
  Mode mode_ = Mode::Memory;
  bool failing_ = false;  // the last flush did not reach the disk
  int busyFailures_ = 0;  // flushes in a row that found the file locked
  bool lockedOut_ = false;  // the open found the file under another process's lock
  int lockWaitMs_ = kPlayLockWaitMs;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys changed or removed since the last flush
  long writes_ = 0;
};

}  // namespace engine
