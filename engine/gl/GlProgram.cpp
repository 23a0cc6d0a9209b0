/*
 * Compiles two shader texts, links them into a program and feeds its built-in uniforms. The order
 * is create() or init(), then link(), then use(), then the uniforms. Attribute locations are fixed
 * before linking, so vertex data can be set up the same way for any program built here. Until
 * link() succeeds, use() does nothing and uniformLocation() gives -1.
 */
#include "engine/gl/GlProgram.h"

namespace engine {

namespace {

// Returns the shader's name, or 0 with the stage and the info log in error; a failed shader is
// deleted here, so the caller has nothing to free.
GLuint compile(GLenum type, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so the buffer is valid even when the driver reports a log length of 0.
  std::string log(size_t(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
  // Going through c_str() cuts the text at its first null and drops the buffer's padding.
  error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

const char* GlProgram::positionTextureColorVertex() {
  // a_position is a vec4 although the renderer supplies two floats; GL fills in z = 0 and w = 1,
  // which lets the matrix's translation apply.
  return "attribute vec4 a_position;\n"
         "attribute vec4 a_color;\n"
         "attribute vec2 a_texCoord;\n"
         "uniform mat4 u_MVPMatrix;\n"
         "varying lowp vec4 v_fragmentColor;\n"
         "varying mediump vec2 v_texCoord;\n"
         "void main() {\n"
         "  gl_Position = u_MVPMatrix * a_position;\n"
         "  v_fragmentColor = a_color;\n"
         "  v_texCoord = a_texCoord;\n"
         "}\n";
}

const char* GlProgram::positionTextureColorFragment() {
  return "precision mediump float;\n"
         "varying lowp vec4 v_fragmentColor;\n"
         "varying mediump vec2 v_texCoord;\n"
         "uniform sampler2D u_texture;\n"
         "void main() {\n"
         "  gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
         "}\n";
}

const char* GlProgram::positionVertex() {
  return "attribute vec4 a_position;\n"
         "uniform mat4 u_MVPMatrix;\n"
         "void main() {\n"
         "  gl_Position = u_MVPMatrix * a_position;\n"
         "}\n";
}

// u_color is not among the built-in uniforms, so the user of this shader sets it through
// uniformLocation().
const char* GlProgram::uniformColorFragment() {
  return "precision mediump float;\n"
         "uniform vec4 u_color;\n"
         "void main() {\n"
         "  gl_FragColor = u_color;\n"
         "}\n";
}

GlProgram* GlProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
  auto* p = new GlProgram();
  if (!p->init(vertexSource, fragmentSource)) {
    p->release();
    return nullptr;
  }
  // The caller gets an autoreleased object, not yet linked, and must retain it to keep it.
  p->autorelease();
  return p;
}

bool GlProgram::init(const std::string& vertexSource, const std::string& fragmentSource) {
  // Each step returns at the first failure; names not reached stay 0, which the destructor skips.
  vertex_ = compile(GL_VERTEX_SHADER, vertexSource, error_);
  if (!vertex_) return false;
  fragment_ = compile(GL_FRAGMENT_SHADER, fragmentSource, error_);
  if (!fragment_) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vertex_);
  glAttachShader(program_, fragment_);
  return true;
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
  if (vertex_) glDeleteShader(vertex_);
  if (fragment_) glDeleteShader(fragment_);
}

void GlProgram::bindAttribute(const std::string& name, GLuint location) {
  // GL applies a binding at the next link, so one made after link() has no effect until the
  // program is linked again.
  if (program_) glBindAttribLocation(program_, location, name.c_str());
}

bool GlProgram::link(const std::vector<std::pair<std::string, GLuint>>& extraAttributes) {
  if (!program_) return false;
  bindAttribute(kAttributePosition, kPositionLocation);
  bindAttribute(kAttributeColor, kColorLocation);
  bindAttribute(kAttributeTexCoord, kTexCoordLocation);
  for (const auto& [name, location] : extraAttributes) bindAttribute(name, location);
  glLinkProgram(program_);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program_, GLsizei(log.size()), nullptr, log.data());
    error_ = std::string("link: ") + log.c_str();
    linked_ = false;
    return false;
  }
  linked_ = true;
  // Locations exist only after a successful link, and are -1 for a uniform the shaders do not use.
  mvp_ = glGetUniformLocation(program_, kUniformMVPMatrix);
  sampler_ = glGetUniformLocation(program_, kUniformSampler);
  sampler1_ = glGetUniformLocation(program_, kUniformSampler1);
  return true;
}

void GlProgram::use() const {
  if (linked_) glUseProgram(program_);
}

GLint GlProgram::uniformLocation(const std::string& name) const {
  return linked_ ? glGetUniformLocation(program_, name.c_str()) : -1;
}

void GlProgram::setBuiltInUniforms(const float mvp[16]) const {
  // glUniform calls write to the program in use, so use() must come first. The matrix is
  // column-major, as GL_FALSE for transpose requires.
  if (mvp_ >= 0) glUniformMatrix4fv(mvp_, 1, GL_FALSE, mvp);
  if (sampler_ >= 0) glUniform1i(sampler_, 0);
}

}  // namespace engine
