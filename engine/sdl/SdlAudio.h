#pragma once
// The audio engine over SDL_mixer. Every sound, music included, is a decoded chunk on a mixer channel,
// so music and effects share one id space and can play together. Ids grow from 1 and are never
// reused; kInvalidId (-1) is "no sound".
//
// A file that cannot be found or decoded (or a machine without an audio device) is reported once
// per name on stderr and still gets an id that plays nothing: a looping silent voice lives until it
// is stopped, a one-shot one ends at once. The game's id bookkeeping (stop the loop it started,
// pause and resume) then behaves the same with or without the file.
#include <SDL_mixer.h>

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

namespace engine {

class SdlAudio : public Audio {
 public:
  // Turns the game's name ("sounds/btn_tap.mp3" or "btn_tap.mp3") into a file path; empty = missing.
  using Resolver = std::function<std::string(const std::string& name)>;

  explicit SdlAudio(Resolver resolve);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int play(const std::string& path, bool loop, float volume) override;
  void stop(int id) override;
  void pause(int id) override;
  void resume(int id) override;
  void pauseAll() override;
  void resumeAll() override;
  void stopAll() override;
  void preload(const std::string& path) override;
  void end() override;

  void setVolume(int id, float volume);  // [0,1]
  bool isPlaying(int id);                // still sounding or paused (silent loops count)
  bool isPaused(int id);
  bool deviceOpen() const { return open_; }
  // Names reported missing so far (each reported once).
  const std::set<std::string>& missingNames() const { return missing_; }

 private:
  struct Voice {
    int channel = -1;  // -1: plays nothing
    bool loop = false;
    bool paused = false;
  };
  Mix_Chunk* chunkFor(const std::string& name);
  bool alive(int id, const Voice& v) const;
  void forgetFinished();

  Resolver resolve_;
  bool open_ = false;
  bool ended_ = false;
  int nextId_ = 1;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by name; null = known missing
  std::unordered_map<int, Voice> voices_;
  std::vector<int> channelOwner_;  // id last started on each channel
  std::set<std::string> missing_;
};

}  // namespace engine
