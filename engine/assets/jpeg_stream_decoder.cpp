#include "engine/assets/jpeg_stream_decoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/exif_orientation.h"
#include "engine/assets/image_guard.h"

namespace engine {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
// As turbojpeg's scan limit: a crafted progressive file of tiny scans takes ages.
constexpr int kMaxScans = 500;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

struct SourceManager {
  jpeg_source_mgr pub;
  ByteSource* source;
  std::uint8_t* buffer;
  bool readFailed;
};

[[noreturn]] void stop(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// A warning (a truncated file, bad data libjpeg can step over) refuses the picture as
// turbojpeg's stop-on-warning does; trace messages are dropped.
void onMessage(j_common_ptr info, int level) {
  if (level < 0) stop(info);
}

void countScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxScans) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxScans);
    std::longjmp(errors->jump, 1);
  }
}

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info) {
  auto* manager = reinterpret_cast<SourceManager*>(info->src);
  const std::optional<std::size_t> count = manager->source->read({manager->buffer, kChunk});
  if (!count) {
    manager->readFailed = true;
    ERREXIT(info, JERR_FILE_READ);
  }
  if (*count == 0) {
    // The file ended early: as libjpeg's own sources, warn and end the picture.
    WARNMS(info, JWRN_JPEG_EOF);
    static const JOCTET end[2] = {0xFF, JPEG_EOI};
    manager->pub.next_input_byte = end;
    manager->pub.bytes_in_buffer = 2;
    return TRUE;
  }
  manager->pub.next_input_byte = manager->buffer;
  manager->pub.bytes_in_buffer = *count;
  return TRUE;
}

void skipInput(j_decompress_ptr info, long count) {
  jpeg_source_mgr* source = info->src;
  while (count > static_cast<long>(source->bytes_in_buffer)) {
    count -= static_cast<long>(source->bytes_in_buffer);
    (*source->fill_input_buffer)(info);
  }
  if (count > 0) {
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
  }
}

// libjpeg leaves by longjmp on errors, so each step that may fail runs in a function of
// its own that holds nothing with a destructor.
class Decompressor {
 public:
  Decompressor(ByteSource& source, std::span<const std::uint8_t> start) : buffer_(kChunk) {
    info_.err = jpeg_std_error(&errors_.pub);
    errors_.pub.error_exit = stop;
    errors_.pub.emit_message = onMessage;
    errors_.message[0] = '\0';
    jpeg_create_decompress(&info_);
    progress_.progress_monitor = countScans;
    info_.progress = &progress_;
    const std::size_t first = std::min(start.size(), kChunk);
    std::copy_n(start.begin(), first, buffer_.begin());
    source_ = {{}, &source, buffer_.data(), false};
    source_.pub.init_source = initSource;
    source_.pub.fill_input_buffer = fillInput;
    source_.pub.skip_input_data = skipInput;
    source_.pub.resync_to_restart = jpeg_resync_to_restart;
    source_.pub.term_source = termSource;
    source_.pub.next_input_byte = buffer_.data();
    source_.pub.bytes_in_buffer = first;
    info_.src = &source_.pub;
  }
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  bool readHeader() {
    if (setjmp(errors_.jump)) return false;
    jpeg_save_markers(&info_, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info_, TRUE);
    return true;
  }
  bool scaleTo(int eighths) {
    if (setjmp(errors_.jump)) return false;
    info_.out_color_space = JCS_EXT_RGBA;
    info_.scale_num = static_cast<unsigned>(eighths);
    info_.scale_denom = 8;
    jpeg_calc_output_dimensions(&info_);
    return true;
  }
  bool startDecode() {
    if (setjmp(errors_.jump)) return false;
    jpeg_start_decompress(&info_);
    return true;
  }
  // The next `count` rows (at most the rows left) into `pixels`, one row after another.
  bool decodeRows(std::uint8_t* pixels, unsigned count) {
    if (setjmp(errors_.jump)) return false;
    const std::size_t stride = std::size_t{4} * info_.output_width;
    const unsigned first = info_.output_scanline, end = std::min(info_.output_height, first + count);
    while (info_.output_scanline < end) {
      JSAMPROW rows[4];
      for (unsigned i = 0; i < 4; ++i)
        rows[i] = pixels + stride * (std::min(info_.output_scanline + i, end - 1) - first);
      jpeg_read_scanlines(&info_, rows, std::min(4u, end - info_.output_scanline));
    }
    return true;
  }
  bool finishDecode() {
    if (setjmp(errors_.jump)) return false;
    jpeg_finish_decompress(&info_);
    return true;
  }
  unsigned rowsDone() const { return info_.output_scanline; }

