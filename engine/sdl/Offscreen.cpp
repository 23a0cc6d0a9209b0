/*
 * Draws a node tree into RGB bytes in memory and saves such pictures as PNG files. The choice
 * between GL and SDL's software renderer is made once, on first need, and holds for the rest of
 * the process. captureScreenPng prefers a registered window capture; otherwise it passes the
 * running scene through saveScreenshotPng and renderOffscreen to the chosen renderer.
 */
#include "engine/sdl/Offscreen.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "engine/gl/GlHeadless.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {
constexpr int kMaxSide = 16384;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// A function-local static, so the holder exists by the first call, even one made during static
// initialisation.
std::function<bool(const std::string&)>& windowCapture() {
  static std::function<bool(const std::string&)> capture;
  return capture;
}

// Which renderer offscreen drawings take: decided once, said once.
bool useGl() {
  static const bool gl = [] {
    bool ok = GlHeadless::shared().ensureContext();
    std::fprintf(stderr, "gushmore: drawing offscreen with the %s renderer\n",
                 ok ? "OpenGL ES 2" : "SDL software");
    // The GPU copy is the picture from then on; the software renderer needs the decoded pixels.
    if (ok) TextureCache::shared().setFreePixelsOnUpload(true);
    return ok;
  }();
  return gl;
}

}  // namespace

void setWindowCapture(std::function<bool(const std::string& path)> capture) {
  windowCapture() = std::move(capture);
}

const char* offscreenRendererName() { return useGl() ? "OpenGL ES 2" : "SDL software"; }

bool renderOffscreenGl(Node* scene, int frameW, int frameH, std::vector<uint8_t>& rgb) {
  return GlHeadless::shared().render(scene, frameW, frameH, rgb);
}

bool renderOffscreen(Node* scene, int frameW, int frameH, std::vector<uint8_t>& rgb) {
  if (useGl()) return renderOffscreenGl(scene, frameW, frameH, rgb);
  return renderOffscreenSoftware(scene, frameW, frameH, rgb);
}

bool renderOffscreenSoftware(Node* scene, int frameW, int frameH, std::vector<uint8_t>& rgb) {
  if (frameW <= 0 || frameH <= 0 || frameW > kMaxSide || frameH > kMaxSide) return false;
  // Declared before the SDL renderer that draws into it, so it is destroyed after that renderer.
  // RGBA32 fixes the byte order as R, G, B, A on any machine, which the copy below relies on.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
      SDL_CreateRGBSurfaceWithFormat(0, frameW, frameH, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return false;
  std::unique_ptr<SDL_Renderer, RendererDeleter> sdl(SDL_CreateSoftwareRenderer(surface.get()));
  if (!sdl) return false;
  {
    // The inner scope ends this renderer before the SDL renderer it was given.
    SdlRenderer renderer(sdl.get(), SdlRenderer::Caching::Local);
    renderer.beginFrame();
    if (scene) Director::shared().drawFrame(scene, renderer);
    // SDL may batch draw commands; the flush puts them into the surface before its pixels are
    // read.
    SDL_RenderFlush(sdl.get());
  }
  rgb.resize(size_t(frameW) * size_t(frameH) * 3);
  const auto* base = static_cast<const uint8_t*>(surface->pixels);
  uint8_t* out = rgb.data();
  for (int y = 0; y < frameH; ++y) {
    // Rows are pitch bytes apart, which may be more than frameW * 4. For frameW 100, pixel (2, 1)
    // is read at pitch + 8 and written at (100 + 2) * 3 = 306.
    const uint8_t* row = base + size_t(y) * size_t(surface->pitch);
    for (int x = 0; x < frameW; ++x, out += 3) {
      out[0] = row[x * 4];
      out[1] = row[x * 4 + 1];
      out[2] = row[x * 4 + 2];
    }
  }
  return true;
}

bool saveScreenshotPng(Node* scene, int frameW, int frameH, const std::string& path) {
  std::vector<uint8_t> rgb;
  if (!renderOffscreen(scene, frameW, frameH, rgb)) return false;
  Image image;
  return image.initRaw(frameW, frameH, 3, rgb.data()) && image.savePng(path);
}

bool captureScreenPng(const std::string& path) {
  // The capture's own result is returned: a failure does not fall back to an offscreen drawing.
  if (windowCapture()) return windowCapture()(path);
  Scene* scene = Director::shared().getRunningScene();
  if (!scene) return false;
  const Size& frame = Window::shared().frameSize();
  return saveScreenshotPng(scene, static_cast<int>(frame.width), static_cast<int>(frame.height), path);
}

}  // namespace engine
