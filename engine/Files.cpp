/*
 * Turns a name into the path of an existing file, or an empty string, by trying it under each
 * search path and root. Relative names are checked as text, component by component; absolute ones
 * are made canonical and compared with the roots and the writable folder. The read functions go
 * through that lookup, while readFileAtPath() opens the path it is given unchecked. Filesystem
 * calls take an error_code, so an ordinary failure becomes an empty or false answer instead of an
 * exception.
 */
#include "engine/Files.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string joined(const std::string& a, const std::string& b) {
  // An empty side adds no slash, so an empty search path means the root itself.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a.back() == '/' ? a + b : a + "/" + b;
}

bool hasSuffix(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Canonical text of a folder for prefix tests (no trailing slash).
std::string normalFolder(const std::string& dir) {
  std::error_code ec;
  // Resolves symbolic links in the part of the path that exists, so a link inside a root that
  // points elsewhere is compared by its target.
  fs::path p = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

Files& Files::shared() {
  static Files files;
  return files;
}

Files::Files() {
  std::error_code ec;
  // Where this link cannot be read, the installed folder is left out and only the compiled-in
  // roots remain.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::string installed = installedDataFolder(program.string());
    if (!installed.empty()) roots_.push_back(std::move(installed));
  }
#ifdef GUSHMORE_BINARY_DIR
  roots_.push_back(std::string(GUSHMORE_BINARY_DIR) + "/assets");
#endif
#ifdef GUSHMORE_SOURCE_DIR
  roots_.push_back(std::string(GUSHMORE_SOURCE_DIR) + "/assets");
#endif
}

std::string Files::installedDataFolder(const std::string& program) {
  std::error_code ec;
  // Purely textual apart from the final check: a program at /opt/bin/x gives
  // /opt/bin/../share/gushmore, which becomes /opt/share/gushmore.
  const fs::path data = (fs::path(program).parent_path() / ".." / "share" / "gushmore").lexically_normal();
  return fs::is_directory(data, ec) ? data.string() : std::string();
}

void Files::setRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }

void Files::addSearchPath(const std::string& path) {
  // Search paths are the game's own constants; a bad one is a programming error, ignore it.
  if (!path.empty() && !isSafeRelativeName(path)) {
    std::fprintf(stderr, "Files: search path '%s' refused\n", path.c_str());
    return;
  }
  searchPaths_.push_back(path);
}

void Files::setSearchPaths(std::vector<std::string> paths) {
  searchPaths_.clear();
  // Goes through addSearchPath(), so a refused entry is left out and the others keep their order.
  for (const auto& p : paths) addSearchPath(p);
}

bool Files::isSafeRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  if (name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // Runs up to and including the end of the name so that a trailing slash is seen: for "a/" the
  // second part starts at 2, is empty, and the name is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool Files::insideAllowedFolder(const std::string& absolute) const {
  std::string file = normalFolder(absolute);
  auto under = [&](const std::string& dir) {
    std::string d = normalFolder(dir);
    // The slash test keeps sibling folders apart: /data/assets2/x begins with /data/assets, but
    // the next character is '2'. The folder itself is not inside itself.
    return file.size() > d.size() && file.compare(0, d.size(), d) == 0 && file[d.size()] == '/';
  };
  for (const auto& r : roots_)
    if (under(r)) return true;
  return !writable_.empty() && under(writable_);
}

std::string Files::find(const std::string& name) const {
  if (!name.empty() && name.front() == '/') {
    // Absolute names are made by the program itself (writable folder, a root); check anyway.
    if (name.find("/../") != std::string::npos || hasSuffix(name, "/..")) return {};
    return insideAllowedFolder(name) && isRegularFile(name) ? name : std::string();
  }
  if (!isSafeRelativeName(name)) return {};
  // The search path is the outer loop, so a match under the first search path in the last root
  // beats one under the second search path in the first root.
  for (const auto& sp : searchPaths_) {
    for (const auto& root : roots_) {
      std::string p = joined(joined(root, sp), name);
      if (isRegularFile(p)) return p;
    }
  }
  for (const auto& root : roots_) {
    std::string p = joined(root, name);
    if (isRegularFile(p)) return p;
  }
  return {};
}

std::string Files::fullPathFor(const std::string& name) const {
  std::string p = find(name);
  // The ".pvr" name is first tried in every folder, so it wins even over a ".png" in an earlier
  // one. Otherwise "btn.pvr" loses four characters and is looked up as "btn.png".
  if (p.empty() && hasSuffix(name, ".pvr")) p = find(name.substr(0, name.size() - 4) + ".png");
  return p;
}

bool Files::readFileAtPath(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff n = in.tellg();
  if (n < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<size_t>(n));
  // An empty file skips the read and succeeds with no bytes; a short read clears the buffer so no
  // partial data is left.
  if (n > 0 && !in.read(reinterpret_cast<char*>(out.data()), n)) {
    out.clear();
    return false;
  }
  return true;
}

bool Files::readFile(const std::string& name, std::vector<uint8_t>& out) const {
  std::string p = fullPathFor(name);
  return !p.empty() && readFileAtPath(p, out);
}

bool Files::readText(const std::string& name, std::string& out) const {
  std::vector<uint8_t> bytes;
  if (!readFile(name, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool Files::setWritablePath(const std::string& dir) {
  if (dir.empty()) {
    std::fprintf(stderr, "Files: no writable folder given\n");
    return false;
  }
  std::error_code made;
  fs::create_directories(dir, made);
  std::error_code ec;
  // The outcome is judged by whether the folder is there now, not by the creation call, which
  // makes nothing when the folder already exists.
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(stderr, "Files: cannot create writable folder '%s': %s\n", dir.c_str(),
                 made ? made.message().c_str() : "it is not a folder");
    return false;
  }
  std::string abs = fs::absolute(dir, ec).lexically_normal().string();
  if (abs.empty()) abs = dir;
  // The closing slash lets writablePathFor() simply append a name.
  if (abs.back() != '/') abs += '/';
  writable_ = abs;
  return true;
}

const std::string& Files::writablePath() const { return writable_; }

std::string Files::writablePathFor(const std::string& name) const {
  if (writable_.empty() || !isSafeRelativeName(name)) return {};
  return writablePath() + name;
}

std::string Files::brokenFileName(const std::string& path) {
  const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  std::error_code ec;
  // With the base name taken, n = 1 tries ".1", then ".2" and so on; the bound keeps the search
  // from running on without end.
  for (int n = 1; fs::exists(name, ec) && n < 1000; ++n) name = base + "." + std::to_string(n);
  return name;
}

}  // namespace engine
