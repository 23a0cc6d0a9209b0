#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr const char* kLockFileName = "gushmore.lock";

// The lock's descriptor, open for the life of the process.
int gLockFd = -1;

}  // namespace

DataFolderLock lockDataFolder(const std::string& folder) {
  if (gLockFd >= 0) return DataFolderLock::Taken;
  const std::string path = folder + "/" + kLockFileName;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A folder we may not write still has the lock file of the game that made it.
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return DataFolderLock::Unusable;
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? DataFolderLock::Busy : DataFolderLock::Unusable;
  }
  gLockFd = fd;
  return DataFolderLock::Taken;
}

std::string dataFolderBusyMessage(const std::string& folder) {
  return "another game is using the data folder " + folder;
}
