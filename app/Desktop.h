#pragma once
// The desktop window loop (app/Desktop.cpp, built with the SDL backend). Returns the exit status.
#include "app/Options.h"

int runDesktop(const Options& options);
