#include "engine/KeyValueStore.h"

#include "engine/SqliteKeyValueStore.h"

namespace engine {

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::string& path) {
  return SqliteKeyValueStore::openFile(path);
}

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() { return std::make_unique<SqliteKeyValueStore>(); }

}  // namespace engine
