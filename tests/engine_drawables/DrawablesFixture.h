#pragma once
// Shared by the label and particle tests: a scratch asset root with the test's own files, and a
// renderer that keeps what it is asked to draw.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace drawtest {

class RecordingRenderer : public engine::Renderer {
 public:
  void drawQuad(const engine::Quad& q) override { quads.push_back(q); }
  void pushClip(const engine::Rect&) override {}
  void popClip() override {}
  std::vector<engine::Quad> quads;
};

class AssetFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gushmore-draw-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    savedRoots_ = engine::Files::shared().roots();
    savedPaths_ = engine::Files::shared().searchPaths();
    engine::Files::shared().setRoots({root_.string()});
    engine::Files::shared().setSearchPaths({});
    // An empty manifest keeps the texture cache from looking for the game's.
    writeAsset("manifest.tsv", "# name\tkind\twidth_px\theight_px\textra\n");
  }
  void TearDown() override {
    engine::Scheduler::shared().unscheduleAll();
    engine::ReleasePool::shared().drain();
    engine::Files::shared().setRoots(savedRoots_);
    engine::Files::shared().setSearchPaths(savedPaths_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void writeAsset(const std::string& name, const std::string& text) {
    std::ofstream out(root_ / name, std::ios::binary);
    out << text;
  }
  void removeAsset(const std::string& name) { std::filesystem::remove(root_ / name); }

  std::filesystem::path root_;
  std::vector<std::string> savedRoots_, savedPaths_;
};

}  // namespace drawtest
