#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace textfit {

// New layout numbers for one entry; what is not given stays.
struct Korekcija {
  std::optional<float> skala;     // the first attribute
  std::optional<float> offset_x;  // the second
};

// Writes the corrections into one language file; false (logged) when it cannot.
bool writeCorrections(const std::string& path, const std::map<int, Korekcija>& corrections, engine::Log& log);

}  // namespace textfit
