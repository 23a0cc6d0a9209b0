/*
 * Sets up a surfaceless EGL display and context once, then draws node trees into an offscreen
 * framebuffer and copies the pixels out. render() drives the rest: ensureContext() makes the
 * context current, bindFramebuffer() supplies a target of the right size, and the renderer draws
 * one frame into it. The framebuffer is kept between calls and rebuilt when the size changes.
 */
#include "engine/gl/GlHeadless.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/gl/GlRenderer.h"

namespace engine {

namespace {
constexpr int kMaxSide = 16384;

void noContext(const char* why) {
  std::fprintf(stderr, "gushmore: no headless OpenGL ES context (%s)\n", why);
}
}  // namespace

GlHeadless& GlHeadless::shared() {
  static GlHeadless* instance = new GlHeadless();  // kept until exit: the driver goes with the process
  return *instance;
}

// The renderer goes first, since its destructor still makes GL calls that need the display's
// context.
GlHeadless::~GlHeadless() {
  delete renderer_;
  if (display_) eglTerminate(static_cast<EGLDisplay>(display_));
}

bool GlHeadless::ensureContext() {
  // One attempt decides for good: ok_ is set only at the very end, so an early return below leaves
  // every later call returning false without trying again.
  if (tried_) {
    if (ok_)
      eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                     static_cast<EGLContext>(context_));
    return ok_;
  }
  tried_ = true;
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  // The query itself returns null where EGL has no client extensions, so null must be tested
  // before strstr.
  if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    noContext("EGL has no surfaceless platform");
    return false;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    noContext("no eglGetPlatformDisplayEXT");
    return false;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    noContext("the display did not initialise");
    return false;
  }
  // Stored as soon as it is initialised, so that the destructor can terminate it even if a later
  // step fails.
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    noContext("no OpenGL ES API");
    return false;
  }
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES2_BIT,
                                     EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Without a matching config the context is still tried with a null one; drawing goes to a
  // framebuffer object, not to an EGL surface.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) config = nullptr;
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    noContext("the context could not be made");
    return false;
  }
  context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    noContext("the context could not be made current");
    return false;
  }
  // Must follow eglMakeCurrent: the constructor compiles shaders and creates a texture.
  renderer_ = new GlRenderer();
  if (!renderer_->isUsable()) {
    noContext("the renderer's shader did not build");
    return false;
  }
  ok_ = true;
  return true;
}

bool GlHeadless::bindFramebuffer(int width, int height) {
  if (framebuffer_ && fbW_ == width && fbH_ == height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
  }
  // A new size needs new storage, so the old objects are deleted and their names zeroed before
  // others are generated.
  if (framebuffer_) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &stencil_);
    framebuffer_ = color_ = stencil_ = 0;
  }
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &stencil_);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
  // The stencil buffer is what lets the renderer cut turned clips to their exact shape.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::fprintf(stderr, "gushmore: the offscreen framebuffer %dx%d is incomplete\n", width, height);
    return false;
  }
  fbW_ = width;
  fbH_ = height;
  return true;
}

bool GlHeadless::render(Node* scene, int width, int height, std::vector<uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if (!ensureContext() || !bindFramebuffer(width, height)) return false;
  // The framebuffer has to be bound by now, because beginFrame asks it for its stencil bits and
  // clears it.
  renderer_->beginFrame(width, height);
  // A null scene still succeeds and gives the bare clear colour.
  if (scene) Director::shared().drawFrame(scene, *renderer_);
  renderer_->endFrame();
  GlRenderer::readRgb(width, height, rgb);
  return true;
}

}  // namespace engine
