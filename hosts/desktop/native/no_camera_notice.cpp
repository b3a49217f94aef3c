/*
 * Builds the words of a notify-send command for a missing camera without running it.
 */
#include "hosts/desktop/native/no_camera_notice.h"

namespace hosts {

std::vector<std::string> noCameraNotificationCommand() {
  return {"notify-send", "--app-name=Vistora", "--icon=camera-web", "--", kNoCameraTitle, kNoCameraAdvice};
}

}  // namespace hosts
