// The runner's host commands, end to end through the built program: accepted lines go on, bad ones
// stop the script with status 2 naming the line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

// Runs the built program on short scripts and judges it by its exit status, its output and its
// errors. Input files and scripts live in a scratch folder, which each test has for itself;
// write() puts a file there and returns the path to name in the script.
class HostCommandsTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& text) {
    std::string path = folder.path() + "/" + name;
    // The stream closes with this statement, so the program finds the whole text.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  ScratchFolder folder;
};

TEST_F(HostCommandsTest, AcceptedLinesGoOnWithoutAGamePathWaiting) {
  std::string requests =
      write("requests.tsv", "# request id, message, sender id\nr1\tLet's play Gushmore!\t111\n");
  ProgramRun run =
      runScript("host ad\nhost ad-watched\nhost ad-skipped\nhost login ok\nhost login fail\nhost requests " +
                    requests + "\nframes 2\necho done\n",
                folder);
  ASSERT_EQ(run.status, 0) << run.err;
  // Only the first command prints something; the others are accepted in silence although no login,
  // ad or fetch is waiting.
  EXPECT_EQ(run.out, "ad=none\ndone\n");
}

TEST_F(HostCommandsTest, BadLinesStopTheScript) {
  std::string bad = write("bad.tsv", "r1 no tabs here\n");
  // The lines lack a word, have an unknown or a surplus one, or name a file that is absent,
  // malformed or really a folder.
  for (const std::string& line :
       {std::string("host"), std::string("host dance"), std::string("host login"),
        std::string("host login maybe"), std::string("host login ok now"), std::string("host ad-watched 1"),
        std::string("host requests"), std::string("host cloud"), std::string("host cloud maybe"),
        std::string("host games-signin now"), "host requests " + folder.path() + "/absent.tsv",
        "host requests " + bad, "host requests " + folder.path()}) {
    SCOPED_TRACE(line);
    ProgramRun run = runScript("echo before\n" + line + "\necho after\n", folder);
    EXPECT_EQ(run.status, 2);
    // The line before has run and the one after has not, so the script stopped right at the bad
    // line, its second.
    EXPECT_EQ(run.out, "before\n");
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
  }
}

}  // namespace
