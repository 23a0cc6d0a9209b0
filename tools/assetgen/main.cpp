// Makes the game's own placeholder art, sprite sheets, particle systems, sounds and music from
// assets/manifest.tsv:
//   assetgen --manifest assets/manifest.tsv --font DejaVuSans-Bold.ttf --out build/assets
// Pictures go to graphics/ (".pvr" names as ".png"), particle lists to "particle systems/",
// effects to sounds/ and the loop to music/. Font pages are committed and not made here.
// texts.tsv lists the texts drawn into each picture (name, tab, text), for the asset tests.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Particles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Sounds.h"

namespace fs = std::filesystem;
using assetgen::Entry;

namespace {

using Task = std::function<bool(assetgen::TextFace&)>;

// Builds the whole plist in memory and writes it in one go. Each frame keeps its own size, with
// zero offset and no rotation, because the caller blits it whole and upright: a 64x32 frame placed
// at (128,0) becomes {{128,0},{64,32}}. The positions must be the ones used for the blit, or the
// game would cut out the wrong pixels.
bool writeSheetPlist(const std::string& path, const std::string& texture, int w, int h,
                     const std::vector<std::pair<const Entry*, std::pair<int, int>>>& frames) {
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
       "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
  for (const auto& [e, pos] : frames) {
    const std::string size = "{" + std::to_string(e->width) + "," + std::to_string(e->height) + "}";
    o << "    <key>" << e->name << "</key>\n    <dict>\n"
      << "      <key>frame</key>\n      <string>{{" << pos.first << "," << pos.second << "}," << size
      << "}</string>\n"
      << "      <key>offset</key>\n      <string>{0,0}</string>\n"
      << "      <key>rotated</key>\n      <false/>\n"
      << "      <key>sourceColorRect</key>\n      <string>{{0,0}," << size << "}</string>\n"
      << "      <key>sourceSize</key>\n      <string>" << size << "</string>\n    </dict>\n";
  }
  o << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
    << "    <key>format</key>\n    <integer>2</integer>\n"
    << "    <key>realTextureFileName</key>\n    <string>" << texture << "</string>\n"
    << "    <key>size</key>\n    <string>{" << w << "," << h << "}</string>\n"
    << "    <key>textureFileName</key>\n    <string>" << texture << "</string>\n"
    << "  </dict>\n</dict>\n</plist>\n";
  std::ofstream f(path, std::ios::binary);
  f << o.str();
  return bool(f);
}

}  // namespace

