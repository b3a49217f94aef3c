#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cli {

enum class OutputFormat { Png, Jpeg };

// What `vistora grade` was asked to do.
struct GradeOptions {
  std::string look;  // a look's number or name, or a .cube file
  float strength = 1;
  bool vignette = false;
  std::optional<std::string> outputFolder;  // unset: next to each picture
  std::optional<OutputFormat> format;       // unset: PNG for .png files, JPEG for the rest
  int quality = 90;
  int jobs = 0;  // threads in all; 0: one per core this process may use
  bool force = false;
  std::vector<std::string> inputs;  // pictures and folders
};

struct GradeCommandLine {
  bool showHelp = false;
  GradeOptions options;
  std::string error;  // set when refused: one line, without the program name
};

// Reads the arguments after "grade", GNU style ("--strength 0.5" or "--strength=0.5",
// "--" ends the options).
GradeCommandLine parseGradeCommandLine(std::span<const std::string> arguments);

std::string gradeHelpText(const std::string& program);

}  // namespace cli
