#pragma once
// The list of every asset name the game uses, with the picture sizes the layouts depend on, so
// headless runs need no pictures. File assets/manifest.tsv: UTF-8, tab-separated, '#' starts a
// comment line; columns name, kind, width_px, height_px, extra (optional). Sizes are file pixels of
// the 768x1024 resource set; 0 where not meaningful.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AssetKind { Picture, Frame, Sheet, Font, Particle, Sound, Music };

struct AssetEntry {
  std::string name;
  AssetKind kind = AssetKind::Picture;
  int widthPx = 0, heightPx = 0;
  std::string extra;  // frame: its sheet's .plist; sheet: its texture
};

class AssetManifest {
 public:
  // Loaded on first use from "manifest.tsv" at the asset roots (engine::Files); problems are
  // written to stderr once.
  static AssetManifest& shared();

  // Replaces the content. Bad lines are skipped and listed in problems(); returns false if any.
  bool loadFromString(std::string_view text, const std::string& source = "manifest");
  bool loadFile(const std::string& path);
  void clear();

  const AssetEntry* find(const std::string& name) const;
  // The sheet's frames, in file order.
  std::vector<const AssetEntry*> framesOfSheet(const std::string& plist) const;
  size_t size() const { return entries_.size(); }
  const std::vector<AssetEntry>& entries() const { return entries_; }
  const std::vector<std::string>& problems() const { return problems_; }

  static bool parseKind(std::string_view text, AssetKind& out);

 private:
  std::vector<AssetEntry> entries_;
  std::unordered_map<std::string, size_t> index_;
  std::vector<std::string> problems_;
};

}  // namespace engine
