#pragma once
// Xlib's error handlers for the window (app/XErrors.cpp; nothing without X11). Xlib's own ones end
// the process at once, with no save: when another X client destroys the game's window, the next
// call on it fails with BadWindow or BadDrawable. With these, an X error is only noted, and the
// window loop quits at its next frame boundary as a close does (to the background, the game saves,
// then the end), without drawing again. The loss of the display connection itself, after which no
// X or GL call may be made and the handler must not return, runs the save set here (which makes no
// X or GL call) and then ends the process. XErrors.cpp also defines XGetGeometry for the GL driver,
// whose size question about a destroyed window must not read what the failed request left unwritten.
#include <functional>

// Once, after the video system has started; they stay for the rest of the process.
void installXErrorHandlers();
// What the loss of the display saves; null for nothing (no application running).
void setDisplayLostSave(std::function<void()> save);
// An X error came since the handlers were installed.
bool xErrorNoted();

// The window's X display (null off X11), taken before the window goes; syncX hands the errors still
// on their way to the handlers above, before the video system's end puts Xlib's own back.
struct SDL_Window;
void* xDisplayOf(SDL_Window* window);
void syncX(void* display);
