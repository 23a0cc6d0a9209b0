#include "app/StopSignals.h"

#include <pthread.h>
#include <signal.h>

namespace {

volatile sig_atomic_t gStopSignal = 0;
pthread_t gMainThread;

void onStopSignal(int signal) {
  // A library thread may take the signal; the main thread is the one that must wake up.
  if (!pthread_equal(pthread_self(), gMainThread)) {
    pthread_kill(gMainThread, signal);
    return;
  }
  if (gStopSignal == 0) gStopSignal = signal;
}

}  // namespace

void installStopSignals() {
  gMainThread = pthread_self();
  struct sigaction action = {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read returns and the request is seen
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return gStopSignal; }

int stopStatus(int signal) { return 128 + signal; }
