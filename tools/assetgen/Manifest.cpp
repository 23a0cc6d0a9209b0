/*
 * Loads the asset list from tab-separated text into entries and supplies two name helpers, one for
 * output file names and one for a repeatable hash.
 */
#include "tools/assetgen/Manifest.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// Empty columns are kept, so the count is the tabs plus one: "a", tab, tab, "b" gives three.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> cols;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    cols.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return cols;
}

// The whole text must be digits: an empty column, "12px", "-3" or a number too big for int is
// refused.
bool toInt(const std::string& s, int& v) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() && v >= 0;
}

}  // namespace

bool readManifest(const std::string& path, std::vector<Entry>& out, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(f, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto cols = splitTabs(line);
    Entry e;
    // A row needs its four tabs even when the last column is empty.
    if (cols.size() != 5 || cols[0].empty() || !toInt(cols[2], e.width) || !toInt(cols[3], e.height)) {
      error = path + ":" + std::to_string(number) + ": bad row: " + line;
      return false;
    }
    e.name = cols[0];
    e.kind = cols[1];
    e.extra = cols[4];
    // Rows read before a bad one stay in out.
    out.push_back(std::move(e));
  }
  return true;
}

std::string pictureFileName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && name.substr(dot) == ".pvr") return name.substr(0, dot) + ".png";
  return name;
}

// FNV-1a; unsigned char keeps the result the same whether or not char is signed.
unsigned nameHash(const std::string& s) {
  unsigned h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace assetgen
