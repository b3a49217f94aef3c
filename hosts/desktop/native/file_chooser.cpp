/*
 * Asks for a picture through an installed dialog program and turns its exit status and printed
 * path into an answer.
 */
#include "hosts/desktop/native/file_chooser.h"

#include <vector>

namespace hosts {
namespace {

constexpr int kChosen = 0;
constexpr int kCancelled = 1;  // both programs' exit status when the user closes them

std::vector<std::string> zenityCommand(const std::string& title, const std::string& startFolder) {
  // The slash at the end makes zenity open the folder instead of selecting it in its parent. The
  // patterns are spelt in both cases because they match by case.
  return {"zenity", "--file-selection", "--title=" + title, "--filename=" + startFolder + "/",
          "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
}

std::vector<std::string> kdialogCommand(const std::string& title, const std::string& startFolder) {
  return {"kdialog", "--title", title, "--getopenfilename", startFolder, "*.png *.jpg *.jpeg|Pictures"};
}

}  // namespace

ChooserAnswer chooseWithProgram(CommandRunner& runner, const std::string& title, const std::string& startFolder) {
  std::vector<std::string> command;
  if (runner.hasProgram("zenity"))
    command = zenityCommand(title, startFolder);
  else if (runner.hasProgram("kdialog"))
    command = kdialogCommand(title, startFolder);
  else
    return {};
  std::string output;
  int status = runner.run(command, &output);
  if (status == kCancelled) return {ChooserAnswer::Outcome::Cancelled, {}};
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // Any other status, or success without a path, gives the default answer, Unavailable, so a
  // dialog that failed to start is not taken for a user's refusal.
  if (status != kChosen || output.empty()) return {};
  return {ChooserAnswer::Outcome::Picked, output};
}

}  // namespace hosts
