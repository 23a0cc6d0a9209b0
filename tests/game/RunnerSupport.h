#pragma once
// Helpers of the tests that drive the program itself: a fresh data folder, a headless run on a
// script, and the lines of its output.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace runner {

// A fresh data folder for one test, removed afterwards.
class DataFolder {
 public:
  DataFolder() {
    char pattern[] = "/tmp/gushmore-run-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "";
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs the program headless on a script and returns its standard output; the clock starts at
// `clock` seconds (none given when 0). Every launch runs a few frames first: the loading scene
// makes the game on its second frame. With err, standard error is kept there.
inline std::string RunScript(const std::string& data, const std::string& script, int* status = nullptr,
                             long clock = 1000000, const std::string& options = "",
                             std::string* err = nullptr) {
  const std::string scriptPath = data + "/script.txt";
  std::ofstream(scriptPath) << script;
  std::string command = std::string(GUSHMORE_BINARY) + " --headless --data '" + data + "'";
  if (clock > 0) command += " --clock " + std::to_string(clock);
  if (!options.empty()) command += " " + options;
  const std::string errPath = data + "/stderr.txt";
  command += " --script '" + scriptPath + "' 2>" + (err ? "'" + errPath + "'" : std::string("/dev/null"));
  std::string out;
  int rc = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    rc = pclose(pipe);
  }
  if (status) *status = rc;
  if (err) {
    std::ifstream in(errPath, std::ios::binary);
    *err = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ec;
    std::filesystem::remove(errPath, ec);
  }
  return out;
}

// The lines of the output that start with prefix.
inline std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace runner
