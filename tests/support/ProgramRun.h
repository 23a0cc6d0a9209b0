#pragma once
// Runs the built program (GUSHMORE_BINARY) in a fresh temporary folder and collects what it said,
// for every suite that tests the program end to end. Headless, standard output holds only the
// runner's report lines; messages and the application's trace lines are on standard error.
// A suite uses it through gushmore_uses_program() in its CMakeLists.txt.
#include <cstdio>
#include <string>
#include <vector>

struct ProgramRun {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string data() const { return path_ + "/data"; }

 private:
  std::string path_;
};

// Runs GUSHMORE_BINARY with the arguments (already shell-quoted where needed); standard input comes
// from stdinFile (default: nothing). environment goes before the program on the shell line (for
// example "env -u DISPLAY").
ProgramRun runProgram(const std::string& arguments, const ScratchFolder& folder,
                      const std::string& stdinFile = "/dev/null", const std::string& environment = "");
// The game headless on a file holding script: --headless --data in folder --script FILE, then extra
// (--clock, --package ...).
ProgramRun runGameScript(const std::string& script, const ScratchFolder& folder,
                         const std::string& extra = "");
// The engine's demo application instead of the game, with --clock 1000.
ProgramRun runScript(const std::string& script, const ScratchFolder& folder, const std::string& extra = "");

// The engine's demo on folder's data folder (--clock 1000), reading its script from a pipe, so that
// it runs and then waits between the lines the test sends; it keeps running until Close().
class WaitingProgram {
 public:
  explicit WaitingProgram(const ScratchFolder& folder);
  ~WaitingProgram();
  WaitingProgram(const WaitingProgram&) = delete;
  WaitingProgram& operator=(const WaitingProgram&) = delete;
  // Sends the lines, then waits (up to about 20 s) until the program has run them.
  bool Run(const std::string& lines);
  // Ends the script; the program's exit status.
  int Close();
  // What it printed so far, standard output and standard error together.
  std::string Output() const;

 private:
  std::string out_;
  std::FILE* pipe_ = nullptr;
  int sent_ = 0;
};

std::vector<std::string> lines(const std::string& text);
// The lines of text that start with prefix, in order.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix);
