/*
 * Decodes PNG and JPEG bytes into tightly packed 8-bit pixels, three or four channels each, and
 * writes them back as RGB. The format is recognised by the leading bytes on loading, but by the
 * file extension on saving. PNG goes through libpng's simplified calls, which report failure by
 * return value. JPEG goes through libjpeg, whose errors leave by a long jump back into the
 * decoding or encoding function. The loaders fill local buffers and touch the members only on
 * success, so a failed load keeps the previous picture.
 */
#include "engine/Image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/Files.h"

namespace engine {

namespace {

// The length is tested first, so a short buffer is never read past its end.
bool isPng(const uint8_t* d, size_t n) { return n >= 8 && png_sig_cmp(d, 0, 8) == 0; }
bool isJpeg(const uint8_t* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

std::string lowerExtension(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder: "a.b/file" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  // Taken as unsigned char because tolower() is undefined for negative values, which plain char
  // can give for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to it, which jpegErrorExit() casts to
  // the whole struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the process. It must not return, since
// libjpeg does not expect to go on after an error.
void jpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr) {}

// Only plain C objects live in this frame, so the long jump out of libjpeg skips no destructor.
bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& out, int& w, int& h,
                bool headerOnly) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.output_message = jpegQuiet;
  // Has to be set before the first call that can fail. Any later libjpeg error arrives here as a
  // second return with a non-zero value.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // libjpeg reads straight from the caller's memory, which must stay valid until the decoding
  // ends; the cast is for a parameter type that may lack const.
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  w = static_cast<int>(info.image_width);
  h = static_cast<int>(info.image_height);
  // Checked before the pixel buffer is sized, so a header claiming huge sides costs no memory. In
  // a full decode this branch answers false.
  if (headerOnly || w <= 0 || h <= 0 || w > Image::kMaxSide || h > Image::kMaxSide) {
    jpeg_destroy_decompress(&info);
    return headerOnly && w > 0 && h > 0;
  }
  // Greyscale and YCbCr sources are converted to RGB; a colour space libjpeg cannot convert to it
  // ends in the error jump.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  size_t stride = static_cast<size_t>(w) * 3;
  out.resize(stride * static_cast<size_t>(h));
  while (info.output_scanline < info.output_height) {
    // Rows follow each other without padding: at width 5 the stride is 15, so row 2 starts at byte
    // 30.
    JSAMPROW row = out.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// What libpng's simplified writer is told of RGB pixels of this size.
png_image rgbPngImage(int w, int h) {
  png_image img;
  // The simplified API requires unused fields to be zero, its opaque pointer among them.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = PNG_FORMAT_RGB;
  return img;
}

bool encodeJpeg(const char* path, const uint8_t* rgb, int w, int h, int quality) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  jpeg_compress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.output_message = jpegQuiet;
  // From here on an error closes and deletes the half-written file.
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::fclose(f);
    std::remove(path);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE keeps the quantisation tables within the baseline range, so ordinary decoders can read
  // low qualities too.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  size_t stride = static_cast<size_t>(w) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(rgb) + stride * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffered bytes may reach the disk only now, so a failing close counts as a failed save.
  return std::fclose(f) == 0;
}

}  // namespace

bool Image::loadBytes(const uint8_t* data, size_t size) {
  if (!data || size == 0) return false;
  if (isPng(data, size)) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, size)) return false;
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
      png_image_free(&img);
      return false;
    }
    bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Asks libpng to convert whatever the file holds, such as palette or 16-bit samples, to one of
    // two layouts. It must be set before the size is computed: 10 by 4 pixels take 160 bytes as
    // RGBA and 120 as RGB.
    img.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means rows packed without gaps, as the rest of the class expects.
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
      png_image_free(&img);
      return false;
    }
    width_ = static_cast<int>(img.width);
    height_ = static_cast<int>(img.height);
    channels_ = alpha ? 4 : 3;
    pixels_ = std::move(px);
    return true;
  }
  if (isJpeg(data, size)) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!decodeJpeg(data, size, px, w, h, false)) return false;
    width_ = w;
    height_ = h;
    channels_ = 3;
    pixels_ = std::move(px);
    return true;
  }
  return false;
}

