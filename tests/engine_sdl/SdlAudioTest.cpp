// The SDL_mixer audio engine's id rules, on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/sdl/SdlAudio.h"

namespace {

namespace fs = std::filesystem;
using engine::Audio;
using engine::SdlAudio;

// A mono 16-bit WAV tone, named .mp3 as the game's sounds are.
void writeTone(const fs::path& file, double seconds) {
  // The count is cut down to whole samples of two bytes each: 0.05 seconds gives 1102 samples and
  // 2204 bytes.
  const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Numbers go out in the host's byte order, which matches WAV's little-endian fields on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data header make 36, then the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second: 22050 frames of 2 bytes are 44100. The frame size and the bits per sample
  // follow and must agree with it.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

// Gives each test a fresh engine over a scratch folder holding one short sound and one long one.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the engine is built, because SDL reads the variable when it picks its audio
    // driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test processes running side by side out of each other's folders.
    dir = fs::temp_directory_path() / ("gushmore-audio-" + std::to_string(getpid()));
    fs::create_directories(dir / "sounds");
    writeTone(dir / "sounds" / "btn_tap.mp3", 0.05);
    writeTone(dir / "sounds" / "music.mp3", 3.0);
    fs::path root = dir;
    // Turns a sound name into a path. An empty result means there is no such file, which the
    // missing-file tests rely on.
    audio = std::make_unique<SdlAudio>([root](const std::string& name) {
      fs::path p = root / "sounds" / name;
      return fs::exists(p) ? p.string() : std::string();
    });
    ASSERT_TRUE(audio->deviceOpen()) << "the dummy audio driver should always open";
  }
  void TearDown() override {
    // The engine goes first, while the files it was playing still exist.
    audio.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, MusicAndEffectsShareOneGrowingIdSpace) {
  int music = audio->play("music.mp3", true, 1.0f);
  int tap = audio->play("btn_tap.mp3", false, 0.5f);
  // A name with no file still uses up an id, so the next sound's id must be larger again.
  int missing = audio->play("nowhere.mp3", false, 1.0f);
  int again = audio->play("btn_tap.mp3", false, 1.0f);
  EXPECT_GT(music, 0);
  EXPECT_LT(music, tap);
  EXPECT_LT(tap, missing);
  EXPECT_LT(missing, again);
  EXPECT_TRUE(audio->isPlaying(music));
}

TEST_F(SdlAudioTest, LoopsPlayUntilStoppedAndStopIgnoresUnknownIds) {
  int loop = audio->play("music.mp3", true, 1.0f);
  audio->stop(Audio::kInvalidId);
  audio->stop(loop + 100);
  EXPECT_TRUE(audio->isPlaying(loop));
  audio->stop(loop);
  EXPECT_FALSE(audio->isPlaying(loop));
  audio->stop(loop);  // twice is harmless
  // A later sound may take the freed channel; the old id must not reach it.
  int next = audio->play("music.mp3", true, 1.0f);
  audio->stop(loop);
  audio->pause(loop);
  EXPECT_TRUE(audio->isPlaying(next));
  EXPECT_FALSE(audio->isPaused(next));
}

TEST_F(SdlAudioTest, PauseAndResumeOneOrAll) {
  int a = audio->play("music.mp3", true, 1.0f);
  int b = audio->play("music.mp3", true, 1.0f);
  audio->pause(a);
  EXPECT_TRUE(audio->isPaused(a));
  EXPECT_FALSE(audio->isPaused(b));
  EXPECT_TRUE(audio->isPlaying(a)) << "a paused voice is still alive";
  audio->resume(a);
  EXPECT_FALSE(audio->isPaused(a));

  audio->pauseAll();
  EXPECT_TRUE(audio->isPaused(a));
  EXPECT_TRUE(audio->isPaused(b));
  audio->resumeAll();
  EXPECT_FALSE(audio->isPaused(a));
  EXPECT_FALSE(audio->isPaused(b));

  audio->stopAll();
  EXPECT_FALSE(audio->isPlaying(a));
  EXPECT_FALSE(audio->isPlaying(b));
}

TEST_F(SdlAudioTest, MissingFilesAreReportedOnceAndKeepIdsBehaving) {
  // Capturing starts before the first play, since the single report may come from any of the three
  // uses below.
  testing::internal::CaptureStderr();
  int loop = audio->play("gone_loop.mp3", true, 1.0f);
  int shot = audio->play("gone_loop.mp3", false, 1.0f);
  audio->preload("gone_loop.mp3");
  std::string log = testing::internal::GetCapturedStderr();

  EXPECT_NE(loop, Audio::kInvalidId);
  EXPECT_NE(shot, Audio::kInvalidId);
  EXPECT_NE(loop, shot);
  EXPECT_EQ(audio->missingNames().size(), 1u);
  size_t first = log.find("gone_loop.mp3");
  // Stops here on no match: npos + 1 wraps to 0, and the next search would start over from the
  // beginning.
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("gone_loop.mp3", first + 1), std::string::npos) << log;