  int width() const { return static_cast<int>(info_.image_width); }
  int height() const { return static_cast<int>(info_.image_height); }
  int outputWidth() const { return static_cast<int>(info_.output_width); }
  int outputHeight() const { return static_cast<int>(info_.output_height); }

  // Until the decode ends: the saved EXIF segments laid out as the head of a JPEG file, for the EXIF parser.
  int orientation() const {
    std::vector<std::uint8_t> head = {0xFF, 0xD8};
    for (jpeg_saved_marker_ptr m = info_.marker_list; m; m = m->next) {
      const std::size_t length = m->data_length + 2;
      head.insert(head.end(),
                  {0xFF, m->marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length & 0xFF)});
      head.insert(head.end(), m->data, m->data + m->data_length);
    }
    return exifOrientation(head);
  }

  std::string failure() const {
    if (source_.readFailed) return "cannot be read (" + source_.source->problem() + ")";
    return std::string("corrupt JPEG (") + errors_.message + ")";
  }

 private:
  jpeg_decompress_struct info_{};
  ErrorManager errors_{};
  jpeg_progress_mgr progress_{};
  SourceManager source_{};
  std::vector<std::uint8_t> buffer_;
};

bool turned(int orientation) { return orientation >= 5 && orientation <= 8; }

// From this size on, the fresh pages of the picture take milliseconds to fault in.
constexpr std::size_t kCanvasOnItsOwnBytes = 4u << 20;

// The decoded rows. A large picture is made on a thread of its own while its first rows
// decode into a strip whose pages fault in only as they are written; the strip is
// copied over once the picture is ready, so the decode never waits for the picture's memory.
std::optional<Image> decodePicture(Decompressor& jpeg) {
  const int width = jpeg.outputWidth(), height = jpeg.outputHeight();
  const auto rows = static_cast<unsigned>(height);
  const std::size_t stride = std::size_t{4} * static_cast<unsigned>(width);
  if (!jpeg.startDecode()) return std::nullopt;
  if (stride * rows < kCanvasOnItsOwnBytes) {
    Image image(width, height);
    if (!jpeg.decodeRows(image.rgba.data(), rows) || !jpeg.finishDecode()) return std::nullopt;
    return image;
  }
  std::future<Image> canvas = std::async(std::launch::async, [=] { return Image(width, height); });
  const unsigned stripRows = rows / 2;
  const auto strip = std::make_unique_for_overwrite<std::uint8_t[]>(stride * stripRows);
  while (jpeg.rowsDone() < stripRows && canvas.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    if (!jpeg.decodeRows(strip.get() + stride * jpeg.rowsDone(), std::min(4u, stripRows - jpeg.rowsDone())))
      return std::nullopt;
  Image image = canvas.get();
  const unsigned early = jpeg.rowsDone();
  std::copy_n(strip.get(), stride * early, image.rgba.data());
  if (!jpeg.decodeRows(image.row(static_cast<int>(early)), rows - early) || !jpeg.finishDecode()) return std::nullopt;
  return image;
}

}  // namespace

std::optional<ReducedImage> decodeJpegStream(ByteSource& source, std::span<const std::uint8_t> start,
                                             std::string_view name, Log& log, WorkingSize size) {
  Decompressor jpeg(source, start);
  if (!jpeg.readHeader()) {
    refuseImage(log, name, jpeg.failure());
    return std::nullopt;
  }
  const int width = jpeg.width(), height = jpeg.height();
  const int orientation = jpeg.orientation();  // libjpeg frees the saved segments when it finishes
  if (width > kMaxImageSide || height > kMaxImageSide) {
    refuseImage(log, name,
                std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                    std::to_string(kMaxImageSide) + " pixels on a side");
    return std::nullopt;
  }
  const int eighths = jpegEighthsFor(width, height, size);
  if (eighths == 0) {
    refuseImage(log, name, "too long even at an eighth of its size");
    return std::nullopt;
  }
  if (!jpeg.scaleTo(eighths)) {
    refuseImage(log, name, jpeg.failure());
    return std::nullopt;
  }
  if (!imageSizeAllowed(jpeg.outputWidth(), jpeg.outputHeight(), name, log)) return std::nullopt;
  std::optional<Image> image = decodePicture(jpeg);
  if (!image) {
    refuseImage(log, name, jpeg.failure());
    return std::nullopt;
  }
  ReducedImage result;
  result.fullWidth = turned(orientation) ? height : width;
  result.fullHeight = turned(orientation) ? width : height;
  result.image = orientUpright(std::move(*image), orientation);
  return result;
}

}  // namespace engine
