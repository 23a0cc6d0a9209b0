#pragma once
// The oil extractor's and the science lab's machines drawn as what they are: the extraction
// machine with its dial, wave screen, gauges, vat and pump, the pump with its gauge face, its
// wheel, needles and oil drop; the laboratory with its computer, flasks and glass tank, the
// bubbling fluid's top in five frames, the lights and the bundle of wires.
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Draws the picture when it is one of these two kinds' machines; false for any other name.
bool drawExtractorLabPicture(const std::string& name, Canvas& canvas);

}  // namespace assetgen
