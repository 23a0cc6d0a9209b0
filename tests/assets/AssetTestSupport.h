/*
 * Gives the asset tests one way to read the manifest and the picture files. Manifest text goes
 * through readFile and split into rows, which are parsed once and then shared, in file order or by
 * name. Pictures can be decoded in full or asked only for their size; both report failure as an
 * empty optional.
 */
#pragma once
// Shared helpers of the asset tests: the manifest rows, file reading and PNG headers.
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace assettest {

inline const std::filesystem::path kSourceRoot = ASSET_SOURCE_ROOT;
inline const std::filesystem::path kBuildAssets = ASSET_BUILD_ROOT;

struct Row {
  // Counted from 1 over all lines, comments and blanks included, so it matches what an editor
  // shows.
  int line = 0;
  std::vector<std::string> cols;
  std::string name() const { return cols.size() > 0 ? cols[0] : ""; }
  std::string kind() const { return cols.size() > 1 ? cols[1] : ""; }
  // A missing column gives -1, while text that isn't a number gives 0.
  int width() const { return cols.size() > 2 ? std::atoi(cols[2].c_str()) : -1; }
  int height() const { return cols.size() > 3 ? std::atoi(cols[3].c_str()) : -1; }
  std::string extra() const { return cols.size() > 4 ? cols[4] : ""; }
};

// A file that can't be opened reads as an empty string, so a missing manifest yields no rows and
// no error here.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Empty fields are kept so that columns don't shift: "a\t\tb" gives "a", "" and "b". An empty line
// gives one empty field.
inline std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t at = line.find(sep, start);
    out.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// Every non-comment row of the manifest, in file order.
inline const std::vector<Row>& manifestRows() {
  static const std::vector<Row> rows = [] {
    std::vector<Row> out;
    std::istringstream in(readFile(kSourceRoot / "assets" / "manifest.tsv"));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      if (line.empty() || line[0] == '#') continue;
      out.push_back({number, split(line, '\t')});
    }
    return out;
  }();
  return rows;
}

inline const std::map<std::string, Row>& manifestByName() {
  static const std::map<std::string, Row> byName = [] {
    std::map<std::string, Row> m;
    // emplace keeps the first row of a repeated name and drops later ones, so this map can be
    // smaller than manifestRows.
    for (const Row& r : manifestRows()) m.emplace(r.name(), r);
    return m;
  }();
  return byName;
}

inline std::string extensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

// The file a picture name is stored as: ".pvr" pictures are PNG data under the ".png" name.
inline std::string pictureFile(const std::string& name) {
  // The 4 is the length of ".pvr": "tree.pvr" becomes "tree.png".
  return extensionOf(name) == ".pvr" ? name.substr(0, name.size() - 4) + ".png" : name;
}

struct Image {
  int width = 0, height = 0;
  // Four bytes a pixel: a 2 by 3 picture holds 24.
  std::vector<uint8_t> rgba;
};

inline std::optional<Image> readPng(const std::filesystem::path& p) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, p.string().c_str())) return std::nullopt;
  // Set after the header is read and before PNG_IMAGE_SIZE, which works out the buffer size from
  // it. libpng converts other colour types to this one.
  img.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = int(img.width);
  out.height = int(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    return std::nullopt;
  }
  return out;
}

// Width and height from the PNG header, without decoding.
inline std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& p) {
  const std::string head = readFile(p).substr(0, 24);
  // The signature takes 8 bytes and the chunk length 4, so "IHDR" stands at 12, the width at 16
  // and the height at 20. Shorter files are refused before any of these is read.
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0 || head.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto be = [&](size_t at) {
    // Big-endian, so 00 00 01 2C is 300. The casts keep bytes from 0x80 up from being
    // sign-extended where char is signed.
    return int((uint8_t(head[at]) << 24) | (uint8_t(head[at + 1]) << 16) | (uint8_t(head[at + 2]) << 8) |
               uint8_t(head[at + 3]));
  };
  return std::make_pair(be(16), be(20));
}

}  // namespace assettest
