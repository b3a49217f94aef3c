// The `vistora` program: reads the command line and runs the host that fits.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/scene/scene_entry.h"
#include "engine/platform/data_directory.h"
#include "hosts/cli/subcommands.h"
#include "hosts/common/host_choice.h"
#include "hosts/common/host_folders.h"
#include "hosts/common/program_options.h"
#include "hosts/headless/headless_host.h"
#ifdef VISTORA_DESKTOP
#include "hosts/desktop/desktop_host.h"
#endif

// Tries the arguments as a subcommand first, and only if none claims them reads them as options.
// Help, version and refused options end the program there; a run goes on to check for assets and
// then picks the desktop or the headless host. Each host gets a callback that builds the scene
// once it has an engine to pass, and its result becomes the exit status.
int main(int argc, char** argv) {
  const std::string program = "vistora";
  // Leaves out the program's name; with argc 0 there is none to skip, and the list is empty.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const cli::CommandContext cliContext{program, hosts::assetFolder(), std::cout, std::cerr,
                                       ::isatty(STDERR_FILENO) == 1};
  if (std::optional<int> status = cli::runSubcommand(arguments, cliContext)) return *status;
  hosts::CommandLine commandLine = hosts::parseCommandLine(arguments);
  switch (commandLine.action) {
    case hosts::CommandLine::Action::ShowHelp: std::cout << hosts::helpText(program); return 0;
    case hosts::CommandLine::Action::ShowVersion: std::cout << hosts::versionText(); return 0;
    case hosts::CommandLine::Action::Refuse:
      std::cerr << program << ": " << commandLine.error << "\n"
                << hosts::usageLine(program) << "Try '" << program << " --help' for more information.\n";
      return hosts::kUsageExitCode;
    case hosts::CommandLine::Action::Run: break;
  }

  // Checked after the switch, so help and version work without assets.
  if (hosts::assetRoots().empty()) {
    std::cerr << program << ": the app's assets are missing: no folder " << hosts::assetFolder()
              << "; reinstall vistora\n";
    return 1;
  }
  engine::EnvironmentLookup environment = engine::processEnvironment();
#ifdef VISTORA_DESKTOP
  // The test scene is for scripts: it always runs headless.
  if (!commandLine.options.resultTestScene &&
      hosts::chooseHost(commandLine.options.headless, environment) == hosts::HostKind::Desktop)
    // The desktop hosts no caller-ID service.
    return hosts::runDesktopHost(
        commandLine.options,
        [keys = commandLine.options.developerKeys](engine::Engine& engine) {
          // The keys were copied into the callback, so it does not depend on commandLine.
          buildScene(engine, {.callerIdSettings = false, .developerKeys = keys});
        },
        environment);
#endif
  // A build without the desktop host runs headless even beside a display.
  return hosts::runHeadlessHost(
      commandLine.options,
      [result = commandLine.options.resultTestScene](engine::Engine& engine) {
        // The test scene takes the place of the app's scene; the two are never built together.
        result ? buildResultTestScene(engine) : buildScene(engine);
      },
      {std::cin, std::cout, std::cerr}, environment);
}
