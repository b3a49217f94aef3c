/*
 * Runs the grade and looks subcommands inside the test process and judges them by exit status,
 * captured output and the files they leave in a temporary folder. Helpers build small pictures and
 * damaged or unusual inputs, and cameraGrade computes the reference pixels through the table cache
 * and kernel directly, so the command's output can be compared byte for byte. The statuses told
 * apart are 0 for success, including runs that only skip, 1 when some picture fails and 2 for a
 * command line that is refused. Several tests run the command repeatedly on one folder, so their
 * steps depend on the files left by earlier ones.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/image_decoder.h"
#include "engine/assets/jpeg_codec.h"
#include "engine/assets/png_codec.h"
#include "engine/core/thread_pool.h"
#include "engine/grading/cube_file.h"
#include "engine/grading/grade_pixels.h"
#include "engine/grading/lut_strip.h"
#include "engine/grading/lut_texture_cache.h"
#include "engine/render/image_region.h"
#include "hosts/cli/subcommands.h"
#include "tests/engine/assets/test_images.h"
#include "tests/hosts/temporary_folder.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using engine::Image;
using engine::test::Bytes;

const std::string kAssets = VISTORA_SOURCE_DIR "/assets";

struct Outcome {
  int status = 0;
  std::string out, err;
};

// The first argument has to name a subcommand, because the status is taken straight out of what
// runSubcommand returns. Both streams are fresh for each call, so a test sees only the text of its
// own run.
Outcome run(std::vector<std::string> arguments) {
  std::ostringstream out, err;
  const CommandContext context{"vistora", kAssets, out, err, false};
  Outcome result;
  result.status = *runSubcommand(arguments, context);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before a command reads them.
void write(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that cannot be opened reads as no bytes, not as an error.
Bytes read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Is empty when the bytes do not decode. Tests that dereference it at once first assert that the
// run which wrote the file succeeded.
std::optional<Image> decoded(const fs::path& path) {
  engine::Log log(4, false);
  return engine::decodeImage(read(path), path.string(), log);
}

// Every channel value in turn, so the grade of a look is seen over its whole range.
Image ramp(int width, int height, std::uint8_t alpha = 255) {
  Image image(width, height);
  for (int i = 0; i < width * height; ++i) {
    // The casts wrap modulo 256, and because 7, 13 and 29 are odd, each channel takes all 256
    // values within 256 successive pixels. Pixel 37, for example, has red 259 - 256 = 3. Smaller
    // pictures, such as the 8 by 8 one, see only part of the range.
    image.rgba[i * 4] = static_cast<std::uint8_t>(i * 7);
    image.rgba[i * 4 + 1] = static_cast<std::uint8_t>(i * 13 + 40);
    image.rgba[i * 4 + 2] = static_cast<std::uint8_t>(i * 29 + 90);
    image.rgba[i * 4 + 3] = alpha;
  }
  return image;
}

// RGB 16-bit rows of one pixel each: (r, g, b) in the high bytes, junk in the low ones.
Bytes png16(const std::vector<std::array<std::uint8_t, 3>>& pixels) {
  Bytes scanlines;
  for (const auto& p : pixels) {
    // Each PNG scanline begins with its filter type; 0 means the bytes stand unfiltered.
    scanlines.push_back(0);
    // PNG samples are big-endian, so a value of 10 is stored as 0A 3C. Adding the low byte keeps
    // the sample from being a plain 8-bit value doubled.
    for (std::uint8_t c : p) scanlines.insert(scanlines.end(), {c, 0x3C});
  }
  // Bit depth 16 with colour type 2, which is RGB without alpha.
  return engine::test::pngFile({engine::test::pngHeader(1, std::uint32_t(pixels.size()), 16, 2),
                                engine::test::pngData(scanlines), engine::test::pngEnd()});
}

Bytes greyPng(int width, int height) {
  Bytes scanlines;
  for (int y = 0; y < height; ++y) {
    scanlines.push_back(0);
    // At the 6 by 4 size used below the largest value is 5 * 40 + 3 = 203, so nothing wraps and no
    // two pixels are alike.
    for (int x = 0; x < width; ++x) scanlines.push_back(static_cast<std::uint8_t>(x * 40 + y));
  }
  return engine::test::pngFile({engine::test::pngHeader(std::uint32_t(width), std::uint32_t(height), 8, 0),
                                engine::test::pngData(scanlines), engine::test::pngEnd()});
}

// The camera's grade of a shipped look: its strip loaded as a texture and graded
// through the same table cache and kernel the effects camera uses.
Image cameraGrade(const Image& picture, const std::string& strip) {
  engine::Log log(4, false);
  auto texture = std::make_shared<engine::Texture>(*decoded(kAssets + "/Looks/" + strip),
                                                   std::make_shared<engine::TextureMemory>(), strip);
  engine::LutTextureCache cache;
  auto table = cache.tableFor(texture, log);
  Image graded = picture;
  engine::ThreadPool pool(2);
  // The region points into the copy and serves as both source and target, so the grade happens in
  // place and the caller's picture is left as it was. Rows are width * 4 bytes apart.
  engine::ImageRegion region{graded.rgba.data(), graded.width * 4, graded.width, graded.height};
  engine::gradePixels(*table, region, region, pool);
  return graded;
}

// The size is the one after any EXIF turn, which is why a stored 32 by 16 picture can be expected
// as 16 by 32.
struct Expected {
  std::string file;  // in the output folder
  int width, height;
};

TEST(GradeCommand, GradesEachKindOfInputAndReportsEveryFile) {
  hosts::testing::TemporaryFolder folder;
  const fs::path in = fs::path(folder.path()) / "in", out = fs::path(folder.path()) / "out";
  fs::create_directories(in / "mixed" / "sub");
  const Bytes stored = engine::test::jpegFile(engine::test::quadrants(32, 16));
  // Orientation 6 is a quarter turn, which swaps the sides; orientation 2 below is a mirror image
  // and keeps them.
  write(in / "turned.jpg", engine::test::withSegment(stored, engine::test::exifSegment(6, false)));
  write(in / "mirrored.JPEG", engine::test::withSegment(stored, engine::test::exifSegment(2, true)));
  write(in / "rgb.png", engine::encodePng(ramp(20, 10)));
  write(in / "alpha.png", engine::encodePng(ramp(8, 8, 128)));
  write(in / "deep.png", png16({{10, 200, 30}, {255, 0, 128}}));
  write(in / "grey.png", greyPng(6, 4));
  // Half of a valid JPEG: it starts like a picture, so the failure has to come from decoding and
  // not from the file's name or its first bytes.
  write(in / "corrupt.jpg", Bytes(stored.begin(), stored.begin() + long(stored.size() / 2)));
  // Naming this folder must bring in a.jpg and b.png alone. The text file, the hidden file, the
  // name that already ends in -casual and the picture in the subfolder are neither graded nor
  // counted in the summary.
  write(in / "mixed" / "a.jpg", stored);
  write(in / "mixed" / "b.png", engine::encodePng(ramp(4, 4)));
  write(in / "mixed" / "notes.txt", {'h', 'i'});
  write(in / "mixed" / ".hidden.jpg", stored);
  write(in / "mixed" / "a-casual.jpg", stored);  // graded before: not graded again
  write(in / "mixed" / "sub" / "deeper.jpg", stored);
  // Opening a pipe for reading waits for a writer, and there is none here, so the command has to
  // look at the file type before it opens the file or this test would hang.
  ASSERT_EQ(::mkfifo((in / "pipe.jpg").c_str(), 0600), 0);
  fs::create_directories(out);
  write(out / "kept-casual.jpg", {'o', 'l', 'd'});
  write(out / ".rgb-casual.png.999999999-0.tmp", {'h', 'a', 'l', 'f'});  // a killed run's, cleaned away
  write(in / "kept.jpg", stored);
  // The folder mixed stands earlier on the command line, so its a.jpg gets the output name and
  // this one is reported as failed.
  write(in / "a.jpg", stored);  // graded to the same name as mixed/a.jpg

  const Outcome result = run({"grade", "--look", "Casual", "-o", out.string(), (in / "turned.jpg").string(),
                              (in / "mirrored.JPEG").string(), (in / "rgb.png").string(), (in / "alpha.png").string(),
                              (in / "deep.png").string(), (in / "grey.png").string(), (in / "corrupt.jpg").string(),
                              (in / "pipe.jpg").string(), (in / "missing.jpg").string(), (in / "mixed").string(),
                              (in / "kept.jpg").string(), (in / "a.jpg").string()});
  // Status 1 tells of failures among the pictures even though others in the same run were graded
  // and written.
  EXPECT_EQ(result.status, 1) << result.out << result.err;

  const Expected graded[] = {
      {"turned-casual.jpg", 16, 32}, {"mirrored-casual.jpg", 32, 16}, {"rgb-casual.png", 20, 10},
      {"alpha-casual.png", 8, 8},    {"deep-casual.png", 1, 2},       {"grey-casual.png", 6, 4},
      {"a-casual.jpg", 32, 16},      {"b-casual.png", 4, 4},
  };
  for (const Expected& e : graded) {
    SCOPED_TRACE(e.file);
    auto image = decoded(out / e.file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, e.width);
    EXPECT_EQ(image->height, e.height);
    EXPECT_NE(result.out.find("-> " + (out / e.file).string()), std::string::npos);
  }
  // Only those, the one kept, and no temporaries of the atomic writes.
  int files = 0;
  // Each entry adds 0 or 1. Eight graded pictures and the kept one make nine, so a leftover
  // temporary or an unwanted output from mixed shows up as a tenth.
  for (const auto& entry : fs::directory_iterator(out)) files += entry.is_regular_file();
  EXPECT_EQ(files, int(std::size(graded)) + 1);
  EXPECT_EQ(read(out / "kept-casual.jpg"), (Bytes{'o', 'l', 'd'}));

  const std::string lines[] = {
      "failed " + (in / "corrupt.jpg").string() + ": corrupt JPEG",
      "failed " + (in / "pipe.jpg").string() + ": not a regular file",
      "failed " + (in / "missing.jpg").string() + ": No such file",
      "failed " + (in / "a.jpg").string() + ": another picture is graded to " + (out / "a-casual.jpg").string(),
  };
  for (const std::string& line : lines) EXPECT_NE(result.err.find(line), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("skipped " + (in / "kept.jpg").string() + ": "), std::string::npos);
  // Six single pictures and two from mixed are done, kept.jpg is skipped, and the corrupt, pipe,
  // missing and second a.jpg entries fail.
  EXPECT_NE(result.out.find("8 done, 1 skipped, 4 failed"), std::string::npos) << result.out;

  // The same run again keeps everything; --force grades again.
  const Outcome again = run({"grade", "--look", "3", "-o", out.string(), (in / "mixed").string()});
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("0 done, 2 skipped, 0 failed"), std::string::npos) << again.out;
  // The lower-case name must find the same look.
  const Outcome forced = run({"grade", "--look", "casual", "--force", "-o", out.string(), (in / "mixed").string()});
  EXPECT_EQ(forced.status, 0);
  EXPECT_NE(forced.out.find("2 done, 0 skipped, 0 failed"), std::string::npos) << forced.out;
}

TEST(GradeCommand, FullStrengthIsTheCameraGradeAndLessMixesTowardsTheOriginal) {
  hosts::testing::TemporaryFolder folder;
  const fs::path dir(folder.path());
  const Image original = ramp(97, 61);
  write(dir / "p.png", engine::encodePng(original));
  // Look numbers and strip numbers differ: look 3 is drawn from strip 04.
  const Image camera = cameraGrade(original, "lut_04.png");  // look 3, Casual

  // Without -o the result is placed beside the input as p-casual.png.
  ASSERT_EQ(run({"grade", "--look", "Casual", dir / "p.png"}).status, 0);
  EXPECT_EQ(decoded(dir / "p-casual.png")->rgba, camera.rgba);

  // The earlier result is still there, so without --force this run would skip and the comparison
  // would read the old file. Strength 0 must give back the original pixels exactly.
  ASSERT_EQ(run({"grade", "--look", "Casual", "--strength", "0", "--force", dir / "p.png"}).status, 0);
  EXPECT_EQ(decoded(dir / "p-casual.png")->rgba, original.rgba);

  ASSERT_EQ(run({"grade", "--look", "Casual", "--strength=0.5", "--force", dir / "p.png"}).status, 0);
  const Image half = *decoded(dir / "p-casual.png");
  for (std::size_t i = 0; i < half.rgba.size(); ++i) {
    const int low = std::min(original.rgba[i], camera.rgba[i]), high = std::max(original.rgba[i], camera.rgba[i]);
    // The mix may be one level off the midpoint after rounding either way. With 10 and 21 the
    // bounds are 31 / 2 - 1 = 14 and 32 / 2 + 1 = 17.
    ASSERT_GE(half.rgba[i] + 1, (low + high) / 2) << i;
    ASSERT_LE(half.rgba[i], (low + high + 1) / 2 + 1) << i;
  }

  // The same table from a .cube file grades the same.
  ASSERT_EQ(run({"looks", "--export", "Casual", dir}).status, 0);
  // The output has the same name as before, so a separate folder keeps it from being skipped.
  // Six-decimal rounding in the .cube file must not change a single byte of the graded picture.
  ASSERT_EQ(run({"grade", "--look", dir / "casual.cube", "--format", "png", dir / "p.png", "-o", dir / "cube"}).status,
            0);
  EXPECT_EQ(decoded(dir / "cube" / "p-casual.png")->rgba, camera.rgba);
}

TEST(GradeCommand, VignetteDarkensTheEdgesOnly) {
  hosts::testing::TemporaryFolder folder;
  const fs::path dir(folder.path());
  Image flat(64, 48);
  // Alpha is filled with 200 too; only the first channel is compared below.
  std::fill(flat.rgba.begin(), flat.rgba.end(), 200);
  write(dir / "flat.png", engine::encodePng(flat));
  // Both runs use look 0 and differ only in --vignette, so what separates their pictures comes
  // from that option.
  ASSERT_EQ(run({"grade", "--look", "0", dir / "flat.png", "-o", dir / "plain"}).status, 0);
  ASSERT_EQ(run({"grade", "--look", "0", "--vignette", dir / "flat.png", "-o", dir / "shaded"}).status, 0);
  const Image plain = *decoded(dir / "plain" / "flat-champ.png"), shaded = *decoded(dir / "shaded" / "flat-champ.png");
  // The corner must lose more than 20 levels, while the centre pixel at (32, 24) may move by 3 at
  // most.
  EXPECT_LT(shaded.pixel(0, 0)[0] + 20, plain.pixel(0, 0)[0]);
  EXPECT_NEAR(shaded.pixel(32, 24)[0], plain.pixel(32, 24)[0], 3);
}

TEST(GradeCommand, RefusesBadCommandLinesWithUsageStatus) {
  // The test does not create x.jpg, and a missing picture would end in status 1, so status 2 shows
  // that the command line is refused before pictures are graded. Look 60 is one past the last, and
  // the final grade case leaves --quality without a value.
  const std::vector<std::vector<std::string>> cases = {
      {"grade", "x.jpg"},
      {"grade", "--look", "Casual"},
      {"grade", "--look", "NoSuchLook", "x.jpg"},
      {"grade", "--look", "60", "x.jpg"},
      {"grade", "--look", "/nonexistent/my.cube", "x.jpg"},
      {"grade", "--look", "Casual", "--strength", "1.5", "x.jpg"},
      {"grade", "--look", "Casual", "--quality", "0", "x.jpg"},
      {"grade", "--look", "Casual", "--format", "gif", "x.jpg"},
      {"grade", "--look", "Casual", "--jobs", "0", "x.jpg"},
      {"grade", "--look", "Casual", "--sharpen", "x.jpg"},
      {"grade", "--look", "Casual", "x.jpg", "--quality"},
      {"looks", "--export", "all"},
      {"looks", "--export", "Nope", "/tmp"},
  };
  for (const auto& arguments : cases) {
    const Outcome result = run(arguments);
    EXPECT_EQ(result.status, 2) << arguments[2];
    EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
  }
}

TEST(LooksCommand, ListsEveryLookAndExportsCubesThatReadBackToTheSameTables) {
  const Outcome listed = run({"looks"});
  ASSERT_EQ(listed.status, 0);
  EXPECT_NE(listed.out.find(" 0  Champ  (vignette)\n"), std::string::npos);
  EXPECT_NE(listed.out.find(" 3  Casual\n"), std::string::npos);
  EXPECT_NE(listed.out.find("59  Charmed\n"), std::string::npos);
  // One line for each look, with no heading or summary line.
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 60);

  hosts::testing::TemporaryFolder folder;
  ASSERT_EQ(run({"looks", "--export", "all", folder.path()}).status, 0);
  engine::Log log(4, false);
  struct Exported {
    std::string label, title, strip;
  };
  // A sample of looks from both ends and between, each paired with the strip its exported table
  // must equal. Charmed is look 59 but comes from strip 60.
  const Exported looks[] = {{"champ", "Champ", "lut_00.png"},
                            {"casual", "Casual", "lut_04.png"},
                            {"clein", "Clein", "lut_13.png"},
                            {"charmed", "Charmed", "lut_60.png"}};
  int cubes = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) cubes += entry.path().extension() == ".cube";
  EXPECT_EQ(cubes, 60);
  for (const auto& [label, title, strip] : looks) {
    SCOPED_TRACE(label);
    const Bytes text = read(fs::path(folder.path()) / (label + ".cube"));
    const std::string cube(text.begin(), text.end());
    // Searching backwards from position 0 can match only at the start, so this asks that the file
    // begins with the title line.
    EXPECT_EQ(cube.rfind("TITLE \"" + title + "\"\n", 0), 0u);
    EXPECT_NE(cube.find("LUT_3D_SIZE 33\n"), std::string::npos);
    auto parsed = engine::parseCube(cube, label, log);
    auto shipped = engine::lutFromStrip(*decoded(kAssets + "/Looks/" + strip), strip, log);
    ASSERT_TRUE(parsed && shipped);
    // Has to be an assertion that stops the test, as the loop indexes both tables by the first
    // one's length.
    ASSERT_EQ(parsed->entries().size(), shipped->entries().size());
    for (std::size_t i = 0; i < parsed->entries().size(); ++i) {
      // Rounding to six decimals moves an entry by at most 5e-7, which leaves room for float error
      // within 1e-6.
      EXPECT_NEAR(parsed->entries()[i].x, shipped->entries()[i].x, 1e-6);
      EXPECT_NEAR(parsed->entries()[i].y, shipped->entries()[i].y, 1e-6);
      EXPECT_NEAR(parsed->entries()[i].z, shipped->entries()[i].z, 1e-6);
    }
  }
  // A second export keeps the files unless forced.
  EXPECT_NE(run({"looks", "--export", "Casual", folder.path()}).out.find("skipped"), std::string::npos);
  // The option is also accepted after the folder.
  EXPECT_NE(run({"looks", "--export", "Casual", folder.path(), "--force"}).out.find("wrote"), std::string::npos);
}

}  // namespace
}  // namespace cli
