#pragma once
// Runs the built program headless on a script in a fresh temporary folder, and collects what it said.
#include <string>

struct ProgramRun {
  int status = -1;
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
// from stdinFile (default: nothing).
ProgramRun runProgram(const std::string& arguments, const ScratchFolder& folder,
                      const std::string& stdinFile = "/dev/null");
// --headless --demo --script on a file holding script, --data in folder, --clock 1000.
ProgramRun runScript(const std::string& script, const ScratchFolder& folder, const std::string& extra = "");
