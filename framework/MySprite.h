#pragma once
// A sprite that can (a) take its node-to-parent transform from outside (its own transform, on after
// every create; callers that want a plain sprite switch it off at once) and (b) draw itself with a
// custom shader program, optionally blending in a second texture on unit 1 and feeding named float
// uniforms. A shader that fails to build logs its info log once and the sprite draws as a plain one;
// so does it on a renderer without GL.
#include <glm/mat4x4.hpp>
#include <map>
#include <string>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/gl/GlProgram.h"

// Four vertices (top left, bottom left, top right, bottom right) of position, colour and two pairs of
// texture coordinates: 32 bytes a vertex.
struct V3F_C4B_T2Fx2_Quad {
  struct Vertex {
    float vertices[3] = {0, 0, 0};
    unsigned char colors[4] = {255, 255, 255, 255};
    float texCoords[2] = {0, 0};
    float texCoords2[2] = {0, 0};
  };
  Vertex tl, bl, tr, br;
};
static_assert(sizeof(V3F_C4B_T2Fx2_Quad::Vertex) == 32);

class MySprite : public engine::Sprite {
 public:
  static constexpr const char* kAttributeTexCoord2 = "a_texCoord2";
  static constexpr GLuint kTexCoord2Location = 3;

  static MySprite* create();
  static MySprite* create(const char* file);
  static MySprite* createWithSpriteFrame(engine::SpriteFrame* frame);
  static MySprite* createWithSpriteFrameName(const char* frameName);
  ~MySprite() override;

  // --- own transform ---
  void SetMyTransform(const engine::Affine& transform) { myAffine_ = transform; }
  void SetMyTransform(const glm::mat4& transform) { myMatrix_ = transform; }
  void SetUseMyTransform(bool on) { useMyTransform_ = on; }
  bool IsUsingMyTransform() const { return useMyTransform_; }
  engine::Affine nodeToParent() const override { return getNodeToParentAffineTransform(); }
  virtual engine::Affine getNodeToParentAffineTransform() const;
  glm::mat4 getNodeToParentTransform() const;

  // --- custom shader ---
  // The engine's position-texture-colour vertex shader with the fragment shader file.
  void InitWithCustomShader(const std::string& fragmentShaderFile);
  void InitWithCustomShader(const std::string& fragmentShaderFile, const std::string& vertexShaderFile);
  // Uses the sources given above; the program is built at the first draw with a GL context.
  void InitWithCustomShader();
  bool IsCustomShaderOn() const { return customShader_; }
  bool HasShaderFailed() const { return shaderFailed_; }
  // Call before InitWithCustomShader so that the second texture coordinates get their attribute.
  void SetTexture2(const std::string& file);
  void SetTexture2(engine::Texture* texture);
  engine::Texture* GetTexture2() const { return texture2_.get(); }
  void AddCustomUniform(const std::string& name, float value);
  void SetCustomUniformValue(const std::string& name, float value);
  float GetCustomUniformValue(const std::string& name) const;
  virtual void BuildCustomUniforms();
  virtual void SetCustomUniforms();

  void draw(engine::Renderer& r, const engine::Affine& toWorld) override;
  const char* typeName() const override { return "MySprite"; }

 private:
  bool buildProgram();
  void OnCustomShaderDraw(const engine::CustomDrawState& state, const engine::Affine& toWorld);

  engine::Affine myAffine_;
  glm::mat4 myMatrix_{1.0f};
  bool useMyTransform_ = true;
  bool customShader_ = false;
  bool shaderFailed_ = false;
  std::string vertexSource_, fragmentSource_;
  engine::RefPtr<engine::GlProgram> program_;
  engine::RefPtr<engine::Texture> texture2_;
  GLint texture2Location_ = -1;
  std::map<std::string, float> uniformValues_;
  std::map<std::string, GLint> uniformLocations_;
};
