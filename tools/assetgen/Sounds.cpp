/*
 * Synthesises short effects and a music track as float samples and writes them as mono 16-bit WAV
 * files. An effect's recipe is chosen by words found in its name, and the name's hash varies
 * pitch, syllable count or noise seed. A buffer is first made at full length with silence, then
 * tone and noise add layers into it and stop at its end, so they never lengthen it; voice and hum
 * build and return their own buffers. Nothing is clipped until writeWav, the last step, which
 * converts the samples.
 */
#include "tools/assetgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

namespace {

// Samples per second, used both to turn seconds into sample counts and in the WAV header, so pitch
// and duration stay right if it changes.
constexpr int kRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<float>;

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// A linear congruential generator whose unsigned state wraps at 32 bits, so equal seeds repeat the
// same noise. next drops the low 8 bits and scales the remaining 24, which a float holds exactly,
// to at least -1 and just under 1.
struct Noise {
  unsigned state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24) * 2.f - 1.f;
  }
};

bool writeWav(const std::string& path, const Samples& s) {
  std::ofstream f(path, std::ios::binary);
  // Bytes are written one by one, lowest first, because WAV is little-endian whatever the host is.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    f.put(char(v & 0xFF));
    f.put(char(v >> 8));
  };
  const uint32_t bytes = uint32_t(s.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36, plus the samples.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  // Summed layers may pass 1, so they are clamped before scaling; otherwise the 16-bit value could
  // wrap. A sample of -1 becomes -30000, stored as 35536 in two's complement.
  for (float v : s) u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 30000.f))));
  // If the file could not be opened, the writes above do nothing and this gives false.
  return bool(f);
}

Samples silence(double seconds) { return Samples(size_t(seconds * kRate), 0.f); }

// A tone gliding from f0 to f1 with an attack/decay envelope; wave 0 sine, 1 square, 2 saw.
void tone(Samples& s, double start, double length, double f0, double f1, float volume, int wave = 0) {
  double phase = 0;
  const size_t a = size_t(start * kRate), n = size_t(length * kRate);
  for (size_t i = 0; i < n && a + i < s.size(); ++i) {
    const double t = double(i) / double(n);
    // Phase is accumulated in cycles rather than computed as frequency times time, so a gliding
    // pitch stays continuous.
    phase += (f0 + (f1 - f0) * t) / kRate;
    const double p = phase - std::floor(phase);
    double v = wave == 1 ? (p < 0.5 ? 1 : -1) * 0.6 : wave == 2 ? (2 * p - 1) * 0.7 : std::sin(kTau * p);
    // The attack reaches full level after 5 ms whatever the length (0.005 s * 200 = 1), and the
    // decay falls to zero at the end, which avoids clicks.
    const double env = std::min(1.0, t * length * 200) * std::pow(1 - t, 1.5);
    s[a + i] += float(v * env) * volume;
  }
}

// Adds a decaying noise burst. smooth is the step of a one-pole low-pass: near 1 leaves the noise
// bright, small values make it duller and quieter.
void noise(Samples& s, double start, double length, float volume, float smooth, unsigned seed) {
  Noise rng{seed};
  float lp = 0;
  const size_t a = size_t(start * kRate), n = size_t(length * kRate);
  for (size_t i = 0; i < n && a + i < s.size(); ++i) {
    const double t = double(i) / double(n);
    lp += (rng.next() - lp) * smooth;
    s[a + i] += lp * float(std::pow(1 - t, 2)) * volume;
  }
}

