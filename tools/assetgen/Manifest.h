#pragma once
// Reads assets/manifest.tsv for the generator (the game has its own reader in the engine).
#include <string>
#include <vector>

namespace assetgen {

struct Entry {
  std::string name;
  std::string kind;  // picture, frame, sheet, font, particle, sound, music
  int width = 0;
  int height = 0;
  std::string extra;
};

// Returns false (and the first bad line in error) when a row does not parse.
bool readManifest(const std::string& path, std::vector<Entry>& out, std::string& error);

// The file a picture name is written as: ".pvr" names are written as the ".png" of the stem.
std::string pictureFileName(const std::string& name);

// A stable 32-bit hash of a name, to vary colours and sounds between assets.
unsigned nameHash(const std::string& s);

}  // namespace assetgen
