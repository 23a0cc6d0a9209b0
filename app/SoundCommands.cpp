// The headless runner's `sounds` and `loops`: what the game asked the audio engine to play, and the
// looping sounds and music playing now (docs/runner.md, "Sound commands").
#include <string>

#include "app/RunnerCommands.h"
#include "engine/Audio.h"
#include "framework/GameManagerBase.h"

namespace {

// "sounds/btn_tap.mp3" is "btn_tap".
std::string BareName(const std::string& path) {
  // With no slash, npos + 1 wraps to 0 and keeps the whole path. Cutting the folder first stops a
  // dot in its name from counting.
  std::string name = path.substr(path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Null, with err set, means no manager, no audio engine, or an engine that is not a
// RecordingAudio.
engine::RecordingAudio* RunningAudio(const char* command, std::string& err) {
  GameManagerBase* manager = GameManagerBase::HasInstance() ? GameManagerBase::Instance() : nullptr;
  auto* audio = manager ? dynamic_cast<engine::RecordingAudio*>(manager->GetAudioEngine()) : nullptr;
  if (!audio) err = std::string(command) + ": the game is not running headless";
  return audio;
}

bool soundsCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
  if (!args.empty()) {
    err = "sounds: takes no argument";
    return false;
  }
  engine::RecordingAudio* audio = RunningAudio("sounds", err);
  if (!audio) return false;
  out = "sounds=";
  bool first = true;
  // Resumes where the last successful report ended: plays of a.mp3 and a looped b.mp3 give
  // "sounds=a,b*", and asking again at once gives "sounds=".
  for (size_t i = audio->reportedCalls; i < audio->calls.size(); ++i) {
    const engine::RecordingAudio::Call& call = audio->calls[i];
    if (call.op != "play") continue;
    if (!first) out += ',';
    first = false;
    out += BareName(call.path);
    if (call.loop) out += '*';
  }
  // Moves past the skipped calls too; an error return above leaves the mark where it was.
  audio->reportedCalls = audio->calls.size();
  return true;
}

bool loopsCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
  if (!args.empty()) {
    err = "loops: takes no argument";
    return false;
  }
  engine::RecordingAudio* audio = RunningAudio("loops", err);
  if (!audio) return false;
  out = "loops=";
  bool first = true;
  // Marks nothing as reported, so asking twice with no change gives the same line.
  for (const engine::RecordingAudio::Voice& voice : audio->voices) {
    if (voice.paused) continue;
    if (!first) out += ',';
    first = false;
    out += BareName(voice.path);
  }
  return true;
}

// The comma expression runs both registrations while this constant is initialised.
const bool registered =
    (registerRunnerCommand("sounds", soundsCommand), registerRunnerCommand("loops", loopsCommand), true);

}  // namespace
