#pragma once
// Drawing a node tree without a display: SDL's software renderer on a memory surface. The runner's
// `screenshot` command and the engine's screen capture both come here.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Node;

// Draws scene (and its subtree, as the director draws a frame) into a frameW x frameH picture.
// rgb gets frameW * frameH * 3 bytes, rows top to bottom. False when the surface cannot be made.
bool renderOffscreen(Node* scene, int frameW, int frameH, std::vector<uint8_t>& rgb);

// The same, saved as a PNG without alpha. False on a bad size or a write error.
bool saveScreenshotPng(Node* scene, int frameW, int frameH, const std::string& path);

// The screen as the player sees it: the director's running scene at the window's frame size, saved
// as a PNG without alpha. Meant to run from Director::requestCapture, after the frame is drawn.
bool captureScreenPng(const std::string& path);

}  // namespace engine
