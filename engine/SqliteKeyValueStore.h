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

  // Opens the file, moving a broken one aside. Falls back to memory only when the file cannot be
  // used at all (a folder that cannot be made, a locked file); the reason goes to stderr.
  static std::unique_ptr<SqliteKeyValueStore> openFile(const std::string& path);

  bool getBool(const std::string& key, bool def) const override;
  int getInt(const std::string& key, int def) const override;
  float getFloat(const std::string& key, float def) const override;
  double getDouble(const std::string& key, double def) const override;
  std::string getString(const std::string& key, const std::string& def) const override;
  std::optional<Value> find(const std::string& key) const override;

  void setBool(const std::string& key, bool v) override { set(key, Value(v)); }
  void setInt(const std::string& key, int v) override { set(key, Value(v)); }
  void setFloat(const std::string& key, float v) override { set(key, Value(v)); }
  void setDouble(const std::string& key, double v) override { set(key, Value(v)); }
  void setString(const std::string& key, const std::string& v) override { set(key, Value(v)); }
  void remove(const std::string& key) override;

  bool flush() override;
  long writeCount() const override { return writes_; }

  bool isBackedByFile() const { return db_ != nullptr; }

 private:
  enum class OpenResult { Ok, Broken, Unusable };

  void set(const std::string& key, Value v);
  OpenResult openDatabase(const std::string& path, std::string& why);
  OpenResult checkShape(std::string& why);
  bool readAll(std::string& why);
  void closeDatabase();

  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  std::set<std::string> dirty_;  // keys changed or removed since the last flush
  long writes_ = 0;
};

}  // namespace engine
