// The characters' voice lines, played through the main screen: at most one every few seconds, only
// from a character on the page shown, and only while that page's platform works and no other
// screen covers it.
#include <cstdio>
#include <cstdlib>

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "platforms/Characters.h"
#include "platforms/Worker.h"

namespace {

struct Voice {
  const char* shortFormat;  // n below 10
  const char* longFormat;   // n from 10
  int count;                // 0: one name, no number
};

// clang-format off
constexpr Voice kWorkerVoice       {"worker0%i",        "worker%i",          50};
constexpr Voice kGeologistVoice    {"female_geologist%i", "female_geologist%i", 8};
constexpr Voice kGeophysicistVoice {"male_geophysicist", "male_geophysicist", 0};
constexpr Voice kScientistVoice    {"scientist%i",      "scientist%i",       5};
constexpr Voice kMonsterVoice      {"monster%i",        "monster%i",         5};
constexpr Voice kZombieVoice       {"zombie0%i",        "zombie%i",          17};
constexpr Voice kAlienVoice        {"alien0%i",         "alien%i",           16};
// clang-format on

const Voice* VoiceOf(Entity* entity) {
  if (dynamic_cast<Worker*>(entity)) return &kWorkerVoice;
  if (dynamic_cast<Geologist*>(entity)) return &kGeologistVoice;
  if (dynamic_cast<Geophysicist*>(entity)) return &kGeophysicistVoice;
  if (dynamic_cast<Scientist*>(entity)) return &kScientistVoice;
  if (dynamic_cast<Monster*>(entity)) return &kMonsterVoice;
  if (dynamic_cast<Zombie*>(entity)) return &kZombieVoice;
  if (dynamic_cast<Alien*>(entity)) return &kAlienVoice;
  return nullptr;
}

}  // namespace

void MainLayer::OnEventForVoice(Entity* entity) {
  if (!entity) return;
  double now = Now();
  if (now < characterVoiceLastTime + characterVoiceInterval) return;
  if (entity->GetPlatformKind() != GetCurrentPage() - 1) return;
  PlatformPart* platform = GetPlatformLayer(GetCurrentPage() - 1);
  if (OverlayShown() || !platform || platform->GetPlatformState() != Working) {
    characterVoiceLastTime = now - (1 + static_cast<double>(lrand48()) / 2147483648.0);
    return;
  }
  characterVoiceLastTime = now;
  const Voice* voice = VoiceOf(entity);
  if (!voice) return;
  char name[32];
  if (voice->count == 0) {
    std::snprintf(name, sizeof name, "%s", voice->shortFormat);
  } else {
    int n = static_cast<int>(lrand48() % voice->count) + 1;
    std::snprintf(name, sizeof name, n <= 9 ? voice->shortFormat : voice->longFormat, n);
  }
  sharedGameManager()->PlayAudio(name, false, 1.0f, false);
}
