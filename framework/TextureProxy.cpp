/*
 * Owns one GL texture name at a time; adopting another or being destroyed deletes the one held.
 */
#include "framework/TextureProxy.h"

TextureProxy::~TextureProxy() {
  if (name_) glDeleteTextures(1, &name_);
}

bool TextureProxy::initWithGLTexture(GLuint name, PixelFormat format, int width, int height) {
  // Adopting the same name again must not delete it.
  if (name_ && name_ != name) glDeleteTextures(1, &name_);
  name_ = name;
  glBindTexture(GL_TEXTURE_2D, name_);
  setPixelSize(width, height);
  format_ = format;
  maxS_ = maxT_ = 1;
  premultiplied_ = false;
  mipmaps_ = false;
  return true;
}
