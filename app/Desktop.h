#pragma once
// The desktop window loop (app/Desktop.cpp, built with the SDL backend; GUSHMORE_HAVE_DESKTOP is
// defined when it is). Returns the exit status.
#include "app/Options.h"

int runDesktop(const Options& options);
