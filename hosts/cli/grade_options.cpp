/*
 * Parses the grade arguments into options and holds the help text. The parser walks the arguments
 * once, handling inputs and plain switches itself and passing options with values to a checker
 * that validates and stores them. The first error ends parsing and comes back as a line of text,
 * without printing or exiting. What must be present is checked after the walk, so options and
 * inputs may come in any order.
 */
#include "hosts/cli/grade_options.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace cli {
namespace {

constexpr int kMostJobs = 1024;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Accepts a text only when all of it is a number: "90" passes, while "90x", " 90", "+90" and an
// empty text give nullopt, as does a value too large for the type.
template <class Number>
std::optional<Number> number(std::string_view text) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Must list the same names as the branches of store(): a name found just here would be accepted
// and its value dropped, and one found just there would be refused as unrecognized.
bool takesValue(std::string_view name) {
  for (std::string_view known : {"--look", "--strength", "-o", "--output", "--format", "--quality", "--jobs", "-j"})
    if (name == known) return true;
  return false;
}

// Stores the value of an option that takesValue(), or says why it cannot., or says why it cannot.
std::optional<std::string> store(GradeOptions& o, std::string_view name, std::string_view value) {
  // nullopt means the value was stored; a text is the error to show.
  if (name == "--look") {
    if (value.empty()) return "invalid --look: the value is empty";
    o.look = value;
  } else if (name == "--strength") {
    auto s = number<float>(value);
    // from_chars also reads "nan" and "inf". NaN is neither below 0 nor above 1, so the range
    // tests alone would let it through.
    if (!s || !std::isfinite(*s) || *s < 0 || *s > 1)
      return "invalid --strength " + quoted(value) + ": expected a number from 0 to 1";
    o.strength = *s;
  } else if (name == "-o" || name == "--output") {
    if (value.empty()) return "invalid " + std::string(name) + ": the folder is empty";
    o.outputFolder = value;
  } else if (name == "--format") {
    if (value == "png")
      o.format = OutputFormat::Png;
    else if (value == "jpeg" || value == "jpg")
      o.format = OutputFormat::Jpeg;
    else
      return "invalid --format " + quoted(value) + ": expected png or jpeg";
  } else if (name == "--quality") {
    auto q = number<int>(value);
    if (!q || *q < 1 || *q > 100)
      return "invalid --quality " + quoted(value) + ": expected a whole number from 1 to 100";
    o.quality = *q;
  } else if (name == "--jobs" || name == "-j") {
    auto j = number<int>(value);
    // 0 is refused here although it is the default in GradeOptions; one thread per core is asked
    // for by leaving the option out.
    if (!j || *j < 1 || *j > kMostJobs)
      return "invalid --jobs " + quoted(value) + ": expected a whole number from 1 to " + std::to_string(kMostJobs);
    o.jobs = *j;
  }
  return std::nullopt;
}

GradeCommandLine refuse(std::string error) {
  GradeCommandLine result;
  result.error = std::move(error);
  return result;
}

}  // namespace

GradeCommandLine parseGradeCommandLine(std::span<const std::string> arguments) {
  GradeCommandLine result;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // A lone "-" is taken as an input name, and so is everything after "--", which lets a
    // picture's name begin with a dash.
    if (optionsEnded || !argument.starts_with("-") || argument == "-") {
      result.options.inputs.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      // Help returns at once, so mistakes after it and a missing look do not matter; a mistake
      // before it has already been refused.
      result.showHelp = true;
      return result;
    } else if (argument == "--vignette") {
      result.options.vignette = true;
    } else if (argument == "--force" || argument == "-f") {
      result.options.force = true;
    } else {
      const auto equals = argument.find('=');
      // "--strength=0.5" gives the name "--strength". Without "=", find returns npos and substr
      // takes the whole argument, so "-j4" is looked up as the name "-j4" and refused.
      std::string_view name = argument.substr(0, equals), value;
      if (!takesValue(name)) return refuse("unrecognized option " + quoted(name));
      // "--look=" counts as having a value, an empty one, which store() refuses with its own
      // message.
      if (equals != std::string_view::npos)
        value = argument.substr(equals + 1);
      else if (i + 1 < arguments.size())
        value = arguments[++i];
      else
        return refuse("option " + quoted(name) + " requires an argument");
      // An option given twice is stored twice, so the last value wins.
      if (auto error = store(result.options, name, value)) return refuse(*error);
    }
  }
  if (result.options.look.empty()) return refuse("grade needs --look NAME, NUMBER or FILE.cube");
  if (result.options.inputs.empty()) return refuse("grade needs at least one picture or folder");
  return result;
}

// The defaults and ranges are written out in the text, so a change to GradeOptions or to the
// checks in store() has to be made here too.
std::string gradeHelpText(const std::string& program) {
  return "Usage: " + program +
         " grade --look NAME|NUMBER|FILE.cube [--strength 0..1] [--vignette]\n"
         "       [-o DIR] [--format png|jpeg] [--quality N] [--jobs N] [--force]\n"
         "       PICTURE|FOLDER...\n"
         "Grades JPEG and PNG pictures with one of the app's looks (see '" +
         program +
         " looks')\n"
         "or a .cube LUT, exactly as the camera grades its picture, at full resolution and\n"
         "turned upright by their EXIF orientation.\n"
         "\n"
         "  --look LOOK        a look's number or name, or a 3D LUT in a .cube file\n"
         "  --strength S       how much of the look, from 0 (none) to 1 (all, the default)\n"
         "  --vignette         lay the look's vignette over the picture as the camera does\n"
         "                     (the light round one for looks the camera shows without)\n"
         "  -o, --output DIR   write the graded pictures here (default: beside each one)\n"
         "  --format FORMAT    png or jpeg (default: PNG for .png pictures, else JPEG)\n"
         "  --quality N        JPEG quality from 1 to 100 (default 90)\n"
         "  -j, --jobs N       threads to use (default: one per core this process may use)\n"
         "  -f, --force        replace graded pictures that exist already\n"
         "  -h, --help         display this help and exit\n"
         "\n"
         "A folder stands for the .jpg, .jpeg and .png pictures directly in it. Each\n"
         "graded picture is named after its original and the look, IMG_0001.jpg giving\n"
         "IMG_0001-casual.jpg; an existing one is kept unless --force is given. A picture\n"
         "that cannot be graded gets one line and the others go on.\n"
         "\n"
         "Exit status is 0 when every picture was graded or kept, 1 when any failed,\n"
         "2 for a bad command line or an unknown look.\n";
}

}  // namespace cli
