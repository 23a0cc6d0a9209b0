#pragma once
// The stored settings behind KeyValueStore: the whole table is read into memory when opened, setters
// change that copy, and a flush hands the changed keys with their values of that moment to the
// store's writer thread, which writes them in one transaction (WAL journal, synchronous), so a kill
// in the middle of a save leaves the previous save whole and the frame that saves does not wait for
// the disk. Each commit holds the values of one save, however late the writer runs.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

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
  // disk, a read-only file or folder, another process's exclusive lock) is read as it is; one that
  // cannot be used at all (a folder that cannot be made, a path that cannot be moved aside) leaves
  // the store in memory. Either way every flush tries to open the file for writing again, and the
  // reason goes to stderr.
  static std::unique_ptr<SqliteKeyValueStore> openFile(const std::string& path);

  bool getBool(std::string_view key, bool def) const override;
  int getInt(std::string_view key, int def) const override;
  float getFloat(std::string_view key, float def) const override;
  double getDouble(std::string_view key, double def) const override;
  std::string getString(std::string_view key, const std::string& def) const override;
  std::optional<Value> find(std::string_view key) const override;

  void setBool(const std::string& key, bool v) override { set(key, v); }
  void setInt(const std::string& key, int v) override { set(key, v); }
  void setFloat(const std::string& key, float v) override { set(key, v); }
  void setDouble(const std::string& key, double v) override { set(key, v); }
  void setString(const std::string& key, const std::string& v) override { set(key, v); }
  void remove(const std::string& key) override;
  void* placeOf(const std::string& key) override;
  void setAt(void* place, const Value& v) override;

  bool flush() override;
  void startFlush() override;
  void waitForWrites() override;
  long writeCount() const override { return writes_; }
  bool savesReachDisk() const override { return reachDisk_.load(); }
  void setLockWait(int milliseconds) override;
  void setWriteListener(std::function<void()> listener) override;
  OpenReport openReport() const override { return openReport_; }

  // Called on the writer's thread at the start of each turn, once it has taken what was handed over
  // and before it writes it: a test holds the writer back there, as a loaded machine would.
  void setBeforeWriteHook(std::function<void()> hook);

  // Waits for the writers of every store that has one.
  static void waitForAllWrites();

  // How long a flush waits for another process's lock during play, and at most on the way out.
  static constexpr int kPlayLockWaitMs = 3;
  static constexpr int kOpenLockWaitMs = 2000;

 private:
  enum class OpenResult { Ok, Broken, Unusable };
  // Memory: a store of its own, no file. File: open for writing. ReadOnly: the file was read but
  // cannot be written yet. Unsaved: nothing could be read from the path, nothing is written yet.
  enum class Mode { Memory, File, ReadOnly, Unsaved };

  // A key's value in memory; a removed key stays as an entry that is not present, so that the text
  // of every key lives (unchanged, at one place) as long as the store.
  struct Entry {
    Value value;
    bool present = true;
    bool dirty = false;  // changed or removed since the last hand-over to the writer
  };
  using Values = std::unordered_map<std::string, Entry, TextHash, std::equal_to<>>;
  // A key's value at a save point, as handed to the writer; no value: the key was removed.
  struct Change {
    const std::string* key;
    std::optional<Value> value;
  };

  template <class T>
  void set(const std::string& key, const T& v);
  void markDirty(Values::value_type& entry);
  // read: the rows are read into memory (at open; a later reopen keeps what is in memory).
  // lockWaitMs: how long to wait for another process's lock.
  OpenResult openForWriting(const std::string& path, bool read, int lockWaitMs, std::string& why);
  bool readOnly(const std::string& path, std::string& why);
  bool reopenForWriting();
  OpenResult checkShape(bool mayCreate, std::string& why);
  bool readAll(std::string& why);
  void closeDatabase();
  // The writer thread: writes what it is handed, in order, one transaction per turn.
  void writerLoop();
  bool writePending();

  // --- the main thread's alone (the writer is handed copies of the values) ---
  bool memoryOnly_ = true;  // no file: nothing to write
  Values values_;
  std::vector<Values::value_type*> dirty_;  // entries changed since the last hand-over
  std::vector<Change> handing_;             // the hand-over being made (its buffer is kept)
  long writes_ = 0;

  // --- shared with the writer (under mutex_, or atomic) ---
  std::mutex mutex_;
  std::condition_variable wake_;  // work for the writer
  std::condition_variable done_;  // the writer has done what it was handed
  std::vector<Change> incoming_;  // saves handed over that the writer has not taken yet, in order
  bool kicked_ = false;           // a flush asked for a turn
  bool writing_ = false;          // the writer is in a turn
  bool stop_ = false;
  std::function<void()> listener_;
  std::function<void()> beforeWrite_;
  std::thread writer_;
  std::atomic<bool> reachDisk_{true};
  std::atomic<bool> lastWriteOk_{true};
  std::atomic<bool> pendingLeft_{false};  // changes the writer could not write yet
  std::atomic<int> lockWaitMs_{kPlayLockWaitMs};

  // --- the writer's own once it runs (the opening thread's before) ---
  sqlite3* db_ = nullptr;
  std::string path_;
  Mode mode_ = Mode::Memory;
  bool failing_ = false;       // the last flush did not reach the disk
  int busyFailures_ = 0;       // flushes in a row that found the file locked
  bool lockedOut_ = false;     // the open found the file under another process's lock
  OpenReport openReport_;      // set by openFile, read-only after
  std::vector<Change> taken_;  // what the writer took from incoming_ for its turn
  // Changes not yet on disk, newest value of each key.
  std::unordered_map<const std::string*, std::optional<Value>> pending_;
};

}  // namespace engine
