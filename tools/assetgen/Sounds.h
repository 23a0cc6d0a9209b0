#pragma once
// Short synthesised sound effects and the music loop, written as 16-bit mono WAV data
// (the files keep the .mp3 names the game asks for; the mixer detects WAV by content).
#include <string>

namespace assetgen {

bool writeSound(const std::string& path, const std::string& name, bool looped);
bool writeMusic(const std::string& path);

}  // namespace assetgen
