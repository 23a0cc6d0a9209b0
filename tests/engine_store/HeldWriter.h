#pragma once
// A store on a file whose writer a test can hold back at the start of each turn, as a loaded machine
// or a phone's slow flash would, and the file's rows as a second connection reads them between the
// commits.
#include <sqlite3.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/SqliteKeyValueStore.h"

class HeldWriter {
 public:
  explicit HeldWriter(const std::string& path) : store_(engine::SqliteKeyValueStore::openFile(path)) {
    store_->setBeforeWriteHook([this] { Arrive(); });
  }
  // The writer is let go first: the store's end waits for what it was handed.
  ~HeldWriter() {
    Free();
    store_.reset();
  }
  HeldWriter(const HeldWriter&) = delete;
  HeldWriter& operator=(const HeldWriter&) = delete;

  engine::SqliteKeyValueStore& store() { return *store_; }

  // From the writer's next turn on, each turn waits at its start for LetThrough or Free.
  void Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = true;
    letThrough_ = arrived_;
  }
  // Until a turn waits at its start (everything before it is committed, or has failed).
  void WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return holding_ && arrived_ > letThrough_; });
  }
  // The waiting turn goes on; the next one waits again.
  void LetThrough() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++letThrough_;
    changed_.notify_all();
  }
  void Free() {
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = false;
    changed_.notify_all();
  }

 private:
  void Arrive() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!holding_) return;
    const int turn = ++arrived_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !holding_ || letThrough_ >= turn; });
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  int arrived_ = 0;     // held turns that reached the start
  int letThrough_ = 0;  // held turns let go
  std::unique_ptr<engine::SqliteKeyValueStore> store_;
};

// Every row of the file, each value as SQLite gives it as text, read through a connection of its own.
inline std::map<std::string, std::string> RowsOnDisk(const std::string& path) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT \"key\", value FROM settings", -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 0);
        const unsigned char* value = sqlite3_column_text(st, 1);
        rows[key ? reinterpret_cast<const char*>(key) : ""] =
            value ? reinterpret_cast<const char*>(value) : "";
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}
