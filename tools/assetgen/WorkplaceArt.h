#pragma once
// The workplace hub's five tile pictures: a globe with a derrick (world oil reserves), a
// clipboard of ticked tasks, a classroom's blackboard and desk, a monitor with a rising chart
// (statistics) and a shelf of medals (badges).
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// False for a name that is not one of the tiles ("workplace_<tile>_image.png").
bool drawWorkplaceTile(Canvas& c, const std::string& name);
// The classroom screen's medals (learned and locked), the teacher's desk, the learn button and the
// learning panel, which carry no lettering of their own, and its worker in his three poses; false for
// any other name.
bool drawClassroomPicture(Canvas& c, const std::string& name);

}  // namespace assetgen
