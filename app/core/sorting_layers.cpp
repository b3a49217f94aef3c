/*
 * Finds a layer by exact, case-sensitive name; its position is the index, so "Default" gives 0,
 * "Efekti" 5 and an unknown name nullopt.
 */
#include "app/core/sorting_layers.h"

#include <array>

std::optional<int> sortingLayerIndex(std::string_view name) {
  // Bottom first, as the header lists them.
  static constexpr std::array<std::string_view, 6> kLayers{"Default", "Slika",    "Interfejs",
                                                           "Tekst",   "Dijalozi", "Efekti"};
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return static_cast<int>(i);
  return std::nullopt;
}
