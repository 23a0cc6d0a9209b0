#pragma once
// Makes the game's manager the framework's and registers every screen folder's screens with it.
void InstallGame();
