#pragma once
// Typed stored settings: an in-memory copy that setters change, written to disk only by flush().
// Backed by one SQLite file; a crash between setters and flush keeps the previous flush whole.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Hashes a key given as any text, so that a hashed map of strings is looked up by a view. Not
// noexcept on purpose: the standard map then keeps each key's hash beside it, so a lookup compares
// hashes before texts and does not hash again the other keys of its bucket.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

class KeyValueStore {
 public:
  enum class Type { Bool, Int, Float, Double, String };
  using Value = std::variant<bool, int, float, double, std::string>;

  // Opens (or creates) the database file. A file that is not a database of our shape (or not a file
  // at all) is moved aside to "<path>.broken-<time>" with a message on stderr, and a new empty store
  // starts. A file that can be read but not written is read, and saving is tried again at each
  // flush.
  static std::unique_ptr<KeyValueStore> open(const std::string& path);
  // Not backed by a file; for tests.
  static std::unique_ptr<KeyValueStore> inMemory();
  virtual ~KeyValueStore() = default;

  // Lookups take a view: a caller's "Key" text needs no string made for it.
  virtual bool getBool(std::string_view key, bool def) const = 0;
  virtual int getInt(std::string_view key, int def) const = 0;
  virtual float getFloat(std::string_view key, float def) const = 0;
  virtual double getDouble(std::string_view key, double def) const = 0;
  virtual std::string getString(std::string_view key, const std::string& def) const = 0;
  virtual std::optional<Value> find(std::string_view key) const = 0;

  virtual void setBool(const std::string& key, bool v) = 0;
  virtual void setInt(const std::string& key, int v) = 0;
  virtual void setFloat(const std::string& key, float v) = 0;
  virtual void setDouble(const std::string& key, double v) = 0;
  virtual void setString(const std::string& key, const std::string& v) = 0;
  virtual void remove(const std::string& key) = 0;

  // Writes every key changed since the last flush in one transaction and returns once it is on
  // disk. False on a write failure; the changes are kept, and the next flush tries again.
  virtual bool flush() = 0;
  // The same write, handed to the store's writer thread: returns at once, and the save is complete
  // once it is on disk (waitForWrites). Changes made meanwhile go with the next flush.
  virtual void startFlush() { flush(); }
  // Waits until every flush started is on disk (or has failed).
  virtual void waitForWrites() {}
  // Waits for the writes of every store of the process (before another store reads the file, or
  // before the process may end).
  static void waitForAllWrites();
  // Called on the writer's thread when what savesReachDisk() answers has changed.
  virtual void setWriteListener(std::function<void()> /*listener*/) {}
  // False while what is set cannot reach the disk: the file could only be read, could not be used
  // at all, or the last flush failed. The game tells the player so.
  virtual bool savesReachDisk() const { return true; }
  // What the opening of the file found that the player is told of: the path a damaged file was
  // moved to ("" when none was), and whether it could not be opened for writing because the disk
  // is full.
  struct OpenReport {
    std::string setAsideAs;
    bool diskFull = false;
  };
  virtual OpenReport openReport() const { return {}; }
  // How long a flush waits for a lock another process holds, in milliseconds. Short during play
  // (a frame must not stall); the last flush on the way out may wait longer.
  virtual void setLockWait(int milliseconds) {}
  static constexpr int kLockWaitOnTheWayOutMs = 2000;
  // Number of setter calls that changed the in-memory copy, since creation (for the mirror's tests).
  virtual long writeCount() const = 0;

  // The place of a key's value in the store, for a caller that writes the same keys again and
  // again (the framework's mirror): a write there skips looking the key up. It stays valid as long
  // as the store. Null where the store has no such place; then the setters are the way.
  virtual void* placeOf(const std::string& /*key*/) { return nullptr; }
  // Sets the value at a place placeOf gave, as the setter of the value's type does.
  virtual void setAt(void* /*place*/, const Value& /*v*/) {}
  // A number no other store of the process has: tells a place's store from a later one made at the
  // same address.
  unsigned long long identity() const { return identity_; }

 private:
  static unsigned long long nextIdentity();
  unsigned long long identity_ = nextIdentity();
};

}  // namespace engine
