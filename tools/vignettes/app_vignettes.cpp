/*
 * Holds the settings of the three overlays and pairs each with its file name; array order is the
 * overlay's index.
 */
#include "tools/vignettes/app_vignettes.h"

namespace tools {

std::array<NamedVignette, 3> appVignettes() {
  // The narrower width darkens the sides sooner: a side's middle lies at 1 / 0.9 = 1.11, the top's
  // at 1 / 1.05 = 0.95.
  VignetteStyle softDarkOval{.colour = {0, 0, 0},
                             .edgeOpacity = 0.78f,
                             .innerRadius = 0.45f,
                             .outerRadius = 1.45f,
                             .widthScale = 0.9f,
                             .heightScale = 1.05f,
                             .falloffPower = 1.3f};
  // Corners lie at about 1.414, so full opacity is reached only there.
  VignetteStyle lightRoundShade{.colour = {20, 14, 10},
                                .edgeOpacity = 0.45f,
                                .innerRadius = 0.7f,
                                .outerRadius = 1.41f,
                                .widthScale = 1,
                                .heightScale = 1,
                                .falloffPower = 1};
  // Mid-edge, t is 0.4 / 0.75 = 0.53, which the falloff turns into about 0.33 opacity.
  VignetteStyle softWhiteEdge{.colour = {255, 252, 246},
                              .edgeOpacity = 0.85f,
                              .innerRadius = 0.6f,
                              .outerRadius = 1.35f,
                              .widthScale = 1,
                              .heightScale = 1,
                              .falloffPower = 1.6f};
  return {{{"vinjeta_0.png", softDarkOval}, {"vinjeta_1.png", lightRoundShade}, {"vinjeta_2.png", softWhiteEdge}}};
}

}  // namespace tools
