#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/protocol/protocol.h"
#include "engine/core/log.h"
#include "engine/devices/native_message_queue.h"
#include "engine/devices/native_side.h"
#include "engine/platform/data_directory.h"
#include "hosts/desktop/native/command_runner.h"
#include "hosts/desktop/native/desktop_native_settings.h"
#include "hosts/desktop/native/desktop_reminders.h"
#include "hosts/desktop/native/file_chooser.h"
#include "hosts/desktop/native/picture_list_picker.h"
#include "hosts/desktop/native/task_queue.h"

namespace hosts {

// What the desktop host tells its native side.
struct DesktopNativeSetup {
  std::string dataDirectory;                 // the app's private folder
  std::string photoFolderName = "/Vistora";  // the app's photo folder inside it
  std::vector<std::string> settingsFiles;    // read in order, later ones win; missing ones are skipped
  std::vector<std::string> assetRoots;       // where "page:" addresses are found
  std::vector<std::string> pictures;         // given on the command line
  engine::EnvironmentLookup environment;
  std::function<bool()> hasCamera;  // without one the camera permission is refused; unset: there is one
  // Called from any thread when the main loop should call pump() soon
  // (e.g. push an SDL event so that a sleeping loop wakes up).
  std::function<void()> wake;
};

// The desktop behind the native side; tests put recorders here.
struct DesktopNativeServices {
  std::shared_ptr<CommandRunner> runner;
  std::unique_ptr<TaskQueue> interactive;       // choosers, openers, copies: may take long
  std::unique_ptr<TaskQueue> reminderCommands;  // scheduling, in order, finished at exit
  PortalChooser portal;                         // unset: no portal
  bool reminderTimers = true;                   // a thread of its own for reminders kept in-process
  std::function<std::string()> eventTime;       // the time written beside each analytics event
};

// The native side of the desktop: each function the app calls does what a
// desktop user would expect. Permissions are granted (the camera's refused
// for good when there is no camera); the picker is the desktop's file
// chooser, else an in-app list of the user's pictures; photos go to the
// user's pictures folder and are shared through the default opener; store,
// mail and web buttons open the addresses of the settings file; analytics
// stay in a local log; reminders become desktop notifications. Outside text
// never passes through a shell. At start it reports, as a phone's plugin
// does, the new-transition mode, the rate flow, the installed apps, once per
// installation the desktop's language, and pictures from the command line.
class DesktopNativeSide final : public engine::NativeSide {
 public:
  static constexpr const char* kHubObject = protocol::object::kHub;
  static constexpr const char* kTextCatalogueObject = protocol::object::kTextCatalogue;

  DesktopNativeSide(DesktopNativeSetup setup, DesktopNativeServices services, engine::NativeMessageQueue& answers,
                    engine::Log& log);
  ~DesktopNativeSide() override;
  DesktopNativeSide(const DesktopNativeSide&) = delete;
  DesktopNativeSide& operator=(const DesktopNativeSide&) = delete;

  // An unknown function or a wrong argument shape throws NativeCallError.
  void call(const std::string& function, const engine::NativeArgs& args) override;

  // --- for the desktop host's main loop, on the main thread
  // Hands over what background work has answered; once per loop turn.
  void pump();
  // Draw paintBusyIndicator over the frame while this holds.
  bool busyIndicatorShown() const { return busy_; }
  // A picker is over the app: keep the app in the background meanwhile.
  bool pickerCoversApp() const { return pickerOpen_; }
  // The in-app picker while it is open: paint it over the frame and pass it
  // the keys ("left", "right", "up", "down", "return", "escape") and clicks
  // (frame pixels, top left first). True when the picker took the input.
  const PictureListPicker* pictureList() const { return list_ ? &*list_ : nullptr; }
  bool pictureListKey(const std::string& key);
  bool pictureListClick(int x, int y, int frameWidth, int frameHeight);

  const DesktopNativeSettings& settings() const { return settings_; }
  const std::string& galleryFolder() const { return galleryFolder_; }

 private:
  struct Mailbox;
  using Handler = std::function<void(const engine::NativeArgs&)>;
  std::map<std::string, Handler, std::less<>> handlers();
  void reportAtStart();
  void answer(const std::string& method, const std::string& argument = {});
  void openPicker();
  void closeList(const std::optional<std::string>& picked);
  void answerNewestPicture();
  void registerInGallery(const std::string& photo);
  void share(const std::string& photo, const std::string& package);
  void openAddress(const std::string& address, const char* settingName);
  // One of the pages the app names (protocol::page), at its address in the settings.
  void openCreditPage(const std::string& page);
  void openInBackground(std::vector<std::string> command);

  DesktopNativeSetup setup_;
  DesktopNativeSettings settings_;
  engine::NativeMessageQueue& answers_;
  engine::Log& log_;
  std::shared_ptr<CommandRunner> runner_;
  PortalChooser portal_;
  std::function<std::string()> eventTime_;
  std::string photoFolder_;
  std::string picturesFolder_;
  std::string galleryFolder_;
  std::shared_ptr<Mailbox> mailbox_;
  std::map<std::string, Handler, std::less<>> handlers_;
  bool busy_ = false;
  bool pickerOpen_ = false;
  std::optional<PictureListPicker> list_;
  std::unique_ptr<DesktopReminders> reminders_;
  std::unique_ptr<TaskQueue> interactive_;
};

// The settings files the desktop reads: "desktop-native.conf" in each asset
// root, then the user's own in $XDG_CONFIG_HOME/vistora (~/.config/vistora).
std::vector<std::string> desktopSettingsFiles(const std::vector<std::string>& assetRoots,
                                              const engine::EnvironmentLookup& environment);

// The native side on the real desktop: programs started with fork/exec, the
// portal over the session bus, worker threads.
std::unique_ptr<DesktopNativeSide> makeDesktopNativeSide(DesktopNativeSetup setup, engine::NativeMessageQueue& answers,
                                                         engine::Log& log);

}  // namespace hosts