// Plans on one thread, then draws on many: the manifest becomes a list of independent tasks, the
// workers drain it, and the text list and stamp follow once all have joined. Returns 2 for missing
// options and 1 for any other failure it detects.
int main(int argc, char** argv) {
  std::string manifestPath, outDir, fontPath;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1. The
  // cap of 16 applies to this default, not to a given --jobs.
  unsigned jobs = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  // Options are read in pairs, so a last option without a value is ignored, as is an unknown one.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--manifest")
      manifestPath = v;
    else if (k == "--out")
      outDir = v;
    else if (k == "--font")
      fontPath = v;
    else if (k == "--jobs")
      jobs = unsigned(std::max(1, std::stoi(v)));
  }
  if (manifestPath.empty() || outDir.empty() || fontPath.empty()) {
    std::fprintf(stderr, "usage: assetgen --manifest FILE --font FONT.ttf --out DIR [--jobs N]\n");
    return 2;
  }
  std::vector<Entry> entries;
  std::string error;
  if (!assetgen::readManifest(manifestPath, entries, error)) {
    std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
  }

  const fs::path out(outDir);
  const fs::path graphics = out / "graphics", particles = out / "particle systems", sounds = out / "sounds",
                 music = out / "music";
  std::error_code ec;
  // Directories that already exist are no error, so a run may repeat over earlier output.
  for (const fs::path& p : {graphics, particles, sounds, music}) fs::create_directories(p, ec);

  // These maps and the tasks below keep pointers and references into entries, so the vector must
  // not grow or be reordered from here on.
  std::map<std::string, const Entry*> byName;
  for (const Entry& e : entries) byName[e.name] = &e;
  // Gathered in a pass of its own, since a sheet or frame may be listed after the picture entry
  // that depends on knowing it.
  std::set<std::string> sheetTextures;
  std::map<std::string, std::vector<const Entry*>> framesOf;
  for (const Entry& e : entries) {
    if (e.kind == "sheet") sheetTextures.insert(e.extra);
    if (e.kind == "frame") framesOf[e.extra].push_back(&e);
  }

  std::vector<Task> tasks;
  std::set<std::string> files;
  std::mutex textsMutex;
  std::map<std::string, std::vector<std::string>> textsOf;
  // Called from the workers, hence the lock. The map sorts by name, so the order in texts.tsv does
  // not depend on which thread finishes first.
  auto keepTexts = [&](const std::string& name, const assetgen::Canvas& c) {
    if (c.texts().empty()) return;
    std::lock_guard<std::mutex> lock(textsMutex);
    textsOf[name] = c.texts();
  };
  for (const Entry& e : entries) {
    if (e.kind == "picture") {
      // A sheet's task writes its texture itself; a picture task for the same name would overwrite
      // it.
      if (e.extra == "committed" || sheetTextures.count(e.name)) continue;
      // "x.pvr" and "x.png" share one file; the first listed draws it.
      const std::string file = assetgen::pictureFileName(e.name);
      if (!files.insert(file).second) continue;
      // Checked while planning, so a bad size ends the run before any worker starts.
      if (e.width <= 0 || e.height <= 0) {
        std::fprintf(stderr, "assetgen: %s has no size\n", e.name.c_str());
        return 1;
      }
      const Entry* eyes = nullptr;
      // For an entry "face.png" marked "eyes=..." this looks up "face_eyes.png"; without such an
      // entry, eyes stays null.
      if (e.extra.rfind("eyes=", 0) == 0) {
        const auto it = byName.find(e.name.substr(0, e.name.rfind('.')) + "_eyes.png");
        if (it != byName.end()) eyes = it->second;
      }
      // eyes and the path are copied because they are gone after this loop step, while e refers to
      // the entry itself, which outlives the workers.
      tasks.push_back([&e, eyes, &keepTexts, path = (graphics / file).string()](assetgen::TextFace& face) {
        assetgen::Canvas c(e.width, e.height);
        assetgen::drawPicture(face, e, c, eyes);
        keepTexts(e.name, c);
        return c.writePng(path);
      });
    } else if (e.kind == "sheet") {
      tasks.push_back([&e, &framesOf, &keepTexts, graphics](assetgen::TextFace& face) {
        const auto& frames = framesOf[e.name];
        if (frames.empty()) return false;
        int fw = 0, fh = 0;
        for (const Entry* f : frames) fw = std::max(fw, f->width), fh = std::max(fh, f->height);
        // Every cell is as large as the widest and tallest frame. With a 512 pixel sheet and a
        // widest frame of 100, there are 5 columns, and 12 frames need (12 + 4) / 5 = 3 rows.
        const int cols = std::max(1, e.width / fw);
        if (int((frames.size() + size_t(cols) - 1) / size_t(cols)) * fh > e.height) {
          std::fprintf(stderr, "assetgen: frames of %s do not fit %dx%d\n", e.name.c_str(), e.width,
                       e.height);
          return false;
        }
        assetgen::Canvas sheet(e.width, e.height);
        std::vector<std::pair<const Entry*, std::pair<int, int>>> placed;
        for (size_t i = 0; i < frames.size(); ++i) {
          // Cells fill row by row in manifest order: with 5 columns, frame 7 lands in column 2 of
          // row 1.
          const int x = int(i % size_t(cols)) * fw, y = int(i / size_t(cols)) * fh;
          assetgen::Canvas frame(frames[i]->width, frames[i]->height);
          assetgen::drawPicture(face, *frames[i], frame);
          keepTexts(frames[i]->name, frame);
          sheet.blit(frame, x, y);
          placed.push_back({frames[i], {x, y}});
        }
        // The plist is written only once its texture has been saved.
        return sheet.writePng((graphics / e.extra).string()) &&
               writeSheetPlist((graphics / e.name).string(), e.extra, e.width, e.height, placed);
      });
    } else if (e.kind == "particle") {
      tasks.push_back([&e, particles](assetgen::TextFace&) {
        return assetgen::writeParticle((particles / e.name).string(), e.name, e.extra == "oneshot");
      });
    } else if (e.kind == "sound") {
      tasks.push_back([&e, sounds](assetgen::TextFace&) {
        return assetgen::writeSound((sounds / e.name).string(), e.name.substr(0, e.name.rfind('.')),
                                    e.extra == "loop");
      });
    } else if (e.kind == "music") {
      tasks.push_back(
          [&e, music](assetgen::TextFace&) { return assetgen::writeMusic((music / e.name).string()); });
    }
  }

  // Each worker claims the next index atomically, so no task runs twice and slow tasks do not hold
  // up the other workers.
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < jobs; ++t) {
    workers.emplace_back([&] {
      // Each worker loads its own face, so no face is shared between threads. If loading fails,
      // the worker takes no tasks, and the counted failure fails the run.
      assetgen::TextFace face(fontPath);
      if (!face.ok()) {
        std::fprintf(stderr, "assetgen: cannot load font %s\n", fontPath.c_str());
        ++failures;
        return;
      }
      for (size_t i = next++; i < tasks.size(); i = next++) {
        if (!tasks[i](face)) ++failures;
      }
    });
  }
  for (auto& w : workers) w.join();
  // After a failure neither texts.tsv nor the stamp is touched. The other tasks have still run, so
  // their files may be there.
  if (failures > 0) {
    std::fprintf(stderr, "assetgen: %d assets failed\n", failures.load());
    return 1;
  }
  std::ofstream texts(out / "texts.tsv");
  for (const auto& [name, list] : textsOf)
    for (const std::string& text : list) texts << name << '\t' << text << '\n';
  if (!texts) return 1;
  // Written last, so a new stamp means that every task succeeded.
  std::ofstream stamp(out / "generated.stamp");
  stamp << tasks.size() << " assets from " << manifestPath << "\n";
  return stamp ? 0 : 1;
}
