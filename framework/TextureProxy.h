#pragma once
// An engine texture that stands for a GL texture made elsewhere (adopted by its name): the GL
// renderer draws it as it is, with no pixels of its own to upload.
#include <GLES2/gl2.h>

#include "engine/Texture.h"

class TextureProxy : public engine::Texture {
 public:
  enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, A8 };

  TextureProxy() : engine::Texture("", "", 0, 0) {}
  ~TextureProxy() override;

  // Deletes the GL texture held before (if any), adopts name and binds it, takes the size in pixels
  // and the format; coordinates run to 1 and 1, no premultiplied alpha, no mipmaps. True.
  bool initWithGLTexture(GLuint name, PixelFormat format, int width, int height);

  unsigned adoptedGlTexture() const override { return name_; }
  PixelFormat getPixelFormat() const { return format_; }
  float getMaxS() const { return maxS_; }
  float getMaxT() const { return maxT_; }
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  bool hasMipmaps() const { return mipmaps_; }

 private:
  GLuint name_ = 0;
  PixelFormat format_ = PixelFormat::RGBA8888;
  float maxS_ = 0, maxT_ = 0;
  bool premultiplied_ = false, mipmaps_ = false;
};
