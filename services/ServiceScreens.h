#pragma once
// The social screens of this folder (play with friends and the popups of incoming friend
// requests): Register puts each one's create function in the game manager's table.
void RegisterServiceScreens();
