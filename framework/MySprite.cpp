/*
 * Draws a sprite through its own shader program when one is set and usable, and otherwise hands
 * the draw to the engine's sprite. InitWithCustomShader only stores sources and clears old state;
 * the first draw on a current GL renderer compiles, links and looks up uniform locations. From
 * then on draw queues a callback, and OnCustomShaderDraw sets uniforms, textures, blending and
 * vertex arrays for one quad. The second texture and the named uniforms should be in place before
 * that first draw, because the link and the lookup read them once. The node's transform can also
 * come from values set by the caller.
 */
#include "framework/MySprite.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Files.h"
#include "engine/SpriteFrames.h"
#include "engine/TextureCache.h"
#include "engine/gl/GlRenderer.h"

namespace {

// The shared end of the create functions: it switches the own transform on, and a failed makeNode
// passes through as null.
template <class... Args>
MySprite* made(Args&&... args) {
  MySprite* s = engine::makeNode<MySprite>(std::forward<Args>(args)...);
  if (s) s->SetUseMyTransform(true);
  return s;
}

// A shader file's text; empty (and said) when it cannot be read.
std::string shaderText(const std::string& file) {
  std::string path = engine::Files::shared().fullPathFor(file);
  std::ifstream in;
  if (!path.empty()) in.open(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "MySprite: cannot read the shader %s\n", file.c_str());
    return {};
  }
  std::stringstream s;
  // Copies the file in one go. An empty result is later treated by buildProgram as a failed
  // shader.
  s << in.rdbuf();
  return s.str();
}

}  // namespace

MySprite* MySprite::create() { return made(); }

MySprite* MySprite::create(const char* file) { return file ? made(std::string(file)) : nullptr; }

MySprite* MySprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
  return frame ? made(frame) : nullptr;
}

MySprite* MySprite::createWithSpriteFrameName(const char* frameName) {
  if (!frameName) return nullptr;
  // A null frame from the cache is caught by the check in createWithSpriteFrame.
  return createWithSpriteFrame(engine::SpriteFrameCache::shared().getSpriteFrameByName(frameName));
}

MySprite::~MySprite() = default;

engine::Affine MySprite::getNodeToParentAffineTransform() const {
  // The qualified call matters: the overridden nodeToParent calls this method, so a virtual call
  // here would recurse without end.
  return useMyTransform_ ? myAffine_ : engine::Sprite::nodeToParent();
}

// The affine and the matrix are stored apart, and setting one does not update the other, so a
// caller that needs both getters to agree must set both.
glm::mat4 MySprite::getNodeToParentTransform() const {
  if (useMyTransform_) return myMatrix_;
  engine::Affine a = engine::Sprite::nodeToParent();
  glm::mat4 m(1.0f);
  // glm indexes by column first, so a and b fill column 0, c and d column 1, and the translation
  // column 3.
  m[0][0] = a.a, m[0][1] = a.b, m[1][0] = a.c, m[1][1] = a.d, m[3][0] = a.tx, m[3][1] = a.ty;
  return m;
}

void MySprite::InitWithCustomShader(const std::string& fragmentShaderFile) {
  vertexSource_ = engine::GlProgram::positionTextureColorVertex();
  fragmentSource_ = shaderText(fragmentShaderFile);
  InitWithCustomShader();
}

void MySprite::InitWithCustomShader(const std::string& fragmentShaderFile,
                                    const std::string& vertexShaderFile) {
  fragmentSource_ = shaderText(fragmentShaderFile);
  vertexSource_ = shaderText(vertexShaderFile);
  InitWithCustomShader();
}

// Dropping the program and the failure flag makes the next draw build again, so this is also how
// to retry or to relink after adding a texture or uniforms.
void MySprite::InitWithCustomShader() {
  program_.reset();
  shaderFailed_ = false;
  customShader_ = true;
}

