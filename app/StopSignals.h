#pragma once
// SIGINT and SIGTERM ask the program to stop as the player closing the game does: the window loop
// and the runner see the request between frames (and the runner also while it waits for a script
// line), then the application goes to the background, saves and ends.

// Installs the handlers; call once, early in main. A signal interrupts a blocking read of the
// program's main thread (no restart), so a runner waiting on standard input sees it at once.
void installStopSignals();
// The signal that asked the program to stop, or 0.
int stopSignal();
// The exit status for a stop by that signal (128 + its number, as a shell reports it).
int stopStatus(int signal);
