#pragma once
// The root of a drawn tree: sized to the visible window, anchored at its bottom-left corner.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create() { return makeNode<Scene>(); }
  bool init() override;
  const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
