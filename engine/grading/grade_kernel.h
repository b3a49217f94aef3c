#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class PackedLut;

// Grades `width` RGBA8 pixels from `in` into `out` (the same row is fine) by
// tetrahedral interpolation in the table; alpha is copied. Runs the best SIMD
// code the CPU supports.
void gradeRow(const PackedLut& lut, const std::uint8_t* in, std::uint8_t* out, int width);

// The name of the SIMD target gradeRow runs on this CPU ("AVX2", "NEON"...).
const char* gradeTargetName();

// The SIMD targets gradeRow is built for that this CPU runs, best first
// (Highway's target bits); hwy::SetSupportedTargetsForTest pins one.
std::vector<std::int64_t> gradeTargets();

}  // namespace engine
