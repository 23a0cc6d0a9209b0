#pragma once
// The one-colour shader the debug drawings share (the physics debug layer, the collision box):
// built on first use, and when it does not build, said once and never tried again.
#include <cstdio>

#include "engine/Ref.h"
#include "engine/gl/GlProgram.h"

class FlatColourProgram {
 public:
  explicit FlatColourProgram(const char* owner) : owner_(owner) {}

  // The program, built now if it is not yet; null when it cannot be.
  engine::GlProgram* get() {
    if (program_ || failed_) return program_.get();
    engine::GlProgram* p = engine::GlProgram::create(engine::GlProgram::positionVertex(),
                                                     engine::GlProgram::uniformColorFragment());
    if (p && p->link()) {
      program_ = p;
      colorLocation_ = p->uniformLocation("u_color");
    } else {
      std::fprintf(stderr, "%s: the shader did not build: %s\n", owner_, p ? p->error().c_str() : "");
      failed_ = true;
    }
    return program_.get();
  }
  bool built() const { return bool(program_); }
  GLint colorLocation() const { return colorLocation_; }

  // Ready to fill or stroke positions in one colour, under the matrix from the drawing's space to
  // clip space, blended by alpha; false (drawing nothing) when the program cannot be built.
  bool begin(const float modelViewProjection[16]) {
    engine::GlProgram* p = get();
    if (!p) return false;
    p->use();
    p->setBuiltInUniforms(modelViewProjection);
    glDisableVertexAttribArray(engine::GlProgram::kColorLocation);
    glDisableVertexAttribArray(engine::GlProgram::kTexCoordLocation);
    glEnableVertexAttribArray(engine::GlProgram::kPositionLocation);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
  }

 private:
  const char* owner_;
  engine::RefPtr<engine::GlProgram> program_;
  GLint colorLocation_ = -1;
  bool failed_ = false;
};
