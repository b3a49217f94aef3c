#pragma once
// Which vignette overlay (assets/Vignettes/vinjeta_N.png) the camera lays over
// a look, by look number; -1 for none. The camera screen and the command-line
// grade both show a look this way.
namespace protocol {

constexpr int vignetteOfLook(int look) {
  if (look == 0) return 0;
  if (look == 12) return 2;
  return -1;
}

}  // namespace protocol
