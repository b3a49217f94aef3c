#pragma once

namespace engine {

class PackedLut;
class ThreadPool;
struct ImageRegion;

// Grades `source` into `target` (same size; the same region grades in place)
// in bands of rows spread over the pool.
void gradePixels(const PackedLut& lut, const ImageRegion& source, const ImageRegion& target, ThreadPool& threads);

}  // namespace engine
