#include "tests/support/ProgramRun.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gushmore-program-XXXXXX").string();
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
  std::ofstream(file) << script;
  return runProgram("--headless --data '" + folder.data() + "' --script '" + file + "' " + extra, folder);
}

ProgramRun runScript(const std::string& script, const ScratchFolder& folder, const std::string& extra) {
  return runGameScript(script, folder, "--demo --clock 1000 " + extra);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  for (std::string& line : lines(text))
    if (line.rfind(prefix, 0) == 0) out.push_back(std::move(line));
  return out;
}
