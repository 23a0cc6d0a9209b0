#pragma once
// The managers' and investors' pictures: each character drawn from its own row of features (face,
// hair, build, clothes, what they hold), full length on its card or head and shoulders on the
// round platform icon.
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"

namespace assetgen {

// Draws "NN_managerMM.png", "NN_managerMM_icon.png" or "investorNNN.png" (an investor stands
// where "feet=X" of the entry puts the game's anchor), and the statistics screen's worker round
// his eyes picture; false for any other name.
bool drawCharacterPicture(const Entry& entry, Canvas& canvas, const Entry* eyes);

}  // namespace assetgen
