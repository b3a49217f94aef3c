#pragma once
#include "engine/core/image.h"
#include "engine/core/thread_pool.h"
#include "engine/grading/packed_lut.h"

namespace cli {

// Grades the picture in place in bands of rows over the pool. At strength 1 the result
// is the camera's grade byte for byte; below it each channel mixes the graded and the
// original value in 1/256 steps. A vignette (straight alpha) is stretched over the
// whole picture and laid over the graded pixels, as the camera lays it over its window.
void gradePicture(engine::Image& picture, const engine::PackedLut& table, float strength, const engine::Image* vignette,
                  engine::ThreadPool& pool);

}  // namespace cli
