#include "host/LocalFiles.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/StandInPanels.h"

namespace host {

std::string readLocalFile(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  std::string text(kMaxLocalFile, '\0');
  in.read(text.data(), static_cast<std::streamsize>(kMaxLocalFile));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

bool localFileExists(const std::string& path) { return !path.empty() && std::ifstream(path).good(); }

bool forEachRecord(std::string_view text,
                   const std::function<bool(int lineNumber, const std::vector<std::string>& fields)>& each) {
  int lineNumber = 0;
  std::vector<std::string> fields;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    fields.clear();
    while (true) {
      const size_t tab = line.find('\t');
      fields.emplace_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    if (!each(lineNumber, fields)) return false;
  }
  return true;
}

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
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(next, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(next, path, ec);
  return !ec;
}

std::string setAsideDamagedFile(const std::string& path, const std::string& why, const std::string& title,
                                const std::string& consequence) {
  namespace fs = std::filesystem;
  const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) aside = base + "." + std::to_string(n);
  fs::rename(path, aside, ec);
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
