#pragma once
// One game per data folder: two games on the same folder would overwrite each other's progress. The
// program takes an exclusive lock of the folder itself at launch and keeps it until it ends (the
// runner's restart and crash included); the kernel lets it go when the process dies. It also locks
// the file gushmore.lock in the folder, which older builds lock alone; a link planted in that
// file's place is never followed but replaced by a file.
#include <string>

enum class DataFolderLock {
  Taken,    // this program holds the folder
  Busy,     // another running game holds it (the folder or its lock file)
  Unusable  // the folder cannot be opened to be locked: nothing can be saved there anyway
};

// Locks the folder for the rest of the process; the folder must exist. Taking it again is Taken.
DataFolderLock lockDataFolder(const std::string& folder);

// What a second game says: "another game is using the data folder FOLDER".
std::string dataFolderBusyMessage(const std::string& folder);
