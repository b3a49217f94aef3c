#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/app_context.h"
#include "app/core/komunikacija.h"
#include "hosts/headless/app_native_policies.h"
#include "hosts/headless/headless_session.h"
#include "stand_ins.h"
#include "tests/hosts/temporary_folder.h"

namespace hub_testing {

// The hub in a headless session, among stand-ins for the screens it reaches:
// "/PocetniEkran/kontrolaPocetniEkran" (on), "/Crop", "/Galerija" (the
// gallery's controller), "/HolderKamera" (all off) and "/Notifikacije". The
// scripted native side answers by the app's policies; the clock is a manual
// one at `launchTime`, in a zone two hours east of UTC.
class HubSession : public ::testing::Test {
 protected:
  static constexpr const char* kLaunchTime = "2024-05-06T10:00:00+02:00";  // a Monday

  // With the app's real camera screen on "HolderKamera" instead of a stand-in.
  void launch(bool realCameraScreen = false);
  // A later launch on the same data folder.
  void relaunch(bool realCameraScreen = false);

  // The script's error, or "" when it ran to the end.
  std::string run(const std::string& script);

  engine::Engine& engine() { return session_->engine(); }
  AppContext& app() { return appContext(engine()); }
  Podesavanja& podesavanja() { return app().podesavanja; }
  Komunikacija& hub() { return *app().Sistem; }
  engine::SceneObject& object(const char* path);
  StandInHome& home();
  StandInCamera& camera();
  StandInGallery& gallery();
  StandInReminders& reminders();
  // Every native call so far, as "Function(args)".
  std::vector<std::string> nativeCalls() const;
  // How many of the calls so far went to `function`.
  int callsTo(const std::string& function) const;
  int logLinesWith(const std::string& fragment) const;
  const std::string& dataFolder() const { return folder_.path(); }

 private:
  hosts::testing::TemporaryFolder folder_;
  hosts::ProgramOptions options_;
  hosts::NativePolicyTable policies_;
  hosts::AppNativePolicies appPolicies_{policies_};
  std::ostringstream out_;
  std::unique_ptr<hosts::HeadlessSession> session_;
};

}  // namespace hub_testing
