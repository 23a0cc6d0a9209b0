/*
 * Builds shell command lines for the program under test and reads back what it wrote into files in
 * a scratch folder. A scripted run goes from runScript through runGameScript, which writes the
 * script file, to runProgram, which blocks until the program ends. WaitingProgram keeps a pipe
 * open instead and follows progress by polling its output file for numbered marks. File names are
 * fixed, so a second run in the same folder overwrites the first one's output.
 */
#include "tests/support/ProgramRun.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// A file that can't be opened reads as an empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gushmore-program-XXXXXX").string();
  // mkdtemp replaces the X's in place and returns null on failure; path_ then stays empty and the
  // destructor removes nothing.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

ProgramRun runProgram(const std::string& arguments, const ScratchFolder& folder, const std::string& stdinFile,
                      const std::string& environment) {
  std::string out = folder.path() + "/stdout.txt";
  std::string err = folder.path() + "/stderr.txt";
  std::string command = environment + " '" + GUSHMORE_BINARY + "' " + arguments + " >'" + out + "' 2>'" +
                        err + "' <'" + stdinFile + "'";
  ProgramRun run;
  int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = readAll(out);
  run.err = readAll(err);
  return run;
}

ProgramRun runGameScript(const std::string& script, const ScratchFolder& folder, const std::string& extra) {
  std::string file = folder.path() + "/script.txt";
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // program starts.
  std::ofstream(file) << script;
  return runProgram("--headless --data '" + folder.data() + "' --script '" + file + "' " + extra, folder);
}

ProgramRun runScript(const std::string& script, const ScratchFolder& folder, const std::string& extra) {
  return runGameScript(script, folder, "--demo --clock 1000 " + extra);
}

WaitingProgram::WaitingProgram(const ScratchFolder& folder) : out_(folder.path() + "/waiting.txt") {
  const std::string command = std::string("'") + GUSHMORE_BINARY +
                              "' --headless --demo --clock 1000 --data '" + folder.data() +
                              "' --script - >'" + out_ + "' 2>&1";
  pipe_ = popen(command.c_str(), "w");
}

WaitingProgram::~WaitingProgram() { Close(); }

bool WaitingProgram::Run(const std::string& lines) {
  // The echo runs after the lines, so its mark shows they are done. The lines must end with a
  // newline, or the echo would join the last one. The number tells this call's mark from earlier
  // ones.
  const std::string mark = "done " + std::to_string(++sent_);
  if (!pipe_ || std::fputs((lines + "echo " + mark + "\n").c_str(), pipe_) < 0 || std::fflush(pipe_) != 0)
    return false;
  for (int i = 0; i < 2000; ++i) {
    if (Output().find(mark + "\n") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

int WaitingProgram::Close() {
  const int raw = pipe_ ? pclose(pipe_) : -1;
  // Makes a second Close, such as the destructor's, skip pclose and return -1.
  pipe_ = nullptr;
  return raw >= 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string WaitingProgram::Output() const { return readAll(out_); }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  // lines returns a temporary vector that lives through the loop, so its strings can be moved out.
  for (std::string& line : lines(text))
    if (line.rfind(prefix, 0) == 0) out.push_back(std::move(line));
  return out;
}
