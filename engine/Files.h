#pragma once
// Where the game's files are found. A name such as "btn_back_normal.png" is looked up as
// root/searchpath/name for each search path in order and, within it, each asset root in order;
// then as root/name. A ".pvr" name that has no file of its own resolves to the ".png" of the same
// stem. Names come from game code and data, so they may never leave the roots: any ".." component
// is refused, and absolute paths are accepted only inside a root or the writable folder.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Files {
 public:
  static Files& shared();
  // Roots default to the program's own data (an installed program's ../share/gushmore beside its
  // bin/ folder, when there is one), then <build dir>/assets (generated art) then
  // <source dir>/assets (committed files).
  Files();

  void setRoots(std::vector<std::string> roots);
  const std::vector<std::string>& roots() const { return roots_; }

  void addSearchPath(const std::string& path);  // appended; relative to every root
  void setSearchPaths(std::vector<std::string> paths);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // Full path of an existing file for the name, or empty.
  std::string fullPathFor(const std::string& name) const;
  bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }
  bool readFile(const std::string& name, std::vector<uint8_t>& out) const;
  bool readText(const std::string& name, std::string& out) const;

  // The folder for files the game writes (settings, captures, downloaded pictures). Created when
  // set; false (the previous folder kept) when it cannot be made. Until the program sets one there
  // is none: a guessed shared folder would mix one run's saves with another's.
  bool setWritablePath(const std::string& dir);
  const std::string& writablePath() const;  // ends with '/'; empty while none is set
  // writablePath() + name, or empty for names that would leave the folder and while none is set.
  std::string writablePathFor(const std::string& name) const;

  // True for a relative name without empty, "." or ".." components.
  static bool isSafeRelativeName(const std::string& name);
  static bool readFileAtPath(const std::string& path, std::vector<uint8_t>& out);
  // The data folder of an installed program at that path (<prefix>/bin/gushmore keeps it in
  // <prefix>/share/gushmore), or empty when there is none.
  static std::string installedDataFolder(const std::string& program);
  // Where a damaged file at path is kept when set aside: "<path>.broken-<time>", with ".N" added
  // while that is taken.
  static std::string brokenFileName(const std::string& path);

 private:
  bool insideAllowedFolder(const std::string& absolute) const;
  std::string find(const std::string& name) const;

  std::vector<std::string> roots_;
  std::vector<std::string> searchPaths_;
  std::string writable_;
};

}  // namespace engine
