#pragma once
// The audio engine the game plays through. Music and effects share one id space; -1 is "no sound".
#include <string>
#include <vector>

namespace engine {

class Audio {
 public:
  static constexpr int kInvalidId = -1;
  virtual ~Audio() = default;
  // path is the name as the game gives it (search paths resolve it). Returns an id, or kInvalidId.
  virtual int play(const std::string& path, bool loop, float volume) = 0;
  virtual void stop(int id) = 0;  // kInvalidId and unknown ids are ignored
  virtual void pause(int id) = 0;
  virtual void resume(int id) = 0;
  virtual void pauseAll() = 0;
  virtual void resumeAll() = 0;
  virtual void stopAll() = 0;
  virtual void preload(const std::string& path) = 0;
  virtual void end() = 0;  // releases the device
};

// Plays nothing; keeps ids, loops and pauses so tests can look at them.
class RecordingAudio : public Audio {
 public:
  struct Call {
    std::string op;
    std::string path;
    int id = kInvalidId;
    bool loop = false;
    float volume = 0;
  };
  struct Voice {
    int id;
    std::string path;
    bool loop;
    bool paused;
  };
  int play(const std::string& path, bool loop, float volume) override;
  void stop(int id) override;
  void pause(int id) override;
  void resume(int id) override;
  void pauseAll() override;
  void resumeAll() override;
  void stopAll() override;
  void preload(const std::string& path) override;
  void end() override;

  std::vector<Call> calls;
  std::vector<Voice> voices;  // looping voices still playing; one-shots end at once
  int pauseAllCount = 0;
  int resumeAllCount = 0;
  // How many of the calls a reader has already taken (the headless runner's `sounds`).
  size_t reportedCalls = 0;

 private:
  int nextId_ = 1;
};

}  // namespace engine
