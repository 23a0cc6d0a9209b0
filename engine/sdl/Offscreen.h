#pragma once
// Drawing a node tree without a display: the OpenGL ES 2 renderer in a framebuffer of EGL's
// surfaceless context, or SDL's software renderer on a memory surface where no GL context can be
// had (the program says once which one it uses). The runner's `screenshot` command and a headless
// screen capture both come here; the window's capture reads its own framebuffer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Draws scene (and its subtree, as the director draws a frame) into a frameW x frameH picture.
// rgb gets frameW * frameH * 3 bytes, rows top to bottom. False when the surface cannot be made.
bool renderOffscreen(Node* scene, int frameW, int frameH, std::vector<uint8_t>& rgb);
// The software renderer alone (the fallback, and the reference the GL pictures are compared with).
bool renderOffscreenSoftware(Node* scene, int frameW, int frameH, std::vector<uint8_t>& rgb);
// The GL renderer alone; false when no headless GL context can be had.
bool renderOffscreenGl(Node* scene, int frameW, int frameH, std::vector<uint8_t>& rgb);
// The renderer offscreen drawings use ("OpenGL ES 2" or "SDL software"), found (and said) on first
// use. Ask before giving the texture cache pixels: with GL, pictures are decoded only to be uploaded.
const char* offscreenRendererName();

// Where the window shows a frame of its own, captures come from it rather than from an offscreen
// drawing: the function saves the last frame drawn. Null goes back to offscreen captures.
void setWindowCapture(std::function<bool(const std::string& path)> capture);

// The same, saved as a PNG without alpha. False on a bad size or a write error.
bool saveScreenshotPng(Node* scene, int frameW, int frameH, const std::string& path);

// The screen as the player sees it: the director's running scene at the window's frame size, saved
// as a PNG without alpha. Meant to run from Director::requestCapture, after the frame is drawn.
bool captureScreenPng(const std::string& path);

}  // namespace engine
