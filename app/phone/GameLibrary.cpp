// The game as a phone's application loads it: a shared library whose Java side starts and stops the
// game. The game runs on a thread of the library's own, its main thread: launch, then frames at 60
// per second, each draining the engine's main queue (where the host's natives land), until the
// stop, when it goes to the background, quits (its last flush) and ends. Its host is the Java one
// (the JNI host that JNI_OnLoad installs); the plug-in kit has no phone side here, so its services
// stay idle; there is no sound.
#include <jni.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/AppFactory.h"
#include "app/GameSetup.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/MainQueue.h"
#include "engine/Window.h"
#include "framework/AdManager.h"
#include "framework/AppDelegate.h"
#include "host/jni/JniHost.h"
#include "host/jni/JniStrings.h"

namespace {

constexpr float kFrameWidth = 768;
constexpr float kFrameHeight = 1024;
constexpr auto kFrameTime = std::chrono::microseconds(16667);

std::mutex g_mutex;  // guards the thread's start and stop
std::thread g_game;
std::atomic<bool> g_stop{false};

void RunGame() {
  // The name the Java side sees the game's host calls come from.
  pthread_setname_np(pthread_self(), "gushmore-game");
  engine::Window::shared().setFrameSize(engine::Size(kFrameWidth, kFrameHeight));
  InstallGame();
  host::jni::InstallJniHost();
  AdManager::Install(nullptr);  // a second start begins the ad networks afresh, as a new process would
  std::unique_ptr<engine::Application> app = std::make_unique<AppDelegate>(AppDelegateConfig{});
  if (!app->applicationDidFinishLaunching()) {
    tearDownApplication(app);
    return;
  }
  auto next = std::chrono::steady_clock::now();
  while (!g_stop.load()) {
    engine::Director::shared().runFrame(engine::Clock::shared().now());
    next += kFrameTime;
    std::this_thread::sleep_until(next);
  }
  endApplication(*app, false);
  engine::MainQueue::shared().drain();  // what the quit posted, as a last frame would have run it
  tearDownApplication(app);
}

}  // namespace

extern "C" {

// Starts the game with its writable folder; false when it is running already, or when the folder
// is missing or cannot be made (then no game starts: it would save in an earlier start's folder).
JNIEXPORT jboolean JNICALL Java_com_zelbrook_android_GameLibrary_nativeStart(JNIEnv* env, jclass,
                                                                             jstring writableFolder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_game.joinable()) return JNI_FALSE;
  const std::string folder = writableFolder ? host::jni::ToUtf8(env, writableFolder) : std::string();
  // The game's thread is not running, so the folder is set here, before it starts.
  if (folder.empty()) {
    std::fprintf(stderr, "gushmore: the game does not start: no writable folder given\n");
    return JNI_FALSE;
  }
  if (!engine::Files::shared().setWritablePath(folder)) {
    std::fprintf(stderr, "gushmore: the game does not start: cannot use the writable folder %s\n",
                 folder.c_str());
    return JNI_FALSE;
  }
  g_stop = false;
  g_game = std::thread(RunGame);
  return JNI_TRUE;
}

// Ends the game (saved) and waits for its thread; nothing when it is not running.
JNIEXPORT void JNICALL Java_com_zelbrook_android_GameLibrary_nativeStop(JNIEnv*, jclass) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_game.joinable()) return;
  g_stop = true;
  g_game.join();
}

}  // extern "C"
