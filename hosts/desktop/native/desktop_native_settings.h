#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace hosts {

// What the desktop native side is told by the app's settings file: the
// addresses its store, mail and web buttons open, and what it reports on its
// own at start. Every field has a default, so a missing file is no problem.
struct DesktopNativeSettings {
  std::string moreAppsAddress;          // more_apps
  std::string rateAddress;              // rate
  std::string mailAddress;              // mail_to, a mailto: address
  std::string facebookAddress;          // facebook
  std::string callerIdSettingsAddress;  // caller_id_settings
  // The self-timer artwork's credits: its licence, its maker, the artwork's page.
  std::string timerLicenceAddress;         // tajmer_licenca
  std::string timerAuthorAddress;          // tajmer_autor
  std::string timerPictureAddress;         // tajmer_slicica
  std::string newTransition = "ima";       // new_transition: sent as UkljuciNoviPrelaz
  bool newRate = true;                     // new_rate = yes | no: NoviRate or StariRate
  std::vector<std::string> firstRowApps;   // first_row_apps: packages, comma-separated
  std::vector<std::string> secondRowApps;  // second_row_apps

  // Reads "key = value" lines over these settings; a line that starts with
  // '#' is a comment (addresses may hold a '#' of their own). A
  // line that is no setting is logged with `fileName` and skipped.
  void read(std::string_view text, const std::string& fileName, engine::Log& log);
};

// Only web and mail addresses are handed to the opener: anything else could
// name a local file or program.
bool isOpenableAddress(std::string_view address);

}  // namespace hosts
