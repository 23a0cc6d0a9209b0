#pragma once
// The small tab-separated files the desktop's local services keep in the data folder (the local
// friends, the local leaderboards and achievements), records as engine/TabRecords.h reads them.
// Read whole at most 1 MiB, written whole through a file beside them that then takes their place,
// so a kill in the middle leaves the old file.
#include <string>
#include <string_view>
#include <vector>

namespace host {

inline constexpr size_t kMaxLocalFile = 1 << 20;

// "" when the path is "", missing or unreadable; at most kMaxLocalFile bytes.
std::string readLocalFile(const std::string& path);
bool localFileExists(const std::string& path);

// Writes the file whole: a header comment line, then one record a line. False when it could not be
// written (the old file, if any, is then left as it was).
bool writeLocalFile(const std::string& path, std::string_view header,
                    const std::vector<std::vector<std::string>>& records);

// A damaged file of the data folder is moved aside to "<path>.broken-<time>", with one line on
// standard error that names it, why it was set aside and where it is kept, and the stand-ins'
// notice titled title, which says what follows (consequence) and the name it is kept as. Returns
// that name's path ("" when it could not be moved: then the line says so, and no notice is shown).
std::string setAsideDamagedFile(const std::string& path, const std::string& why, const std::string& title,
                                const std::string& consequence);

}  // namespace host
