#pragma once
// The ease-out timing curve of the drag's motion: a cubic Bézier from (0, 0) to
// (1, 1) with control points (0, 0) and (0.58, 1). Takes and returns progress 0 … 1.
namespace quillon {

double todoEaseOut(double progress);

}  // namespace quillon
