#pragma once
// One game per data folder: two games on the same folder would overwrite each other's progress. The
// program takes an exclusive lock of a file in the folder at launch and keeps it until it ends (the
// runner's restart and crash included); the kernel lets it go when the process dies.
#include <string>

enum class DataFolderLock {
  Taken,    // this program holds the folder
  Busy,     // another running game holds it
  Unusable  // no lock file can be opened there (a read-only folder): nothing can be saved anyway
};

// Locks the folder for the rest of the process; the folder must exist. Taking it again is Taken.
DataFolderLock lockDataFolder(const std::string& folder);

// What a second game says: "another game is using the data folder FOLDER".
std::string dataFolderBusyMessage(const std::string& folder);