bool MySprite::buildProgram() {
  if (program_) return true;
  // A failure is remembered, so a broken shader is neither compiled nor logged again on each
  // frame.
  if (shaderFailed_) return false;
  engine::GlProgram* program = fragmentSource_.empty() || vertexSource_.empty()
                                   ? nullptr
                                   : engine::GlProgram::create(vertexSource_, fragmentSource_);
  std::vector<std::pair<std::string, GLuint>> extra;
  // Attribute locations take effect at link time, so a second texture set after the link has no
  // bound coordinates until the program is rebuilt.
  if (texture2_) extra.emplace_back(kAttributeTexCoord2, kTexCoord2Location);
  if (!program || !program->link(extra)) {
    std::fprintf(stderr, "MySprite: the custom shader did not build; drawn as a plain sprite: %s\n",
                 program ? program->error().c_str() : "no shader text");
    shaderFailed_ = true;
    return false;
  }
  // Must be stored first, as BuildCustomUniforms returns early without program_.
  program_ = program;
  BuildCustomUniforms();
  return true;
}

void MySprite::SetTexture2(const std::string& file) {
  SetTexture2(engine::TextureCache::shared().addImage(file));
}

// Null removes the second texture but still sets the blend to straight.
void MySprite::SetTexture2(engine::Texture* texture) {
  texture2_ = texture;
  setBlend(engine::Blend::Straight);
}

// emplace keeps an existing entry, so adding a name twice leaves the first value. The location
// stays -1, and the value is not sent, until BuildCustomUniforms runs.
void MySprite::AddCustomUniform(const std::string& name, float value) {
  uniformValues_.emplace(name, value);
  uniformLocations_.emplace(name, -1);
}

// A name that was never added gets a value but no location, so it can be read back yet does not
// reach the shader.
void MySprite::SetCustomUniformValue(const std::string& name, float value) { uniformValues_[name] = value; }

float MySprite::GetCustomUniformValue(const std::string& name) const {
  auto it = uniformValues_.find(name);
  return it == uniformValues_.end() ? 0.0f : it->second;
}

// Locations belong to one linked program, so they are looked up anew after each build.
void MySprite::BuildCustomUniforms() {
  if (!program_) return;
  if (texture2_) texture2Location_ = program_->sampler1Location();
  for (auto& [name, location] : uniformLocations_) location = program_->uniformLocation(name);
}

// glUniform calls act on the program in use, so program_->use() must come first. The 1 is the
// texture unit that OnCustomShaderDraw binds texture2_ to.
void MySprite::SetCustomUniforms() {
  if (texture2_ && texture2Location_ >= 0) glUniform1i(texture2Location_, 1);
  for (const auto& [name, location] : uniformLocations_)
    if (location >= 0) glUniform1f(location, GetCustomUniformValue(name));
}

// The order of the tests matters: buildProgram makes GL calls and is reached only once this
// renderer is known to be the current one.
void MySprite::draw(engine::Renderer& r, const engine::Affine& toWorld) {
  // The custom path needs the GL renderer drawing now (its context is current) and a built program.
  if (!customShader_ || engine::GlRenderer::current() != &r || !buildProgram() || !getTexture()) {
    engine::Sprite::draw(r, toWorld);
    return;
  }
  if (getTextureRect().size.width <= 0 || getTextureRect().size.height <= 0) return;
  // toWorld is captured by value, so the callback does not lean on the caller's object; the sprite
  // is captured as a bare pointer and must outlive the callback.
  r.drawCustom(toWorld,
               [this, toWorld](const engine::CustomDrawState& state) { OnCustomShaderDraw(state, toWorld); });
}

