#pragma once
// The notice the player sees while the game cannot save: a dark band across the window with one
// line saying so (and that the disk is full, when it was at launch). It takes no touch (play goes on
// under it) and goes away at the first save that reaches the disk again.
namespace engine {
class Node;
}

// The notice's tag among the scene's children (above every screen's menu id).
constexpr int kSaveNoticeTag = 9100;
constexpr const char* kSaveNoticeText = "Progress is not being saved: the save file cannot be written.";
constexpr const char* kSaveNoticeDiskFullText = "Progress is not being saved: the disk is full.";

// Puts the notice with that text on scene, or takes it away; nothing when it is already so.
void ShowSaveNotice(engine::Node* scene, bool show, const char* text = kSaveNoticeText);
