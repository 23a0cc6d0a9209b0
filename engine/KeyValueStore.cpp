/*
 * Ties the static functions of the abstract store to its SQLite implementation.
 */
#include "engine/KeyValueStore.h"

#include <atomic>

#include "engine/SqliteKeyValueStore.h"

namespace engine {

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path) {
  return SqliteKeyValueStore::openFile(path);
}

unsigned long long KeyValueStore::nextIdentity() {
  static std::atomic<unsigned long long> last{0};
  // The first store gets 1; the atomic step keeps numbers distinct when threads create stores at
  // once.
  return ++last;
}

void KeyValueStore::waitForAllWrites() { SqliteKeyValueStore::waitForAllWrites(); }

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() { return std::make_unique<SqliteKeyValueStore>(); }

}  // namespace engine
