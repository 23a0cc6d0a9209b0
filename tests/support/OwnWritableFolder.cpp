// Every test program keeps what the engine writes (downloaded pictures, screen captures, a settings
// file) in a fresh folder of its own, removed at the end: the engine's default folder is one fixed
// path that test programs running side by side, and earlier runs, would share.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"

namespace {

class OwnWritableFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gushmore-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder";
    path_ = pattern;
    ASSERT_TRUE(engine::Files::shared().setWritablePath(path_));
  }
  void TearDown() override {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

const ::testing::Environment* const kOwnWritableFolder =
    ::testing::AddGlobalTestEnvironment(new OwnWritableFolder);

}  // namespace
