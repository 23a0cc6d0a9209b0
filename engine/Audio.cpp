/*
 * Writes each call to a log and tracks looping sounds as voices, with no sound output. play hands
 * out ids counting up from 1 and gives a voice only to loops; pause, resume and stop then act on
 * the voice with that id, the All forms and end on every voice.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace engine {

int RecordingAudio::play(const std::string& path, bool loop, float volume) {
  int id = nextId_++;
  calls.push_back({"play", path, id, loop, volume});
  if (loop) voices.push_back({id, path, true, false});
  return id;
}

// The call is logged even when no voice has the id, as for a one-shot, which never gets one.
void RecordingAudio::stop(int id) {
  calls.push_back({"stop", {}, id, false, 0});
  std::erase_if(voices, [id](const Voice& v) { return v.id == id; });
}

void RecordingAudio::pause(int id) {
  calls.push_back({"pause", {}, id, false, 0});
  for (auto& v : voices)
    if (v.id == id) v.paused = true;
}

void RecordingAudio::resume(int id) {
  calls.push_back({"resume", {}, id, false, 0});
  for (auto& v : voices)
    if (v.id == id) v.paused = false;
}

void RecordingAudio::pauseAll() {
  calls.push_back({"pauseAll", {}, kInvalidId, false, 0});
  ++pauseAllCount;
  for (auto& v : voices) v.paused = true;
}

void RecordingAudio::resumeAll() {
  calls.push_back({"resumeAll", {}, kInvalidId, false, 0});
  ++resumeAllCount;
  for (auto& v : voices) v.paused = false;
}

void RecordingAudio::stopAll() {
  calls.push_back({"stopAll", {}, kInvalidId, false, 0});
  voices.clear();
}

void RecordingAudio::preload(const std::string& path) {
  calls.push_back({"preload", path, kInvalidId, false, 0});
}

void RecordingAudio::end() {
  calls.push_back({"end", {}, kInvalidId, false, 0});
  voices.clear();
}

}  // namespace engine
