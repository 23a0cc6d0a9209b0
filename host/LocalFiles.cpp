/*
 * Reads and replaces small data files, and moves damaged ones out of the way. Fields are written
 * as they come, so callers must keep tabs and line breaks out of them.
 */
#include "host/LocalFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Files.h"
#include "host/StandInPanels.h"

namespace host {

std::string readLocalFile(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxLocalFile, '\0');
  in.read(text.data(), static_cast<std::streamsize>(kMaxLocalFile));
  // A file that did not open reads 0 bytes, so the result shrinks to "".
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

bool localFileExists(const std::string& path) { return !path.empty() && std::ifstream(path).good(); }

bool writeLocalFile(const std::string& path, std::string_view header,
                    const std::vector<std::vector<std::string>>& records) {
  if (path.empty()) return false;
  const std::string next = path + ".new";
  {
    std::ofstream out(next, std::ios::binary | std::ios::trunc);
    out << "# " << header << '\n';
    for (const std::vector<std::string>& record : records) {
      for (size_t i = 0; i < record.size(); ++i) out << (i ? "\t" : "") << record[i];
      out << '\n';
    }
    // Buffered output may fail only when it is flushed, so the state is tested after this. The
    // block then closes the stream before the rename.
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(next, ec);
      return false;
    }
  }
  std::error_code ec;
  // The rename swaps the finished file in as one step; on failure the old one stays under path.
  std::filesystem::rename(next, path, ec);
  return !ec;
}

std::string setAsideDamagedFile(const std::string& path, const std::string& why, const std::string& title,
                                const std::string& consequence) {
  const std::string aside = engine::Files::brokenFileName(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  // When the move fails the file stays in place, and "" tells the caller so.
  if (ec) {
    std::fprintf(stderr, "gushmore: %s is damaged (%s) and could not be moved aside; it is not read\n",
                 path.c_str(), why.c_str());
    return {};
  }
  std::fprintf(stderr, "gushmore: %s is damaged (%s); moved it to %s and started anew\n", path.c_str(),
               why.c_str(), aside.c_str());
  StandInPanels::shared().showSetAside(title, consequence, aside);
  return aside;
}

}  // namespace host
