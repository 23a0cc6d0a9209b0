#include "engine/Audio.h"

#include <algorithm>

namespace engine {

int RecordingAudio::play(const std::string& path, bool loop, float volume) {
  int id = nextId_++;
  calls.push_back({"play", path, id, loop, volume});
  if (loop) voices.push_back({id, path, true, false});
  return id;
}

void RecordingAudio::stop(int id) {
  calls.push_back({"stop", {}, id});
  std::erase_if(voices, [id](const Voice& v) { return v.id == id; });
}

void RecordingAudio::pause(int id) {
  calls.push_back({"pause", {}, id});
  for (auto& v : voices)
    if (v.id == id) v.paused = true;
}

void RecordingAudio::resume(int id) {
  calls.push_back({"resume", {}, id});
  for (auto& v : voices)
    if (v.id == id) v.paused = false;
}

void RecordingAudio::pauseAll() {
  calls.push_back({"pauseAll"});
  ++pauseAllCount;
  for (auto& v : voices) v.paused = true;
}

void RecordingAudio::resumeAll() {
  calls.push_back({"resumeAll"});
  ++resumeAllCount;
  for (auto& v : voices) v.paused = false;
}

void RecordingAudio::stopAll() {
  calls.push_back({"stopAll"});
  voices.clear();
}

void RecordingAudio::preload(const std::string& path) { calls.push_back({"preload", path}); }

void RecordingAudio::end() {
  calls.push_back({"end"});
  voices.clear();
}

}  // namespace engine
