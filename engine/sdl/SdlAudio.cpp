/*
 * Plays named sounds on SDL_mixer channels and tracks them by id. play gets a decoded chunk from
 * chunkFor, starts it on a free channel and records the id as that channel's owner. Since the
 * mixer reuses channels, the methods that take an id check ownership through alive before touching
 * a channel. Nothing reports a finished voice; play, pauseAll and resumeAll sweep them out. end
 * releases everything and is final.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
constexpr int kInitialChannels = 32;

// Clamps, then rounds to the nearest mixer step: with a maximum of 128, 0.7 gives 89.6 + 0.5 =
// 90.1, so 90.
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// The sound libraries below SDL (ALSA above all) print lines of their own when there is no device;
// the player gets our one message instead, so standard error is closed to them while the device
// is looked for.
class QuietStandardError {
 public:
  QuietStandardError() {
    // Flushed before the switch so that text buffered earlier still reaches the real standard
    // error.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

SdlAudio::SdlAudio(Resolver resolve) : resolve_(std::move(resolve)) {
  bool initialised = false, opened = false;
  {
    // The messages below are printed after this scope ends, or they would go to /dev/null too.
    QuietStandardError quiet;
    initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (initialised) {
      Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // optional decoders; WAV needs none
      opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
  }
  if (!initialised) {
    std::fprintf(stderr, "audio: no audio device (%s); sounds are silent\n", SDL_GetError());
    return;
  }
  if (!opened) {
    std::fprintf(stderr, "audio: cannot open the audio device (%s); sounds are silent\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), kInvalidId);
}

SdlAudio::~SdlAudio() { end(); }

Mix_Chunk* SdlAudio::chunkFor(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  std::string file = resolve_ ? resolve_(name) : name;
  if (file.empty()) {
    std::fprintf(stderr, "audio: sound \"%s\" not found; it plays nothing\n", name.c_str());
  } else if (open_) {
    chunk = Mix_LoadWAV(file.c_str());
    if (!chunk)
      std::fprintf(stderr, "audio: cannot decode \"%s\" (%s); it plays nothing\n", file.c_str(),
                   Mix_GetError());
  }
  if (!chunk) missing_.insert(name);
  // A null result is stored too, so the resolver and decoder are not tried again for this name.
  chunks_.emplace(name, chunk);
  return chunk;
}

bool SdlAudio::alive(int id, const Voice& v) const {
  if (v.channel < 0) return v.loop;  // silent loops live until stopped
  // If id 5 ended on channel 3 and id 9 now plays there, the owner is 9, so 5 is not alive
  // although the channel is busy. Mix_Playing also counts paused channels.
  return channelOwner_[static_cast<size_t>(v.channel)] == id && Mix_Playing(v.channel);
}

void SdlAudio::forgetFinished() {
  std::erase_if(voices_, [this](const auto& kv) { return !alive(kv.first, kv.second); });
}

int SdlAudio::play(const std::string& path, bool loop, float volume) {
  if (ended_) return kInvalidId;
  forgetFinished();
  int id = nextId_++;
  Voice v;
  v.loop = loop;
  if (Mix_Chunk* chunk = chunkFor(path)) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {  // every channel busy: make room and try once more
      // Doubles the channels, for example from 32 to 64, and sizes the owner table by the count
      // the mixer really granted.
      size_t grown = channelOwner_.size() * 2;
      channelOwner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(grown))), kInvalidId);
      channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel >= 0) {
      if (static_cast<size_t>(channel) >= channelOwner_.size())
        channelOwner_.resize(static_cast<size_t>(channel) + 1, kInvalidId);
      channelOwner_[static_cast<size_t>(channel)] = id;
      // A channel keeps the volume of its last sound, so it is set again for each new one.
      Mix_Volume(channel, mixVolume(volume));
      v.channel = channel;
    }
  }
  // A one-shot without a channel is not stored: the caller gets a fresh id, but isPlaying is false
  // at once.
  if (v.channel >= 0 || v.loop) voices_.emplace(id, v);
  return id;
}

void SdlAudio::stop(int id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  // Without the alive check, an old id would halt the newer sound on its channel.
  if (alive(id, it->second) && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
  voices_.erase(it);
}

void SdlAudio::pause(int id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !alive(id, it->second)) return;
  if (it->second.channel >= 0) Mix_Pause(it->second.channel);
  it->second.paused = true;
}

void SdlAudio::resume(int id) {
  auto it = voices_.find(id);
  if (it == voices_.end() || !alive(id, it->second)) return;
  if (it->second.channel >= 0) Mix_Resume(it->second.channel);
  it->second.paused = false;
}

void SdlAudio::pauseAll() {
  forgetFinished();
  if (open_) Mix_Pause(-1);
  for (auto& kv : voices_) kv.second.paused = true;
}

// Also resumes voices that were paused one by one, as the single flag does not tell how a voice
// was paused.
void SdlAudio::resumeAll() {
  forgetFinished();
  if (open_) Mix_Resume(-1);
  for (auto& kv : voices_) kv.second.paused = false;
}

void SdlAudio::stopAll() {
  if (open_) Mix_HaltChannel(-1);
  voices_.clear();
}

void SdlAudio::preload(const std::string& path) {
  if (!ended_) chunkFor(path);
}

void SdlAudio::setVolume(int id, float volume) {
  auto it = voices_.find(id);
  if (it != voices_.end() && it->second.channel >= 0 && alive(id, it->second))
    Mix_Volume(it->second.channel, mixVolume(volume));
}

bool SdlAudio::isPlaying(int id) {
  auto it = voices_.find(id);
  return it != voices_.end() && alive(id, it->second);
}

bool SdlAudio::isPaused(int id) {
  auto it = voices_.find(id);
  return it != voices_.end() && alive(id, it->second) && it->second.paused;
}

void SdlAudio::end() {
  if (ended_) return;
  ended_ = true;
  voices_.clear();
  if (!open_) {
    // Chunks are loaded only while the device is open, so every entry is null here and there is
    // nothing to free.
    chunks_.clear();
    return;
  }
  // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& kv : chunks_)
    if (kv.second) Mix_FreeChunk(kv.second);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

}  // namespace engine
