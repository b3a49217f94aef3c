/*
 * Takes one picture from its source file to its graded target and reports the outcome as a line
 * for the user. The steps run in a fixed order: check the target, read, decode, grade, encode,
 * write. The first step that fails ends the job with a reason, and large buffers are dropped as
 * soon as the next step no longer needs them.
 */
#include "hosts/cli/grade_job.h"

#include "engine/assets/image_decoder.h"
#include "engine/assets/jpeg_codec.h"
#include "engine/assets/png_codec.h"
#include "engine/platform/posix_file_system.h"
#include "engine/platform/regular_file.h"
#include "hosts/cli/last_log_line.h"
#include "hosts/cli/picture_grade.h"

namespace cli {
namespace {

using Outcome = GradeResult::Outcome;

GradeResult failed(const PlannedPicture& picture, const std::string& reason) {
  return {Outcome::Failed, picture.source + ": " + reason};
}

}  // namespace

GradeResult gradeOnePicture(const PlannedPicture& picture, const GradeSettings& settings, engine::ThreadPool& pool) {
  // The log belongs to this call, so the last line read from it below is about this picture, even
  // when several are graded at once.
  engine::Log log(4, false);
  engine::PosixFileSystem files(log);
  // Checked before the source is read, so a kept picture costs no decoding.
  if (!settings.force && files.exists(picture.target))
    return {Outcome::Skipped, picture.source + ": " + picture.target + " exists; kept (--force replaces it)"};

  std::optional<engine::Image> image;
  {
    // The inner scope frees the file's bytes once they are decoded; grading and encoding need just
    // the pixels.
    engine::RegularFileRead file = engine::readRegularFile(picture.source, kGradeFileLimit);
    if (!file.bytes) return failed(picture, "cannot read: " + file.problem);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes->data());
    image = engine::decodeImage({bytes, file.bytes->size()}, "", log, kGradeImageLimits);
  }
  if (!image) {
    // The decoder's line reads "image  refused: REASON"; the name is ours to give.
    std::string line = lastLogLine(log, "cannot decode");
    constexpr std::string_view kRefused = "refused: ";
    const auto reason = line.find(kRefused);
    // "image  refused: too large" is cut to "too large"; a line without the marker is shown whole.
    return failed(picture, reason == std::string::npos ? line : line.substr(reason + kRefused.size()));
  }

  gradePicture(*image, settings.look.table, settings.strength,
               settings.look.vignette ? &*settings.look.vignette : nullptr, pool);
  engine::PngEncodeOptions png;
  png.pool = &pool;
  std::vector<std::uint8_t> encoded = picture.format == OutputFormat::Png
                                          ? engine::encodePng(*image, png)
                                          : engine::encodeJpeg(*image, settings.quality, &pool);
  // Frees the decoded pixels before the write, which needs just the encoded bytes.
  image.reset();
  if (encoded.empty()) return failed(picture, "cannot encode the graded picture");
  if (!files.writeFileAtomic(picture.target, {reinterpret_cast<const char*>(encoded.data()), encoded.size()}))
    return failed(picture, lastLogLine(log, "cannot write " + picture.target));
  return {Outcome::Done, picture.source + " -> " + picture.target};
}

}  // namespace cli
