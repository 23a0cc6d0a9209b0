#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr const char* kLockFileName = "gushmore.lock";

// The locks' descriptors, open for the life of the process.
int gFolderFd = -1;
int gFileFd = -1;

// 0 when taken; else errno (EWOULDBLOCK when another process holds it).
int lockExclusive(int fd) {
  int rc;
  do rc = flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

// The lock file in the folder, never through a link: a link planted there could lead anywhere. A
// link (or a special file such as a FIFO) is replaced by a file of our own, for the older builds
// that lock only the file; removing the link leaves what it points to alone. -1 when there is none
// to be had (a read-only folder without one, a folder of that name).
int openLockFile(int folderFd) {
  int fd = openat(folderFd, kLockFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  // A folder we may not write still has the lock file of the game that made it.
  if (fd < 0 && errno != ELOOP)
    fd = openat(folderFd, kLockFileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    fd = -1;
    errno = ELOOP;
  }
  if (fd >= 0 || errno != ELOOP) return fd;
  // Only a game holding the folder gets here, so no other game of ours is using the name.
  if (unlinkat(folderFd, kLockFileName, 0) != 0) return -1;
  return openat(folderFd, kLockFileName, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}

}  // namespace

DataFolderLock lockDataFolder(const std::string& folder) {
  if (gFolderFd >= 0) return DataFolderLock::Taken;
  // The folder itself is the lock: whatever becomes of the file in it (deleted, replaced by a link),
  // the folder stays the one every game on it opens.
  int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return DataFolderLock::Unusable;
  if (int err = lockExclusive(folderFd)) {
    close(folderFd);
    return err == EWOULDBLOCK ? DataFolderLock::Busy : DataFolderLock::Unusable;
  }
  // The file too, which is what an older build locks, so that it sees the folder busy as well.
  int fileFd = openLockFile(folderFd);
  if (fileFd < 0) {
    // Without it the folder's lock still keeps out every game of this build.
    std::fprintf(stderr, "gushmore: the lock file %s/%s cannot be used; an older game could start here\n",
                 folder.c_str(), kLockFileName);
  } else if (int err = lockExclusive(fileFd)) {
    close(fileFd);
    close(folderFd);
    return err == EWOULDBLOCK ? DataFolderLock::Busy : DataFolderLock::Unusable;
  }
  gFolderFd = folderFd;
  gFileFd = fileFd;
  return DataFolderLock::Taken;
}

std::string dataFolderBusyMessage(const std::string& folder) {
  return "another game is using the data folder " + folder;
}
