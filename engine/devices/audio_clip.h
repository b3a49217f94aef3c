#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A mono sound, kept in the sample type it was stored in.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::variant<std::vector<float>, std::vector<std::int16_t>> samples;  // floats in [-1, 1]

  std::size_t sampleCount() const {
    return std::visit([](const auto& list) { return list.size(); }, samples);
  }
  double duration() const { return sampleRate > 0 ? static_cast<double>(sampleCount()) / sampleRate : 0; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
