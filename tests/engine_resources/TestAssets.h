#pragma once
// A throw-away asset root for the resource tests, and the shared engine state pointed at it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AssetManifest.h"
#include "engine/Files.h"
#include "engine/Image.h"

namespace testassets {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gushmore-res-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* made = mkdtemp(buf.data());
    path_ = made ? made : tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

  // Writes text under the folder, making sub-folders.
  std::string write(const std::string& rel, const std::string& text) const {
    std::string p = *this / rel;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // A flat RGB picture of w x h px.
  std::string writePng(const std::string& rel, int w, int h, uint8_t r = 10, uint8_t g = 20,
                       uint8_t b = 30) const {
    std::string p = *this / rel;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::vector<uint8_t> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b});
    engine::Image img;
    EXPECT_TRUE(img.initRaw(w, h, 3, px.data()));
    EXPECT_TRUE(img.savePng(p));
    return p;
  }

 private:
  std::string path_;
};

// Points the shared Files at one temporary root with the game's search paths, and replaces the
// shared manifest; both are put back afterwards.
class SharedAssets {
 public:
  explicit SharedAssets(const std::string& root, const std::string& manifest) {
    auto& files = engine::Files::shared();
    oldRoots_ = files.roots();
    oldPaths_ = files.searchPaths();
    files.setRoots({root});
    files.setSearchPaths({"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"});
    engine::AssetManifest::shared().loadFromString(manifest, "test manifest");
  }
  ~SharedAssets() {
    auto& files = engine::Files::shared();
    files.setRoots(oldRoots_);
    files.setSearchPaths(oldPaths_);
    engine::AssetManifest::shared().clear();
  }

 private:
  std::vector<std::string> oldRoots_, oldPaths_;
};

}  // namespace testassets