  EXPECT_TRUE(audio->isPlaying(loop)) << "a silent loop lives until stopped";
  EXPECT_FALSE(audio->isPlaying(shot)) << "a silent one-shot is over at once";
  audio->pauseAll();
  EXPECT_TRUE(audio->isPaused(loop));
  audio->resumeAll();
  audio->stop(loop);
  EXPECT_FALSE(audio->isPlaying(loop));
}

TEST_F(SdlAudioTest, UndecodableFileCountsAsMissing) {
  // The temporary stream closes at the end of this statement, so the text is on disk before play.
  // The name resolves, and only decoding can fail.
  std::ofstream(dir / "sounds" / "broken.mp3") << "not a sound at all";
  int id = audio->play("broken.mp3", true, 1.0f);
  EXPECT_NE(id, Audio::kInvalidId);
  EXPECT_EQ(audio->missingNames().count("broken.mp3"), 1u);
}

TEST_F(SdlAudioTest, ManyVoicesAtOnceAllGetChannels) {
  std::vector<int> ids;
  // Far more than the 8 channels SDL_mixer starts with. They loop, so none can end by itself
  // before the check.
  for (int i = 0; i < 80; ++i) ids.push_back(audio->play("music.mp3", true, 0.1f));
  for (int id : ids) EXPECT_TRUE(audio->isPlaying(id)) << id;
}

TEST_F(SdlAudioTest, AfterEndNothingPlays) {
  int id = audio->play("music.mp3", true, 1.0f);
  audio->end();
  EXPECT_FALSE(audio->isPlaying(id));
  // Unlike a missing file, which still gets a real id, an ended engine hands out none.
  EXPECT_EQ(audio->play("music.mp3", true, 1.0f), Audio::kInvalidId);
  audio->stop(id);
  audio->pauseAll();
  audio->end();  // twice is harmless
}

// Without a sound device the player reads the game's one message, not the sound libraries' own
// lines. ALSA with no card (as on a server) talks the most; where a card is there, nothing is said.
TEST(SdlAudioNoDevice, OnlyTheGamesOwnMessageReachesStandardError) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The changed standard error and driver setting stay in the child, away from the other tests.
  if (child == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    {
      // The inner scope destroys the engine before the flush, so anything said during shutdown is
      // caught too.
      SdlAudio audio([](const std::string&) { return std::string(); });
    }
    // _exit skips the stdio flush, and also the exit handlers inherited from the test program.
    std::fflush(stderr);
    _exit(0);
  }
  // While the parent holds a write end, read never reports the end of the pipe and the loop below
  // would hang.
  close(pipeFds[1]);
  std::string err;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) err.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after reading to the end, as a child blocked on a full pipe would never exit.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << err;
  size_t start = 0, lineCount = 0;
  while (start < err.size()) {
    size_t end = err.find('\n', start);
    // A last line without a newline still counts; start then lands past the end and the loop
    // stops.
    if (end == std::string::npos) end = err.size();
    std::string line = err.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    ++lineCount;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(line.rfind("audio: ", 0), 0u) << line;
  }
  EXPECT_LE(lineCount, 1u) << err;
}

}  // namespace