// A gibberish voice line: a few syllables of a buzzy vowel at the character's pitch.
Samples voice(const std::string& name, unsigned h) {
  double pitch = 170, vibrato = 6;
  int wave = 2;
  // Later matches override earlier ones, so a name with both female and alien gets 420.
  if (contains(name, "female")) pitch = 290;
  if (contains(name, "monster")) pitch = 85, wave = 1;
  if (contains(name, "zombie")) pitch = 95, vibrato = 2;
  if (contains(name, "alien")) pitch = 420, vibrato = 18, wave = 0;
  if (contains(name, "robot")) pitch = 140, vibrato = 0, wave = 1;
  if (contains(name, "scientist")) pitch = 210;
  // The hash scales the pitch by 0.85 to about 1.15, so characters of one kind differ.
  pitch *= 0.85 + 0.3 * double(h % 100) / 100.0;
  const int syllables = 2 + int(h % 3);
  Samples s = silence(0.16 * syllables + 0.1);
  for (int k = 0; k < syllables; ++k) {
    const double p = pitch * (1 + 0.12 * std::sin(double(h % 7 + unsigned(k)) * 1.7));
    const double start = 0.16 * k, len = 0.14;
    const size_t a = size_t(start * kRate), n = size_t(len * kRate);
    double phase = 0;
    for (size_t i = 0; i < n && a + i < s.size(); ++i) {
      const double t = double(i) / kRate;
      phase += p * (1 + 0.03 * std::sin(kTau * vibrato * t)) / kRate;
      const double ph = phase - std::floor(phase);
      double v = wave == 1 ? (ph < 0.5 ? 0.5 : -0.5) : wave == 2 ? 2 * ph - 1 : std::sin(kTau * ph);
      v *= 0.6 + 0.4 * std::sin(kTau * (600 + 300 * k) * t);  // crude formant wobble
      // A half sine starts and ends each syllable near zero; with 0.14 s sounding in every 0.16 s,
      // a short gap separates them.
      const double env = std::sin(std::numbers::pi * double(i) / double(n));
      s[a + i] += float(v * env * 0.5);
    }
  }
  return s;
}

// A hum that loops without a click: whole cycles only.
Samples hum(double base, double seconds, int wave, float volume, unsigned seed) {
  // Rounds to a whole number of cycles in the buffer: 75 Hz over 0.5 s is 37.5 cycles, becomes 38,
  // and so plays at 76 Hz.
  const double f = std::round(base * seconds) / seconds;
  Samples s = silence(seconds);
  Noise rng{seed};
  float lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kRate;
    const double p = f * t - std::floor(f * t);
    const double v = wave == 1 ? (p < 0.5 ? 0.5 : -0.5) : 2 * p - 1;
    lp += (rng.next() - lp) * 0.05f;
    // Four full swells fit the buffer, so the loudness meets itself at the loop point.
    const double wobble = 0.8 + 0.2 * std::sin(kTau * 4 / seconds * t);
    s[i] = float((v * 0.7 + lp * 0.6) * wobble) * volume;
  }
  return s;
}

}  // namespace

