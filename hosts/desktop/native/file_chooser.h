#pragma once
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "hosts/desktop/native/command_runner.h"

namespace hosts {

// How a chooser ended: a picture, the user's "no", or no chooser to be had.
struct ChooserAnswer {
  enum class Outcome { Picked, Cancelled, Unavailable };
  Outcome outcome = Outcome::Unavailable;
  std::string path;  // when Picked
};

// The chooser of the desktop portal, given the title; blocks until the user answers.
using PortalChooser = std::function<ChooserAnswer(const std::string& title, engine::Log& log)>;

// zenity, else kdialog, whichever is installed, opened in `startFolder`
// and showing PNG and JPEG files; blocks until the user answers.
ChooserAnswer chooseWithProgram(CommandRunner& runner, const std::string& title, const std::string& startFolder);

}  // namespace hosts
