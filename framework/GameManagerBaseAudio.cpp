// Sound effects and music by name, each kind under its own switch ("SoundsOn", "MusicOn").
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "framework/GameManagerBase.h"

std::string GameManagerBase::CompleteAudioName(const std::string& name, bool isMusic) const {
  if (name.find('.') != std::string::npos) return name;
  return name + (isMusic ? musicExtension_ : soundExtension_);
}

int GameManagerBase::PlayAudio(std::string_view name, bool loop, float volume, bool isMusic) {
  if (!(isMusic ? musicOn_ : soundsOn_) || !audio_) return GetInvalidAudioId();
  // The engine's search paths find the file ("btn_tap.mp3" in "sounds"). The name is built in a
  // kept buffer, so a sound played on every pump stroke allocates nothing.
  audioName_.assign(name);
  if (name.find('.') == std::string_view::npos)
    audioName_.append(isMusic ? musicExtension_ : soundExtension_);
  return audio_->play(audioName_, loop, volume);
}

void GameManagerBase::PlayRandomAudio(const std::string& prefix, int count, const std::string& suffix) {
  if (count <= 0) return;
  std::string name = prefix + std::to_string(engine::randomNumber() % count + 1);
  if (!suffix.empty()) name += suffix;
  PlayAudio(name, false, 1.0f, false);
}

void GameManagerBase::PreloadAudio(const std::string& name, bool isMusic) {
  if (audio_) audio_->preload(CompleteAudioName(name, isMusic));
}

void GameManagerBase::PauseAudio(int id) {
  if (audio_) audio_->pause(id);
}
void GameManagerBase::ResumeAudio(int id) {
  if (audio_) audio_->resume(id);
}
void GameManagerBase::StopAudio(int id) {
  if (audio_) audio_->stop(id);
}
void GameManagerBase::PauseAllAudio() {
  if (audio_) audio_->pauseAll();
}
void GameManagerBase::ResumeAllAudio() {
  if (audio_) audio_->resumeAll();
}
void GameManagerBase::StopAllAudio() {
  if (audio_) audio_->stopAll();
}
void GameManagerBase::EndAudio() {
  if (audio_) audio_->end();
}

int GameManagerBase::GetInvalidAudioId() { return engine::Audio::kInvalidId; }

void GameManagerBase::SetMusicOn(bool on) {
  if (on == musicOn_) return;
  musicOn_ = on;
  // Straight to the store, not through the mirror; playing music is left as it is.
  if (engine::KeyValueStore* store = GetKeyValueStore()) store->setBool("MusicOn", on);
  SaveUserDefault(false);
}

void GameManagerBase::SetSoundsOn(bool on) {
  if (on == soundsOn_) return;
  soundsOn_ = on;
  if (engine::KeyValueStore* store = GetKeyValueStore()) store->setBool("SoundsOn", on);
  SaveUserDefault(false);
}
