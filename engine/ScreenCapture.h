#pragma once
// The screen as the player sees it, saved as a picture in the writable folder (the share flow sends
// it on). Taking the picture needs a renderer, which the engine itself does not have: the program sets
// the function that draws the running scene into a PNG (the desktop backend's, which also works with
// no display). Until one is set every capture fails, as it would on a device that cannot capture.
#include <functional>
#include <string>

namespace engine {

// Saves the running scene, as drawn this frame, to the file at path; false when it cannot.
using ScreenCaptureFunction = std::function<bool(const std::string& path)>;
using ScreenCaptureDone = std::function<void(bool succeeded, const std::string& path)>;

void setScreenCaptureFunction(ScreenCaptureFunction fn);
bool canCaptureScreen();

// Asks for a capture of this frame into the writable folder's fileName. The picture is taken after
// the frame is drawn (the director's capture requests); done(succeeded, full path) follows on the main
// thread through the main queue, in the next frame. A name that would leave the writable folder, or no
// capture function, fails the same way.
void captureScreen(const std::string& fileName, ScreenCaptureDone done);

}  // namespace engine
