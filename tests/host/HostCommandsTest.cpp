// The runner's host commands, end to end through the built program: accepted lines go on, bad ones
// stop the script with status 2 naming the line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class HostCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("gushmore-hostcmd-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }

  void write(const std::string& name, const std::string& text) {
    std::ofstream out(dir / name, std::ios::binary);
    out << text;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int run(const std::string& script) {
    write("script.txt", script);
    std::string command = std::string("'") + GUSHMORE_BINARY + "' --headless --demo --clock 1000 --script '" +
                          (dir / "script.txt").string() + "' --data '" + (dir / "data").string() + "' > '" +
                          (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    int status = std::system(command.c_str());
    out = read(dir / "out");
    err = read(dir / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::string out, err;
};

TEST_F(HostCommandsTest, AcceptedLinesGoOnWithoutAGamePathWaiting) {
  write("requests.tsv", "# request id, message, sender id\nr1\tLet's play Gushmore!\t111\n");
  ASSERT_EQ(run("host ad\nhost ad-watched\nhost ad-skipped\nhost login ok\nhost login fail\nhost requests " +
                (dir / "requests.tsv").string() + "\nframes 2\necho done\n"),
            0)
      << err;
  EXPECT_EQ(out, "ad=none\ndone\n");
}

TEST_F(HostCommandsTest, BadLinesStopTheScript) {
  write("bad.tsv", "r1 no tabs here\n");
  for (const std::string& line :
       {std::string("host"), std::string("host dance"), std::string("host login"),
        std::string("host login maybe"), std::string("host login ok now"), std::string("host ad-watched 1"),
        std::string("host requests"), "host requests " + (dir / "absent.tsv").string(),
        "host requests " + (dir / "bad.tsv").string()}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(run("echo before\n" + line + "\necho after\n"), 2);
    EXPECT_EQ(out, "before\n");
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  }
}

}  // namespace
