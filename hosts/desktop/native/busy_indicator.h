#pragma once
#include "engine/core/image.h"

namespace hosts {

// The native busy indicator over the app's picture: the frame dimmed and a
// ring of dots in its middle whose bright dot goes round once a second.
void paintBusyIndicator(engine::Image& frame, double seconds);

}  // namespace hosts
