#pragma once
// A GLSL ES 1.00 shader program: compiled from vertex and fragment texts, with the engine's
// attribute locations bound before linking (position 0, colour 1, texture coordinates 2) and its
// built-in uniforms looked up after. A text that fails to compile or link leaves the program unusable
// and its info log in error().
#include <GLES2/gl2.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class GlProgram : public Ref {
 public:
  // Attribute names and locations.
  static constexpr const char* kAttributePosition = "a_position";
  static constexpr const char* kAttributeColor = "a_color";
  static constexpr const char* kAttributeTexCoord = "a_texCoord";
  static constexpr GLuint kPositionLocation = 0, kColorLocation = 1, kTexCoordLocation = 2;
  // Built-in uniforms: the node-to-clip-space matrix and the samplers of texture units 0 and 1.
  static constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
  static constexpr const char* kUniformSampler = "u_texture";
  static constexpr const char* kUniformSampler1 = "u_texture1";

  // The built-in shaders: textured and tinted (what sprites draw with) and a plain colour (lines and
  // shapes of the physics debug drawing).
  static const char* positionTextureColorVertex();
  static const char* positionTextureColorFragment();
  static const char* positionVertex();
  static const char* uniformColorFragment();

  // Compiles both; false (info log in error()) when either fails. Needs a current GL context.
  static GlProgram* create(const std::string& vertexSource, const std::string& fragmentSource);
  bool init(const std::string& vertexSource, const std::string& fragmentSource);
  ~GlProgram() override;

  // Binds the engine's attribute locations plus any extra (name, location) pairs, links and looks
  // up the built-in uniforms. False with the info log in error() when linking fails.
  bool link(const std::vector<std::pair<std::string, GLuint>>& extraAttributes = {});
  void bindAttribute(const std::string& name, GLuint location);
  bool isLinked() const { return linked_; }

  void use() const;
  GLuint name() const { return program_; }
  GLint uniformLocation(const std::string& name) const;
  GLint mvpLocation() const { return mvp_; }
  GLint samplerLocation() const { return sampler_; }
  GLint sampler1Location() const { return sampler1_; }
  // Sets the built-in uniforms: the matrix and texture unit 0 for the sampler.
  void setBuiltInUniforms(const float mvp[16]) const;

  const std::string& error() const { return error_; }

 private:
  GLuint program_ = 0, vertex_ = 0, fragment_ = 0;
  GLint mvp_ = -1, sampler_ = -1, sampler1_ = -1;
  bool linked_ = false;
  std::string error_;
};

}  // namespace engine
