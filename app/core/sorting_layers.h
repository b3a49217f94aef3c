#pragma once
#include <optional>
#include <string_view>

// The draw-order layers of the scene, bottom first: a renderer on a higher
// layer is drawn over every renderer on a lower one.
//   Default     everything that names no layer
//   Slika       the pictures under the interface
//   Interfejs   buttons and panels
//   Tekst       texts over the buttons
//   Dijalozi    dialogs over a screen
//   Efekti      particles over everything
std::optional<int> sortingLayerIndex(std::string_view name);
