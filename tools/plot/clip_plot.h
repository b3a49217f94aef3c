#pragma once
#include "engine/animation/animation_clip.h"
#include "engine/core/image.h"

namespace tools {

struct PlotSize {
  int width = 640;
  int height = 160;
};

// One curve of a clip drawn over play time, for a reviewer to look at: the
// value scaled to the panel's height (its range with a margin), a grid line
// every 0.1 s, the clip's end, its events and the keys marked. Looping clips
// are drawn over two cycles so the wrap shows.
engine::Image plotCurve(const engine::AnimationClip& clip, const engine::ClipCurve& curve, PlotSize size);

// The play time a plot covers.
double plotDuration(const engine::AnimationClip& clip);

}  // namespace tools
