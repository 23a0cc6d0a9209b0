/*
 * Reads the window's visible size once, at init, for its content.
 */
#include "engine/Scene.h"

#include "engine/Window.h"

namespace engine {

bool Scene::init() {
  setAnchorPoint({0, 0});
  setContentSize(Window::shared().visibleSize());
  return true;
}

}  // namespace engine
