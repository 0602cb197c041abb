#pragma once

#include <span>
#include <vector>

#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/ai_obj/ai_self.hpp"

namespace arpg::script::ai_obj {

// The optional parts of a path: a break test and the follow extension.
struct PathOptions {
  runtime::Value breakFunc;
  runtime::Value checkNextMoveFunc;
  std::vector<runtime::Value> checkNextMoveFuncArgs;
  double followTime = 0;
  runtime::Value nextPosFunc;
  std::vector<runtime::Value> nextPosFuncArgs;
};

// Makes the bound object's path from `posArr` (x, y, facing code, duration per point) and
// starts it through `aiWander`. A moving leg needs a speed above 0; without one it ends at once
// and leaves the object where it is.
void aiMakeMoveToData(const Self& me, std::span<const double> posArr, double speed,
                      const PathOptions& options = {});
// Advances the bound object's path by `dt` seconds; 1 when the path is over, else 0.
int aiWanderUpdate(const Self& me, double dt);

// sqrt(dx^2 + 16/9 dy^2): the y weight of the AI's distances.
double weightedLength(double dx, double dy);

}  // namespace arpg::script::ai_obj
