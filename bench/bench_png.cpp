// PNG encode and decode on camera-like frames: our encoder and reader (libspng) next to
// libspng's and libpng's own encoders and libpng's reader. Sizes show as the "bytes"
// counter. `bench_png --write-frames=DIR` writes the frames as PPM for
// png_vs_imagemagick.sh and exits.
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "bench/bench_main.h"
#include "engine/assets/png_codec.h"
#include "engine/core/log.h"

namespace {

// The peers' zlib level: 6, what both use unless told.
constexpr int kLevel = 6;

// Smooth gradients, as a lit face or wall gives, plus per-channel sensor noise with a
// standard deviation of `noise` levels: about one is what a webcam delivers after its own
// denoising (camera-like), six a dim room without it (noise-like). Fixed seed, so every
// run and ImageMagick see the same pixels.
constexpr int kCameraNoise = 1, kHeavyNoise = 6;
engine::Image cameraFrame(int width, int height, int noise = kCameraNoise) {
  engine::Image image(width, height);
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  auto gaussian = [&] {  // Irwin-Hall sum of four bytes: close to Gaussian
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    int sum = int(state & 255) + int(state >> 8 & 255) + int(state >> 16 & 255) + int(state >> 24 & 255);
    return (sum - 510) / 147.8;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double u = double(x) / width, v = double(y) / height;
      double base[3] = {60 + 150 * u + 20 * std::sin(v * 6), 80 + 100 * v + 30 * std::sin(u * 5 + v * 3),
                        120 + 60 * (1 - u * v) + 25 * std::cos(u * 7)};
      std::uint8_t* pixel = image.pixel(x, y);
      for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<std::uint8_t>(std::clamp(std::lround(base[c] + noise * gaussian()), 0L, 255L));
      pixel[3] = 255;
    }
  return image;
}

std::vector<std::uint8_t> packedRgb(const engine::Image& image) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
  for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) std::memcpy(&rgb[i * 3], &image.rgba[i * 4], 3);
  return rgb;
}

std::vector<std::uint8_t> encodeWithLibspng(const std::vector<std::uint8_t>& rgb, int width, int height) {
  spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, kLevel);
  spng_ihdr header{};
  header.width = width, header.height = height, header.bit_depth = 8, header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(context, &header);
  spng_encode_image(context, rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  std::size_t size = 0;
  int error = 0;
  auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(context, &size, &error));
  std::vector<std::uint8_t> png(buffer, buffer + size);
  std::free(buffer);
  spng_ctx_free(context);
  return png;
}

std::vector<std::uint8_t> encodeWithLibpng(const std::vector<std::uint8_t>& rgb, int width, int height) {
  std::vector<std::uint8_t> png;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(writer);
  auto append = [](png_structp w, png_bytep data, std::size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(w));
    out->insert(out->end(), data, data + size);
  };
  png_set_write_fn(writer, &png, append, nullptr);
  png_set_compression_level(writer, kLevel);
  png_set_IHDR(writer, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  for (int y = 0; y < height; ++y) png_write_row(writer, rgb.data() + static_cast<std::size_t>(y) * width * 3);
  png_write_end(writer, info);
  png_destroy_write_struct(&writer, &info);
  return png;
}

engine::Image decodeWithLibpng(const std::vector<std::uint8_t>& file) {
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  png_image_begin_read_from_memory(&reader, file.data(), file.size());
  reader.format = PNG_FORMAT_RGBA;
  engine::Image image(reader.width, reader.height);
  bool decoded = png_image_finish_read(&reader, nullptr, image.rgba.data(), 0, nullptr) != 0;
  png_image_free(&reader);
  return decoded ? image : engine::Image{};
}

void reportBytes(benchmark::State& state, std::size_t bytes) { state.counters["bytes"] = static_cast<double>(bytes); }

void BM_Encode_ours(benchmark::State& state) {
  auto frame = cameraFrame(state.range(0), state.range(1), state.range(3));
  std::optional<engine::ThreadPool> pool;
  engine::PngEncodeOptions options;
  if (state.range(2) == 0) options.pool = &pool.emplace(0);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = engine::encodePng(frame, options).size();
  reportBytes(state, bytes);
}

void BM_Encode_libspng(benchmark::State& state) {
  auto rgb = packedRgb(cameraFrame(state.range(0), state.range(1)));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = encodeWithLibspng(rgb, state.range(0), state.range(1)).size();
  reportBytes(state, bytes);
}

void BM_Encode_libpng(benchmark::State& state) {
  auto rgb = packedRgb(cameraFrame(state.range(0), state.range(1)));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = encodeWithLibpng(rgb, state.range(0), state.range(1)).size();
  reportBytes(state, bytes);
}

void BM_Decode_ours_libspng(benchmark::State& state) {
  auto file = engine::encodePng(cameraFrame(state.range(0), state.range(1)));
  engine::Log log(16, false);
  for (auto _ : state)
    if (!engine::decodePng(file, "frame", log)) return state.SkipWithError("decode failed");
  reportBytes(state, file.size());
}

void BM_Decode_libpng(benchmark::State& state) {
  auto file = engine::encodePng(cameraFrame(state.range(0), state.range(1)));
  for (auto _ : state)
    if (decodeWithLibpng(file).empty()) return state.SkipWithError("decode failed");
  reportBytes(state, file.size());
}

void frameSizes(benchmark::internal::Benchmark* b) {
  b->Args({1080, 1080})->Args({1080, 1920})->ArgNames({"w", "h"})->UseRealTime()->Unit(benchmark::kMillisecond);
}

// threads:0 runs on a pool with a thread per core; threads:1 on the calling thread alone,
// what a single-core phone gets. noise: the frame's noise level (see cameraFrame).
BENCHMARK(BM_Encode_ours)
    ->Args({1080, 1080, 0, kCameraNoise})
    ->Args({1080, 1920, 0, kCameraNoise})
    ->Args({1080, 1080, 1, kCameraNoise})
    ->Args({1080, 1920, 1, kCameraNoise})
    ->Args({1080, 1080, 0, kHeavyNoise})
    ->Args({1080, 1080, 1, kHeavyNoise})
    ->ArgNames({"w", "h", "threads", "noise"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Encode_libspng)->Apply(frameSizes);
BENCHMARK(BM_Encode_libpng)->Apply(frameSizes);
BENCHMARK(BM_Decode_ours_libspng)->Apply(frameSizes);
BENCHMARK(BM_Decode_libpng)->Apply(frameSizes);

// Writes DIR/frame_WxH_nN.ppm for every frame BM_Encode_ours encodes.
bool writeFrames(const std::string& folder) {
  for (auto [width, height, noise] : {std::tuple{1080, 1080, kCameraNoise}, std::tuple{1080, 1920, kCameraNoise},
                                      std::tuple{1080, 1080, kHeavyNoise}}) {
    auto rgb = packedRgb(cameraFrame(width, height, noise));
    std::string path = folder + "/frame_" + std::to_string(width) + "x" + std::to_string(height) + "_n" +
                       std::to_string(noise) + ".ppm";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
    if (std::fclose(file) != 0 || !written) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) { return benchmarkMain(argc, argv, "--write-frames=", writeFrames); }