// The first matching branch wins, so the order of the tests matters: they match substrings
// anywhere in the name, and a looped sound never reaches the one-shot branches.
bool writeSound(const std::string& path, const std::string& name, bool looped) {
  const unsigned h = nameHash(name);
  const double f = 400 + double(h % 600);
  Samples s;
  if (looped) {
    if (contains(name, "jackhammer")) {
      s = silence(0.8);
      // Twelve bursts 1/15 s apart fill exactly 0.8 s, so the rhythm carries on across the loop.
      // The last ends at about 0.783 s.
      for (int k = 0; k < 12; ++k) noise(s, k / 15.0, 0.05, 0.8f, 0.5f, h + unsigned(k));
    } else if (contains(name, "ticktock")) {
      s = silence(1.0);
      tone(s, 0.0, 0.04, 1800, 1700, 0.6f);
      tone(s, 0.5, 0.04, 1300, 1200, 0.6f);
    } else if (contains(name, "helicopter")) {
      s = silence(0.8);
      for (int k = 0; k < 16; ++k) noise(s, k / 20.0, 0.045, 0.9f, 0.15f, h + unsigned(k));
    } else {
      const double base = contains(name, "car") ? 90 : contains(name, "truck") ? 60 : 70 + double(h % 50);
      s = hum(base, 1.0, contains(name, "robot") ? 1 : 2, 0.35f, h);
    }
  } else if (contains(name, "worker") || contains(name, "geologist") || contains(name, "geophysicist") ||
             contains(name, "scientist") || contains(name, "monster") || contains(name, "zombie") ||
             (contains(name, "alien") && !contains(name, "aliens_")) || contains(name, "robot_voice")) {
    // Names with aliens_ are not voiced for the word alien alone; they fall through, so one that
    // also holds land gets the thud below.
    s = voice(name, h);
  } else if (contains(name, "explode") || contains(name, "land") || contains(name, "drop") ||
             contains(name, "engineering") || contains(name, "extractor") || contains(name, "pump") ||
             contains(name, "empty_oil_stack") || contains(name, "shake")) {
    s = silence(0.35);
    noise(s, 0, 0.3, 0.7f, contains(name, "explode") ? 0.6f : 0.12f, h);
    tone(s, 0, 0.2, f / 4, f / 8, 0.4f);
  } else if (contains(name, "notenough") || contains(name, "disabled") || contains(name, "wrong") ||
             contains(name, "lost") || contains(name, "crisis") || contains(name, "timeout") ||
             contains(name, "nocash")) {
    s = silence(0.45);
    // Lowers the pair of notes by 0 to 3 semitones; at 3, 330 Hz becomes about 277 Hz.
    const double shift = std::pow(2.0, -double(h % 4) / 12.0);
    tone(s, 0, 0.2, 330 * shift, 300 * shift, 0.5f, 1);
    tone(s, 0.2, 0.25, 250 * shift, 200 * shift, 0.5f, 1);
  } else if (contains(name, "horn")) {
    s = silence(0.6);
    tone(s, 0, 0.55, 220, 220, 0.35f, 1);
    tone(s, 0, 0.55, 277, 277, 0.3f, 1);
  } else if (contains(name, "phone")) {
    s = silence(0.8);
    for (int k = 0; k < 10; ++k) tone(s, k * 0.07, 0.06, 880, 880, 0.4f);
  } else if (contains(name, "birds")) {
    s = silence(0.7);
    for (int k = 0; k < 4; ++k) tone(s, k * 0.15, 0.1, 2500 + 300 * k, 3600, 0.35f);
  } else if (contains(name, "swipe") || contains(name, "page") || contains(name, "spin") ||
             contains(name, "coming") || contains(name, "waves")) {
    s = silence(0.3);
    tone(s, 0, 0.28, f, f * 2.2, 0.4f);
    noise(s, 0, 0.25, 0.2f, 0.3f, h);
  } else if (contains(name, "add") || contains(name, "pickup") || contains(name, "collect") ||
             contains(name, "buy") || contains(name, "rank") || contains(name, "milestone") ||
             contains(name, "won") || contains(name, "done") || contains(name, "reward") ||
             contains(name, "correct") || contains(name, "finished") || contains(name, "withcash") ||
             contains(name, "levelup") || contains(name, "give") || contains(name, "learned") ||
             contains(name, "unlocked") || contains(name, "expand") || contains(name, "hired") ||
             contains(name, "double") || contains(name, "event") || contains(name, "available")) {
    s = silence(0.45);
    // A rising major arpeggio, transposed a little per name so the rewards differ.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    const double shift = std::pow(2.0, double(h % 6) / 12.0);
    // Notes start every 0.08 s but last 0.18 s, so they ring into each other; the last ends at
    // 0.42 s, inside the buffer.
    for (int k = 0; k < 4; ++k) tone(s, k * 0.08, 0.18, notes[k] * shift, notes[k] * shift, 0.35f);
  } else {
    // Taps, clicks and beeps.
    s = silence(0.12);
    tone(s, 0, 0.1, f * 1.5, f, 0.5f, contains(name, "console") || contains(name, "computer") ? 1 : 0);
  }
  return writeWav(path, s);
}

bool writeMusic(const std::string& path) {
  // Eight bars of a I-vi-IV-V loop at 120 bpm (two bars a chord): bass, a soft chord pad and
  // a plucked arpeggio of the chord tones.
  const double beat = 0.5;
  // One root per chord in Hz; the rows of chords below are semitones above it, the second being
  // the minor chord.
  const double roots[] = {130.81, 110.0, 174.61, 196.0};
  const int chords[4][3] = {{0, 4, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}};
  const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 3};
  Samples s = silence(32 * beat);
  for (int bar = 0; bar < 8; ++bar) {
    // Two bars share a chord, so bars 0 and 1 use the first and bars 6 and 7 the last.
    const int c = (bar / 2) % 4;
    const double start = bar * 4 * beat;
    for (int b = 0; b < 4; ++b) tone(s, start + b * beat, beat * 0.9, roots[c] / 2, roots[c] / 2, 0.25f, 2);
    for (int k = 0; k < 3; ++k) {
      const double fr = roots[c] * std::pow(2.0, chords[c][k] / 12.0);
      tone(s, start, 4 * beat * 0.98, fr, fr, 0.08f);
    }
    for (int b = 0; b < 4; ++b) {
      const int step = pattern[(bar % 2) * 4 + b];
      // The pluck plays an octave above the root. Step 3 means one octave more and must not index
      // chords, which has three tones. In bar 0, beat 1, step 1 gives 12 + 4 = 16 semitones, about
      // 329.6 Hz.
      const int semis = 12 + (step == 3 ? 12 : chords[c][step]);
      const double fr = roots[c] * std::pow(2.0, semis / 12.0);
      tone(s, start + b * beat, beat * 0.8, fr, fr, 0.18f);
    }
  }
  return writeWav(path, s);
}

}  // namespace assetgen
