/*
 * Reads the tab-separated asset list into entries_, in file order, with index_ mapping each name
 * to its position there. loadFile reads the bytes and hands them to loadFromString, which starts
 * from an empty state, checks each line and either stores an entry or records a problem and goes
 * on. Lookups by name go through index_, while the frames of a sheet are found by a pass over the
 * entries.
 */
#include "engine/AssetManifest.h"

#include <charconv>
#include <cstdio>

#include "engine/Files.h"

namespace engine {

namespace {

// The whole text must be a number from 0 to 65536: "12px" fails because parsing stops before the
// end, "-5" by the range check. out may be written even on failure, so use it only after true.
bool parseSize(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0 && out <= 65536;
}

// Keeps empty columns, a trailing tab giving one more, so the result has at least one column. The
// views point into line and last only as long as its text.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> cols;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cols.push_back(line.substr(start));
      return cols;
    }
    cols.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

AssetManifest& AssetManifest::shared() {
  // The initialiser runs on the first call only: if the file is not found then, later calls return
  // the same manifest without looking again.
  static AssetManifest manifest = [] {
    AssetManifest m;
    std::string path = Files::shared().fullPathFor("manifest.tsv");
    if (path.empty()) {
      std::fprintf(stderr, "AssetManifest: no manifest.tsv under the asset roots\n");
    } else if (!m.loadFile(path)) {
      for (const auto& p : m.problems()) std::fprintf(stderr, "AssetManifest: %s\n", p.c_str());
    }
    return m;
  }();
  return manifest;
}

bool AssetManifest::parseKind(std::string_view text, AssetKind& out) {
  static const std::pair<std::string_view, AssetKind> kinds[] = {
      {"picture", AssetKind::Picture}, {"frame", AssetKind::Frame},       {"sheet", AssetKind::Sheet},
      {"font", AssetKind::Font},       {"particle", AssetKind::Particle}, {"sound", AssetKind::Sound},
      {"music", AssetKind::Music},
  };
  for (const auto& [name, kind] : kinds) {
    if (name == text) {
      out = kind;
      return true;
    }
  }
  return false;
}

void AssetManifest::clear() {
  entries_.clear();
  index_.clear();
  problems_.clear();
}

bool AssetManifest::loadFromString(std::string_view text, const std::string& source) {
  clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t lineNo = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before comments and blank lines are skipped, so that problems name the real line of
    // the file.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    auto bad = [&](const std::string& why) {
      problems_.push_back(source + ":" + std::to_string(lineNo) + ": " + why);
    };
    std::vector<std::string_view> cols = splitTabs(line);
    if (cols.size() < 4 || cols.size() > 5) {
      bad("expected 4 or 5 tab-separated columns, found " + std::to_string(cols.size()));
      continue;
    }
    AssetEntry e;
    e.name = std::string(cols[0]);
    if (e.name.empty()) {
      bad("empty name");
      continue;
    }
    if (!parseKind(cols[1], e.kind)) {
      bad("unknown kind '" + std::string(cols[1]) + "'");
      continue;
    }
    if (!parseSize(cols[2], e.widthPx) || !parseSize(cols[3], e.heightPx)) {
      bad("bad size '" + std::string(cols[2]) + "' x '" + std::string(cols[3]) + "'");
      continue;
    }
    if (cols.size() == 5) e.extra = std::string(cols[4]);
    if (e.kind == AssetKind::Frame && e.extra.empty()) {
      bad("frame '" + e.name + "' names no sheet");
      continue;
    }
    if (index_.count(e.name)) {
      bad("duplicate name '" + e.name + "' (first one kept)");
      continue;
    }
    // The position is taken before push_back, so it is the one the entry is about to get; index_
    // and entries_ must grow together.
    index_.emplace(e.name, entries_.size());
    entries_.push_back(std::move(e));
  }
  return problems_.empty();
}

bool AssetManifest::loadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!Files::readFileAtPath(path, bytes)) {
    clear();
    problems_.push_back(path + ": cannot read");
    return false;
  }
  return loadFromString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

// The pointer goes into entries_, so a later load or clear makes it invalid.
const AssetEntry* AssetManifest::find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

std::vector<const AssetEntry*> AssetManifest::framesOfSheet(const std::string& plist) const {
  std::vector<const AssetEntry*> out;
  for (const auto& e : entries_)
    if (e.kind == AssetKind::Frame && e.extra == plist) out.push_back(&e);
  return out;
}

}  // namespace engine
