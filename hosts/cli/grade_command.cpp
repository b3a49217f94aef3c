/*
 * Runs the grade subcommand from its arguments to an exit status. The arguments become options,
 * the options a loaded look, and the look's label and the inputs a plan of source and target
 * files. The plan is then carried out on the requested number of jobs, with each result handed to
 * the progress report. Problems with the command line or the look end the run before any picture
 * is touched, while a problem with one picture is reported and the rest go on.
 */
#include <filesystem>
#include <ostream>
#include <set>

#include "engine/platform/posix_file_system.h"
#include "hosts/cli/grade_look.h"
#include "hosts/cli/grade_options.h"
#include "hosts/cli/grade_plan.h"
#include "hosts/cli/grade_run.h"
#include "hosts/cli/progress_report.h"
#include "hosts/cli/subcommands.h"
#include "hosts/common/program_options.h"

namespace cli {
namespace {

// A run that was killed left the hidden temporaries of its atomic writes behind.
void removeStaleTemporaries(const GradePlan& plan) {
  engine::Log log(4, false);
  engine::PosixFileSystem files(log);
  // Many pictures can share a target folder; the set has each folder swept once.
  std::set<std::string> folders;
  for (const PlannedPicture& picture : plan.pictures) {
    // A bare file name has an empty parent path, which stands for the working directory.
    const std::string folder = std::filesystem::path(picture.target).parent_path().string();
    folders.insert(folder.empty() ? "." : folder);
  }
  for (const std::string& folder : folders) files.removeStaleTemporaries(folder);
}

int refuse(const CommandContext& context, const std::string& line) {
  context.err << context.program << " grade: " << line << "\n"
              << "Try '" << context.program << " grade --help' for more information.\n";
  return hosts::kUsageExitCode;
}

}  // namespace

int runGradeCommand(std::span<const std::string> arguments, const CommandContext& context) {
  GradeCommandLine commandLine = parseGradeCommandLine(arguments);
  if (commandLine.showHelp) {
    context.out << gradeHelpText(context.program);
    return 0;
  }
  if (!commandLine.error.empty()) return refuse(context, commandLine.error);
  const GradeOptions& options = commandLine.options;

  std::string problem;
  std::optional<LookLibrary> library = LookLibrary::load(context.assetRoot, problem);
  if (!library) {
    context.err << context.program << " grade: the app's looks are missing: " << problem << "; reinstall vistora\n";
    return 1;
  }
  // The look is settled before the output folder is made, so a mistyped look leaves no new folder
  // behind.
  std::optional<GradeLook> look = chooseGradeLook(options.look, options.vignette, *library, problem);
  if (!look) return refuse(context, problem);
  if (options.outputFolder) {
    std::error_code error;
    std::filesystem::create_directories(*options.outputFolder, error);
    // The test is whether a folder is there now, whatever create_directories reported; `error`
    // just supplies the reason.
    if (!std::filesystem::is_directory(*options.outputFolder))
      return refuse(context, "cannot use the folder " + *options.outputFolder + ": " +
                                 (error ? error.message() : "it is no folder"));
  }

  const GradePlan plan = planGrade(options.inputs, look->label, options);
  // Has to come before runGrade, whose own atomic writes use the same folders.
  removeStaleTemporaries(plan);
  ProgressReport progress(context.out, context.err, context.terminal, static_cast<int>(plan.pictures.size()));
  // Refused inputs are not in plan.pictures, so they are reported here and not through the
  // callback.
  for (const RefusedInput& input : plan.refused) progress.refuse(input.source + ": " + input.reason);
  // The settings keep a reference to the look, so `look` must stay alive until runGrade returns.
  const GradeSettings settings{*look, options.strength, options.quality, options.force};
  runGrade(plan.pictures, settings, options.jobs, [&](const GradeResult& result) { progress.add(result); });
  return progress.finish() ? 0 : 1;
}

}  // namespace cli