void MySprite::OnCustomShaderDraw(const engine::CustomDrawState& state, const engine::Affine& toWorld) {
  engine::GlRenderer* renderer = engine::GlRenderer::current();
  if (!renderer) return;
  engine::Quad q = quadFor(toWorld);
  // Positions in design points (the quad's own transform applied), so the projection alone follows.
  program_->use();
  program_->setBuiltInUniforms(state.projection);
  SetCustomUniforms();

  GLuint texture = renderer->textureName(*getTexture());
  GLuint texture2 = texture2_ ? renderer->textureName(*texture2_) : 0;
  engine::Size points = getTexture()->getContentSize();
  // Turns the rectangle into 0 to 1 texture coordinates, with 1 standing in for an empty size to
  // avoid dividing by zero. A 32 wide rectangle at x = 64 in a 256 wide texture gives u0 = 0.25
  // and u1 = 0.375.
  float w = points.width > 0 ? points.width : 1, h = points.height > 0 ? points.height : 1;
  float u0 = q.texRect.minX() / w, u1 = q.texRect.maxX() / w;
  float vTop = q.texRect.minY() / h, vBottom = q.texRect.maxY() / h;
  // Flipping swaps texture coordinates only; the corners stay where they are.
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(vTop, vBottom);
  // Adding 0.5 rounds to the nearest step, so an opacity of 0.5 becomes 128.
  auto byte = [](float f) { return static_cast<unsigned char>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f); };
  V3F_C4B_T2Fx2_Quad quad;
  auto fill = [&](V3F_C4B_T2Fx2_Quad::Vertex& v, float fx, float fy, float u, float tv, float u2, float v2) {
    engine::Vec2 p = q.toWorld.apply({fx * q.size.width, fy * q.size.height});
    v.vertices[0] = p.x, v.vertices[1] = p.y, v.vertices[2] = 0;
    v.colors[0] = q.color.r, v.colors[1] = q.color.g, v.colors[2] = q.color.b, v.colors[3] = byte(q.opacity);
    v.texCoords[0] = u, v.texCoords[1] = tv;
    v.texCoords2[0] = u2, v.texCoords2[1] = v2;
  };
  // fy = 1 is the top edge and takes vTop. The second texture always spans the whole quad,
  // whatever the sprite's rectangle or flips.
  fill(quad.tl, 0, 1, u0, vTop, 0, 1);
  fill(quad.bl, 0, 0, u0, vBottom, 0, 0);
  fill(quad.tr, 1, 1, u1, vTop, 1, 1);
  fill(quad.br, 1, 0, u1, vBottom, 1, 0);

  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_BLEND);
  // A second texture overrides the sprite's blend mode with straight alpha.
  if (texture2_) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture2);
    // Leaves unit 0 active, so later texture binds do not land on unit 1.
    glActiveTexture(GL_TEXTURE0);
  } else if (getBlend() == engine::Blend::Premultiplied) {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else if (getBlend() == engine::Blend::Additive) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  const auto* base = reinterpret_cast<const unsigned char*>(&quad.tl);
  constexpr GLsizei kStride = sizeof(V3F_C4B_T2Fx2_Quad::Vertex);
  glEnableVertexAttribArray(engine::GlProgram::kPositionLocation);
  glEnableVertexAttribArray(engine::GlProgram::kColorLocation);
  glEnableVertexAttribArray(engine::GlProgram::kTexCoordLocation);
  glVertexAttribPointer(engine::GlProgram::kPositionLocation, 3, GL_FLOAT, GL_FALSE, kStride, base);
  // The offsets follow the vertex layout: 12 bytes of position, 4 of colour, then 8 for each
  // coordinate pair. GL_TRUE scales the colour bytes to 0 to 1.
  glVertexAttribPointer(engine::GlProgram::kColorLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, base + 12);
  glVertexAttribPointer(engine::GlProgram::kTexCoordLocation, 2, GL_FLOAT, GL_FALSE, kStride, base + 16);
  if (texture2_) {
    glEnableVertexAttribArray(kTexCoord2Location);
    glVertexAttribPointer(kTexCoord2Location, 2, GL_FLOAT, GL_FALSE, kStride, base + 24);
  }
  // The strip relies on the member order tl, bl, tr, br, which makes two triangles sharing the
  // edge from bl to tr.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  renderer->countDraw(1, 4);
  // Otherwise a later draw without a second texture would still fetch from this array, whose quad
  // is local to this call.
  if (texture2_) glDisableVertexAttribArray(kTexCoord2Location);
}
