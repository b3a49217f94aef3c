/*
 * Builds the advice text and the command line for desktop notifications; running the command is
 * left to the caller.
 */
#include "hosts/desktop/native/desktop_notices.h"

namespace hosts {

std::string noPictureAdvice(const std::string& picturesFolder) {
  return "No file chooser is installed (the desktop portal, zenity or kdialog) and " + picturesFolder +
         " holds no pictures to list; install one or put pictures there, then tap Gallery again.";
}

std::vector<std::string> notificationCommand(const std::string& icon, const std::string& title,
                                             const std::string& advice) {
  // The "--" ends the options, so a title that starts with a dash is still read as text.
  return {"notify-send", "--app-name=Vistora", "--icon=" + icon, "--", title, advice};
}

}  // namespace hosts
