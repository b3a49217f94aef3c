/*
 * Lists the looks or writes them out as .cube files. The arguments are parsed in full before the
 * library is loaded, and the chosen looks and the folder are settled before the first file is
 * written. A command line that cannot be carried out ends with the usage exit code; a missing
 * library or a failed file ends with 1. Files that are skipped because they exist do not count as
 * failures.
 */
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/protocol/look_vignettes.h"
#include "engine/grading/cube_file.h"
#include "engine/platform/posix_file_system.h"
#include "hosts/cli/last_log_line.h"
#include "hosts/cli/look_library.h"
#include "hosts/cli/subcommands.h"
#include "hosts/common/program_options.h"

namespace cli {
namespace {

std::string looksHelpText(const std::string& program) {
  return "Usage: " + program + " looks [--export NAME|NUMBER|all DIR [--force]]\n" +
         "Lists the app's looks with the numbers '" + program +
         " grade --look' takes, or writes\n"
         "looks as 33-point .cube files (Adobe Cube 1.0, TITLE the look's name) for other\n"
         "editors.\n"
         "\n"
         "  --export LOOK DIR  write DIR/NAME.cube for the look, or every look with 'all'\n"
         "  -f, --force        replace .cube files that exist already\n"
         "  -h, --help         display this help and exit\n";
}

// Returns the exit code so that callers can report and leave in one statement.
int refuse(const CommandContext& context, const std::string& line) {
  context.err << context.program << " looks: " << line << "\n"
              << "Try '" << context.program << " looks --help' for more information.\n";
  return hosts::kUsageExitCode;
}

void list(const LookLibrary& library, std::ostream& out) {
  for (const ShippedLook& look : library.looks()) {
    char number[8];
    // Two places for the number, so that the names line up: 7 is written as " 7" and 42 as "42".
    std::snprintf(number, sizeof number, "%2d", look.number);
    out << number << "  " << look.name << (protocol::vignetteOfLook(look.number) >= 0 ? "  (vignette)" : "") << "\n";
  }
}

// Writes each look's .cube; false when any could not be written.
bool exportLooks(const LookLibrary& library, const std::vector<const ShippedLook*>& looks, const std::string& folder,
                 bool force, const CommandContext& context) {
  // One log serves the library and the file system, so the last line gives the reason whichever of
  // them failed.
  engine::Log log(4, false);
  engine::PosixFileSystem files(log);
  bool allWritten = true;
  for (const ShippedLook* look : looks) {
    const std::string path = (std::filesystem::path(folder) / (fileLabel(look->name) + ".cube")).string();
    // Asked before the table is loaded, so a file that is kept costs no decoding and a broken
    // strip behind it goes unreported.
    if (!force && files.exists(path)) {
      context.out << "skipped " << path << ": exists; kept (--force replaces it)\n";
      continue;
    }
    std::optional<engine::Lut3D> table = library.table(*look, log);
    // Without a table the write is not tried. Either failure is reported and the loop goes on to
    // the remaining looks.
    if (!table || !files.writeFileAtomic(path, engine::writeCube(*table, look->name))) {
      context.err << "failed " << path << ": " << lastLogLine(log, "cannot write") << "\n";
      allWritten = false;
      continue;
    }
    context.out << "wrote " << path << "\n";
  }
  return allWritten;
}

}  // namespace

int runLooksCommand(std::span<const std::string> arguments, const CommandContext& context) {
  std::optional<std::string> exported, folder;
  bool force = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Answers at once, without the library, so help works even when the assets are missing.
    // Arguments before it have been checked by then; those after it are not looked at.
    if (argument == "--help" || argument == "-h") {
      context.out << looksHelpText(context.program);
      return 0;
    }
    if (argument == "--force" || argument == "-f") {
      force = true;
    } else if (argument == "--export") {
      // Both values must follow: with "--export casual" alone, i is 0 and 0 + 2 reaches the size
      // 2, so it is refused. The two words are taken as they stand, even if they begin with a
      // dash, and a later --export replaces an earlier one.
      if (i + 2 >= arguments.size()) return refuse(context, "--export needs a look (or 'all') and a folder");
      exported = arguments[++i];
      folder = arguments[++i];
    } else {
      return refuse(context, "unexpected argument '" + argument + "'");
    }
  }

  std::string problem;
  std::optional<LookLibrary> library = LookLibrary::load(context.assetRoot, problem);
  if (!library) {
    context.err << context.program << " looks: the app's looks are missing: " << problem << "; reinstall vistora\n";
    return 1;
  }
  if (!exported) {
    if (force) return refuse(context, "--force goes with --export");
    list(*library, context.out);
    return 0;
  }
  // These point into the library's own list, so the library must stay alive and unchanged until
  // the export is over.
  std::vector<const ShippedLook*> looks;
  if (*exported == "all") {
    for (const ShippedLook& look : library->looks()) looks.push_back(&look);
  } else if (const ShippedLook* look = library->find(*exported)) {
    looks.push_back(look);
  } else {
    return refuse(context, "no look '" + *exported + "'; '" + context.program + " looks' lists them");
  }
  std::error_code error;
  // The error code keeps this from throwing. What counts is the check below, whether the folder is
  // there afterwards; the code only supplies the reason if it is not.
  std::filesystem::create_directories(*folder, error);
  if (!std::filesystem::is_directory(*folder))
    return refuse(context, "cannot use the folder " + *folder + ": " + (error ? error.message() : "it is no folder"));
  return exportLooks(*library, looks, *folder, force, context) ? 0 : 1;
}

}  // namespace cli