bool Image::loadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  return Files::readFileAtPath(path, bytes) && loadBytes(bytes);
}

bool Image::initRaw(int width, int height, int channels, const uint8_t* pixels) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if ((channels != 3 && channels != 4) || !pixels) return false;
  width_ = width;
  height_ = height;
  channels_ = channels;
  // The caller's buffer must hold width * height * channels bytes without row padding; they are
  // copied. The cast comes first so that the product is computed in size_t, not int.
  pixels_.assign(pixels, pixels + static_cast<size_t>(width) * height * channels);
  return true;
}

// Drops alpha without blending: a fully transparent red pixel comes out as solid red.
std::vector<uint8_t> Image::rgb() const {
  if (channels_ == 3) return pixels_;
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 3);
  // i steps over four source bytes while j writes three: the third pixel is read from 8 and
  // written at 6.
  for (size_t i = 0, j = 0; j < out.size(); i += 4, j += 3) {
    out[j] = pixels_[i];
    out[j + 1] = pixels_[i + 1];
    out[j + 2] = pixels_[i + 2];
  }
  return out;
}

std::vector<uint8_t> Image::rgba() const {
  if (channels_ == 4) return pixels_;
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0, j = 0; j < out.size(); i += 3, j += 4) {
    out[j] = pixels_[i];
    out[j + 1] = pixels_[i + 1];
    out[j + 2] = pixels_[i + 2];
    // Pixels without an alpha channel count as opaque.
    out[j + 3] = 255;
  }
  return out;
}

bool Image::savePng(const std::string& path) const {
  if (empty()) return false;
  std::vector<uint8_t> px = rgb();
  png_image img = rgbPngImage(width_, height_);
  // Written from the RGB copy, so transparency is not kept in the file.
  bool ok = png_image_write_to_file(&img, path.c_str(), 0, px.data(), 0, nullptr) != 0;
  png_image_free(&img);
  return ok;
}

bool Image::encodePng(std::vector<uint8_t>& out) const {
  out.clear();
  if (empty()) return false;
  std::vector<uint8_t> px = rgb();
  png_image img = rgbPngImage(width_, height_);
  // First the size, then the bytes.
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed.
  bool ok = png_image_write_to_memory(&img, nullptr, &size, 0, px.data(), 0, nullptr) != 0;
  if (ok) {
    out.resize(size);
    ok = png_image_write_to_memory(&img, out.data(), &size, 0, px.data(), 0, nullptr) != 0;
    // Trims to the count the second call reports, or empties the buffer so a failure leaves no
    // partial PNG.
    out.resize(ok ? size : 0);
  }
  png_image_free(&img);
  return ok;
}

bool Image::saveJpeg(const std::string& path, int quality) const {
  if (empty()) return false;
  std::vector<uint8_t> px = rgb();
  // An out-of-range quality is pulled in, not refused: 0 becomes 1 and 150 becomes 100.
  return encodeJpeg(path.c_str(), px.data(), width_, height_, std::clamp(quality, 1, 100));
}

// The extension is compared in lower case, so "Shot.PNG" is written as PNG; an unknown or missing
// one writes nothing and answers false.
bool Image::save(const std::string& path) const {
  std::string ext = lowerExtension(path);
  if (ext == "png") return savePng(path);
  if (ext == "jpg" || ext == "jpeg") return saveJpeg(path);
  return false;
}

// Learns the size without decoding pixels: a PNG's is read directly from its first 24 bytes, a
// JPEG's by letting libjpeg parse the header.
bool Image::readSize(const uint8_t* data, size_t size, int& width, int& height) {
  if (!data) return false;
  if (isPng(data, size)) {
    // The IHDR chunk always comes first: width and height big-endian at bytes 16..23.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    // The first byte weighs most: 0, 0, 4, 0 gives 4 * 256 = 1024.
    auto be32 = [&](size_t at) {
      return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
             uint32_t(data[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    // Compared while still unsigned, since a value of 2^31 or more would turn negative as an int
    // and pass an upper limit.
    if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (isJpeg(data, size)) {
    std::vector<uint8_t> unused;
    return decodeJpeg(data, size, unused, width, height, true);
  }
  return false;
}

}  // namespace engine
