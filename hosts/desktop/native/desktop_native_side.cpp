/*
 * Answers the app's native calls on a Linux desktop: call() finds the function in a table of
 * handlers, which do the work at once or post a task to a worker. The interactive tasks capture
 * copies and shared pointers, not the object itself, and leave their results in a mailbox guarded
 * by a mutex. pump(), on the main thread, moves those results to the answer queue and updates the
 * picker's state, so list_ and pickerOpen_ need no lock. The mailbox's wake callback tells a
 * sleeping loop that pump() has something to fetch.
 */
#include "hosts/desktop/native/desktop_native_side.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>

#include "engine/platform/date_format.h"
#include "engine/platform/file_limits.h"
#include "engine/platform/regular_file.h"
#include "engine/platform/system_clock.h"
#include "hosts/common/host_folders.h"
#include "hosts/desktop/native/desktop_language.h"
#include "hosts/desktop/native/desktop_notices.h"
#include "hosts/desktop/native/event_log.h"
#include "hosts/desktop/native/picture_files.h"
#include "hosts/desktop/native/portal_chooser.h"
#include "hosts/desktop/native/portal_opener.h"
#include "hosts/desktop/native/shipped_pages.h"

namespace hosts {
namespace {

constexpr const char* kChooserTitle = "Choose a picture";
// This and the gallery subfolder are appended straight to a folder path, so the leading slash
// belongs to the value.
constexpr const char* kEventLog = "/events.log";
constexpr const char* kGallerySubfolder = "/Vistora";

// Takes the one shape a handler accepts out of the arguments, or throws an error that names the
// function, the wanted shape and what came instead. The reference points into args, so work that
// runs after the call needs a copy.
template <class T>
const T& argumentOf(const std::string& function, const engine::NativeArgs& args, const char* shape) {
  if (const T* value = std::get_if<T>(&args)) return *value;
  throw engine::NativeCallError(function + " takes " + shape + ", not " + engine::describeNativeArgs(args));
}

// "n#package#package...", as a phone's plugin lists installed apps.
// The closing "default_share" button is the app's own: listing it would
// make a second one that shares with an empty package.
std::string appList(const std::vector<std::string>& packages) {
  std::vector<std::string> apps;
  for (const auto& package : packages)
    if (package != "default_share") apps.push_back(package);
  // Counted after the filter, so the number matches the names behind it: "a", "default_share", "b"
  // gives "2#a#b", and no packages at all give "0".
  std::string list = std::to_string(apps.size());
  for (const auto& package : apps) list += "#" + package;
  return list;
}

// Resolves relative parts and symbolic links through the file system. A path that can't be
// resolved, such as one that does not exist, comes back as it was given.
std::string absolutePath(const std::string& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

// What work on the other threads reaches: it may outlive the native side, so
// it holds no reference to the engine once that is gone.
namespace {
// An opener that failed, in words: a missing xdg-open names the package that has it.
std::string notOpenedLine(const std::vector<std::string>& command, int status) {
  if (status == CommandRunner::kNotStarted)
    return "desktop: " + command.back() + " is not opened: " + command.front() + " is not installed" +
           (command.front() == "xdg-open" ? " (Debian package xdg-utils)" : "");
  // The first word is named as the program and the last as what it was given: {"xdg-open",
  // "/p/a.jpg"} with status 3 gives "desktop: xdg-open /p/a.jpg ended with status 3".
  return "desktop: " + command.front() + " " + command.back() + " ended with status " + std::to_string(status);
}
}  // namespace

// Held through a shared_ptr by the native side and by each interactive task, so it lasts until the
// last of them is gone.
struct DesktopNativeSide::Mailbox {
  // Guards the fields below. The constructor sets log and wake without it, because no task has
  // been posted by then.
  std::mutex mutex;
  engine::Log* log = nullptr;
  std::function<void()> wake;
  std::vector<engine::NativeMessage> answers;
  std::optional<PictureListPicker> list;
  bool pickEnded = false;

  void post(engine::NativeMessage message) {
    std::unique_lock lock(mutex);
    answers.push_back(std::move(message));
    poke(lock);
  }
  void warn(const std::string& line) {
    // The lock is held while the line is written, so close() waits for it and the log can't go
    // away in the middle.
    std::lock_guard lock(mutex);
    if (log) log->warning(line);
  }
  void note(const std::string& line) {
    std::lock_guard lock(mutex);
    if (log) log->info(line);
  }
  // The lines a task wrote into a log of its own.
  void forward(const engine::Log& local) {
    std::lock_guard lock(mutex);
    if (log)
      for (const auto& line : local.recent()) log->warning(line);
  }
  // The picture and the end of the pick are stored under one lock, so pump() can't see the picker
  // as closed while its picture is still to come.
  void endPick(std::optional<engine::NativeMessage> picked) {
    std::unique_lock lock(mutex);
    if (picked) answers.push_back(std::move(*picked));
    pickEnded = true;
    poke(lock);
  }
  // pickEnded stays false: the pick goes on in the list and ends in closeList().
  void offerList(PictureListPicker offered) {
    std::unique_lock lock(mutex);
    list = std::move(offered);
    poke(lock);
  }
  // Cuts the remaining tasks off from the engine. They may still store answers afterwards, but
  // nothing is logged and the loop is not woken.
  void close() {
    std::lock_guard lock(mutex);
    log = nullptr;
    wake = {};
  }

 private:
  // Expects the lock held and the new data already stored, and leaves the lock released. wake is
  // copied under the lock and called without it, so a callback that leads to pump() does not
  // deadlock on the mutex.
  void poke(std::unique_lock<std::mutex>& lock) {
    std::function<void()> call = wake;
    lock.unlock();
    if (call) call();
  }
};

DesktopNativeSide::DesktopNativeSide(DesktopNativeSetup setup, DesktopNativeServices services,
                                     engine::NativeMessageQueue& answers, engine::Log& log)
    : setup_(std::move(setup)),
      answers_(answers),
      log_(log),
      runner_(std::move(services.runner)),
      portal_(std::move(services.portal)),
      eventTime_(std::move(services.eventTime)),
      mailbox_(std::make_shared<Mailbox>()),
      interactive_(std::move(services.interactive)) {
  for (const auto& file : setup_.settingsFiles) {
    if (auto text = engine::readRegularFile(file, engine::kSettingsFileLimit).bytes) settings_.read(*text, file, log_);
  }
  // An empty folder name stands for no folder, which the gallery functions test for. With "/d" as
  // data directory and the default name, the photo folder is "/d/Vistora".
  photoFolder_ = setup_.dataDirectory.empty() ? std::string() : setup_.dataDirectory + setup_.photoFolderName;
  picturesFolder_ = userPicturesFolder(*runner_, setup_.environment);
  galleryFolder_ = picturesFolder_.empty() ? std::string() : picturesFolder_ + kGallerySubfolder;
  mailbox_->log = &log_;
  mailbox_->wake = setup_.wake;
  reminders_ = std::make_unique<DesktopReminders>(runner_, std::move(services.reminderCommands), log_,
                                                  DesktopReminders::Clock::now, services.reminderTimers);
  handlers_ = handlers();
  // Needs the settings read above, since it sends their values; its messages are queued before the
  // constructor returns.
  reportAtStart();
}

// Closed before the members are destroyed, so a task that is still running finds no log and no
// wake. interactive_ is declared last and therefore goes first, ahead of the reminders.
DesktopNativeSide::~DesktopNativeSide() { mailbox_->close(); }

// Builds the table that call() searches. The two helpers wrap an action in a check of its
// arguments, so a wrong shape throws before the action has any effect; functions that take two
// values fill the table directly. The handlers capture this, so the table must not outlive the
// object.
std::map<std::string, DesktopNativeSide::Handler, std::less<>> DesktopNativeSide::handlers() {
  std::map<std::string, Handler, std::less<>> table;
  auto simple = [&](const char* name, std::function<void()> action) {
    // name is kept as a bare pointer, so it must stay valid as long as the table, as the
    // protocol's constants do.
    table[name] = [name, action = std::move(action)](const engine::NativeArgs& args) {
      argumentOf<engine::NoNativeArgs>(name, args, "no arguments");
      action();
    };
  };
  auto text = [&](const char* name, std::function<void(const std::string&)> action) {
    table[name] = [name, action = std::move(action)](const engine::NativeArgs& args) {
      action(argumentOf<std::string>(name, args, "a string"));
    };
  };

  simple(protocol::native::TraziPermisijuZaKameru, [this] {
    // Asked afresh at each request, not remembered from the start.
    if (!setup_.hasCamera || setup_.hasCamera()) {
      answer(protocol::callback::ProsoPermisijuZaKameru);
    } else {
      log_.info("desktop: no camera is connected; the camera permission is refused");
      answer(protocol::callback::PrikaziDrugiDijalog, "camera");
    }
  });
  simple(protocol::native::TraziPermisijuZaGaleriju, [this] { answer(protocol::callback::ProsoPermisijuZaGaleriju); });
  // The permission was refused for want of a camera: say so where the user looks.
  simple(protocol::native::GoToSettingsKamera, [this] {
    log_.warning(std::string("desktop: ") + kNoCameraTitle + ". " + kNoCameraAdvice);
    openInBackground(notificationCommand("camera-web", kNoCameraTitle, kNoCameraAdvice));
  });
  simple(protocol::native::GoToSettingsExternal, [this] { log_.info("desktop: pictures need no permission here"); });
  simple(protocol::native::OdaberiSliku, [this] { openPicker(); });
  simple(protocol::native::GetZadnjiFajlSrediIPosaljiPoruku, [this] { answerNewestPicture(); });
  text(protocol::native::OsveziGaleriju, [this](const std::string& photo) { registerInGallery(photo); });
  table[protocol::native::Share_uj_sliku] = [this](const engine::NativeArgs& args) {
    const auto& [photo, package] =
        argumentOf<engine::TwoStrings>(protocol::native::Share_uj_sliku, args, "two strings");
    share(photo, package);
  };
  // A flag, not a count: one UgasiLoader hides the indicator however many UpaliLoader calls came
  // before it.
  simple(protocol::native::UpaliLoader, [this] { busy_ = true; });
  simple(protocol::native::UgasiLoader, [this] { busy_ = false; });
  simple(protocol::native::MoreApps, [this] { openAddress(settings_.moreAppsAddress, "more_apps"); });
  simple(protocol::native::Rate, [this] { openAddress(settings_.rateAddress, "rate"); });
  simple(protocol::native::MailTo, [this] { openAddress(settings_.mailAddress, "mail_to"); });
  simple(protocol::native::LikeUsOnFacebook, [this] { openAddress(settings_.facebookAddress, "facebook"); });
  simple(protocol::native::CalldoradoSettings,
         [this] { openAddress(settings_.callerIdSettingsAddress, "caller_id_settings"); });
  text(protocol::native::OtvoriStranicu, [this](const std::string& page) { openCreditPage(page); });
  text(protocol::native::Flurry_Event, [this](const std::string& name) {
    // Without a data directory the event is dropped without a message.
    if (!setup_.dataDirectory.empty()) appendEvent(setup_.dataDirectory + kEventLog, eventTime_(), name, log_);
  });
  simple(protocol::native::Otkazi_sve_notifikacije, [this] { reminders_->cancelAll(); });
  simple(protocol::native::ResetujNotifID, [this] { reminders_->resetNumbering(); });
  table[protocol::native::Zakazi_notifikaciju] = [this](const engine::NativeArgs& args) {
    const auto& [text, delay] =
        argumentOf<engine::StringAndInt>(protocol::native::Zakazi_notifikaciju, args, "a string and a number");
    reminders_->schedule(text, delay);
  };
  return table;
}

// The handler runs on the caller's thread, and what it throws goes on to the caller.
void DesktopNativeSide::call(const std::string& function, const engine::NativeArgs& args) {
  auto handler = handlers_.find(function);
  if (handler == handlers_.end()) throw engine::NativeCallError("the desktop has no native function " + function);
  handler->second(args);
}

// Posts straight to the engine's queue. Interactive tasks must use the mailbox instead, since that
// queue may be gone by the time they finish.
void DesktopNativeSide::answer(const std::string& method, const std::string& argument) {
  answers_.post({kHubObject, method, argument});
}

void DesktopNativeSide::reportAtStart() {
  // If no file sets them, the values below go out as "ima", NoviRate and "0" for both rows.
  answer(protocol::callback::UkljuciNoviPrelaz, settings_.newTransition);
  answer(settings_.newRate ? protocol::callback::NoviRate : protocol::callback::StariRate);
  answer(protocol::callback::Instalirane_Aplikacije_Za_Prvi_Red, appList(settings_.firstRowApps));
  answer(protocol::callback::Instalirane_Aplikacije_Za_Drugi_Red, appList(settings_.secondRowApps));

  // Offered at every start: the app keeps only the first it receives ("jezik_ravirev"), so an
  // install that started before the app could take the choice still gets it.
  answers_.post({kTextCatalogueObject, protocol::callback::PromeniJezikECL, appLanguageName(setup_.environment)});

  // Only the first picture can be opened. With "a.jpg" and "b.jpg", b.jpg is logged as left out,
  // and it is not tried in a.jpg's place when that is no regular file.
  for (std::size_t i = 0; i < setup_.pictures.size(); ++i) {
    const std::string& picture = setup_.pictures[i];
    if (i > 0)
      log_.warning("desktop: one picture at a time; " + picture + " is left out");
    else if (!isRegularFile(picture))
      log_.warning("desktop: " + picture + " is no picture file to open");
    else
      answer(protocol::callback::IzIntentaNekeDrugeAplikacije, absolutePath(picture));
  }
}

// Empties the mailbox under the lock and works on local copies after it, so tasks are not held up
// meanwhile; what they add then waits for the next turn.
void DesktopNativeSide::pump() {
  std::vector<engine::NativeMessage> answers;
  std::optional<PictureListPicker> list;
  bool pickEnded = false;
  {
    std::lock_guard lock(mailbox_->mutex);
    answers.swap(mailbox_->answers);
    list.swap(mailbox_->list);
    // Reset as it is read, so the end of one pick is not taken for the end of the next.
    pickEnded = std::exchange(mailbox_->pickEnded, false);
  }
  // The picture first: the app comes back after it, so it arrives in time.
  for (auto& message : answers) answers_.post(std::move(message));
  // Replaced only when a new list has come; otherwise each turn would close the one on screen.
  if (list) list_ = std::move(list);
  if (pickEnded) pickerOpen_ = false;
}

// Tries the portal, then a chooser program, then a list inside the app. pickerOpen_ is set here
// and cleared by pump() after endPick(), or by closeList(). Each way through the task must
// therefore end in offerList() or endPick(), or the picker would count as open for good and later
// requests would be turned away.
void DesktopNativeSide::openPicker() {
  if (pickerOpen_) {
    log_.info("desktop: the picture picker is already open");
    return;
  }
  pickerOpen_ = true;
  interactive_->post([mailbox = mailbox_, runner = runner_, portal = portal_, folder = picturesFolder_] {
    engine::Log local(64, false);
    ChooserAnswer chosen = portal ? portal(kChooserTitle, local) : ChooserAnswer{};
    if (chosen.outcome == ChooserAnswer::Outcome::Unavailable)
      chosen = chooseWithProgram(*runner, kChooserTitle, folder);
    // Only Unavailable leads on to the next way; any other outcome stands, even one that brings no
    // picture.
    if (chosen.outcome == ChooserAnswer::Outcome::Unavailable) {
      PictureListPicker list = PictureListPicker::load(picturesNewestFirst(folder), local);
      mailbox->forward(local);
      if (!list.empty()) return mailbox->offerList(std::move(list));
      // Tell the user where they look, or the Gallery button would seem dead.
      mailbox->warn("desktop: no file chooser, and no pictures in " + folder + " to list");
      // The notification runs right here, as this is already a worker; the log line replaces it
      // when the command fails.
      if (runner->run(notificationCommand("image-missing", kNoPictureTitle, noPictureAdvice(folder))) != 0)
        mailbox->warn(std::string("desktop: ") + kNoPictureTitle + ". " + noPictureAdvice(folder));
      return mailbox->endPick(std::nullopt);
    }
    mailbox->forward(local);
    std::optional<engine::NativeMessage> picked;
    if (chosen.outcome == ChooserAnswer::Outcome::Picked) {
      if (isRegularFile(chosen.path))
        picked = engine::NativeMessage{kHubObject, protocol::callback::ZapamtiPutanju, absolutePath(chosen.path)};
      else
        mailbox->warn("desktop: the chooser gave " + chosen.path + ", which is no file");
    }
    // Called with or without a picture, because the end of the pick is what clears pickerOpen_.
    mailbox->endPick(std::move(picked));
  });
}

// Ends a pick made in the list. This is main thread code, so it changes the state directly and
// needs no mailbox. picked is read after the list is destroyed, so it must hold a copy and not
// refer to an entry.
void DesktopNativeSide::closeList(const std::optional<std::string>& picked) {
  list_.reset();
  pickerOpen_ = false;
  if (picked) answer(protocol::callback::ZapamtiPutanju, *picked);
}

bool DesktopNativeSide::pictureListKey(const std::string& key) {
  if (!list_) return false;
  if (key == "left") list_->moveSelection(-1, 0);
  if (key == "right") list_->moveSelection(1, 0);
  if (key == "up") list_->moveSelection(0, -1);
  if (key == "down") list_->moveSelection(0, 1);
  // There is an entry to take, because openPicker() offers no empty list. A key matches one of
  // these tests at most, so list_ is not used again once closeList() has reset it.
  if (key == "return") closeList(list_->entries()[list_->selected()].path);
  if (key == "escape") closeList(std::nullopt);
  return true;  // the list covers the app: no key goes past it
}

bool DesktopNativeSide::pictureListClick(int x, int y, int frameWidth, int frameHeight) {
  if (!list_) return false;
  int index = list_->entryAt(x, y, frameWidth, frameHeight);
  // A negative index means that no entry was hit: the list stays open, and the click is still kept
  // from the app.
  if (index >= 0) closeList(list_->entries()[index].path);
  return true;
}

// Looks in the gallery folder, not in the whole pictures folder. When it is empty the app gets no
// message at all, just a line in the log.
void DesktopNativeSide::answerNewestPicture() {
  interactive_->post([mailbox = mailbox_, folder = galleryFolder_] {
    std::vector<std::string> pictures = folder.empty() ? std::vector<std::string>() : picturesNewestFirst(folder);
    if (pictures.empty())
      mailbox->note("desktop: no pictures in " + folder + " yet");  // a first photo's gallery asks before it is copied
    else
      mailbox->post({kHubObject, protocol::callback::PutanjaZadnjeSlike, pictures.front()});
  });
}

// The path comes from the app's call, so it is checked against the photo folder first; only the
// app's own photos are copied out to the user's gallery.
void DesktopNativeSide::registerInGallery(const std::string& photo) {
  if (!isFileInside(photo, photoFolder_)) {
    log_.warning("desktop: OsveziGaleriju refused " + photo + ": not a photo of the app");
    return;
  }
  if (galleryFolder_.empty()) {
    log_.warning("desktop: no pictures folder; " + photo + " stays in the app");
    return;
  }
  // The path is resolved before the task is posted, while the file has just been checked.
  interactive_->post([mailbox = mailbox_, photo = absolutePath(photo), folder = galleryFolder_] {
    engine::Log local(8, false);
    copyWithoutOverwriting(photo, folder, local);
    mailbox->forward(local);
  });
}

void DesktopNativeSide::share(const std::string& photo, const std::string& package) {
  if (!isFileInside(photo, photoFolder_)) {
    log_.warning("desktop: Share_uj_sliku refused " + photo + ": not a photo of the app");
    return;
  }
  // No service of the share rows has a Linux client that takes a file, so
  // every package, "default_share" and the empty one alike, gets the
  // system's "open with" chooser; without a portal, xdg-open's default app.
  (void)package;
  interactive_->post([mailbox = mailbox_, runner = runner_, photo = absolutePath(photo)] {
    engine::Log local(8, false);
    PortalOpen opened = openWithPortal(photo, local);
    mailbox->forward(local);
    // Any other result ends the task here, so that xdg-open does not open the photo a second time.
    if (opened != PortalOpen::Unavailable) return;
    std::vector<std::string> command{"xdg-open", photo};
    int status = runner->run(command);
    if (status != 0) mailbox->warn(notOpenedLine(command, status));
  });
}

// The matched name also serves as the setting's name in the log lines of openAddress(), which fits
// because read() uses the same constants as keys. A page without an address is reported there; an
// unknown page is reported here.
void DesktopNativeSide::openCreditPage(const std::string& page) {
  const std::pair<const char*, const std::string*> pages[] = {
      {protocol::page::kTimerLicence, &settings_.timerLicenceAddress},
      {protocol::page::kTimerAuthor, &settings_.timerAuthorAddress},
      {protocol::page::kTimerPicture, &settings_.timerPictureAddress},
  };
  for (const auto& [name, address] : pages)
    if (page == name) return openAddress(*address, name);
  log_.warning("desktop: no page named \"" + page + "\" to open");
}

// Sorts an address into empty, shipped page, refused or opened. Shipped pages must be tested
// before isOpenableAddress(), which refuses whatever has no web or mail prefix. The address is
// passed as one argument of its own, so its characters are not read as further arguments.
void DesktopNativeSide::openAddress(const std::string& address, const char* settingName) {
  if (address.empty()) {
    log_.info(std::string("desktop: no address set for ") + settingName + " in the settings file");
  } else if (isShippedPageAddress(address)) {
    std::string refusal;
    if (auto page = shippedPagePath(address, setup_.assetRoots, refusal))
      openInBackground({"xdg-open", *page});
    else
      log_.warning(std::string("desktop: the ") + settingName + " page is not opened: " + refusal);
  } else if (!isOpenableAddress(address)) {
    log_.warning(std::string("desktop: the ") + settingName + " address \"" + address +
                 "\" is no web or mail address; not opened");
  } else {
    openInBackground({"xdg-open", address});
  }
}

// run() returns the command's status, so the call is made on a worker and not in the main loop.
// Failures reach the log through the mailbox.
void DesktopNativeSide::openInBackground(std::vector<std::string> command) {
  interactive_->post([mailbox = mailbox_, runner = runner_, command = std::move(command)] {
    int status = runner->run(command);
    if (status != 0) mailbox->warn(notOpenedLine(command, status));
  });
}

// The order is the precedence: the constructor reads the files one over the other, so the user's
// file wins. Root "/a" and configuration folder "/c" give "/a/desktop-native.conf", then
// "/c/desktop-native.conf". Whether the files exist is not checked here.
std::vector<std::string> desktopSettingsFiles(const std::vector<std::string>& assetRoots,
                                              const engine::EnvironmentLookup& environment) {
  std::vector<std::string> files;
  for (const auto& root : assetRoots) files.push_back(root + "/desktop-native.conf");
  std::string config = userConfigFolder(environment);
  if (!config.empty()) files.push_back(config + "/desktop-native.conf");
  return files;
}

std::unique_ptr<DesktopNativeSide> makeDesktopNativeSide(DesktopNativeSetup setup, engine::NativeMessageQueue& answers,
                                                         engine::Log& log) {
  DesktopNativeServices services;
  services.runner = std::make_shared<SpawnCommandRunner>();
  // The two queues end differently: an open chooser must not hold up the exit, while a reminder
  // command that was dropped would leave the reminder unscheduled or uncancelled.
  services.interactive = std::make_unique<WorkerThread>(WorkerThread::AtExit::LetGo);
  services.reminderCommands = std::make_unique<WorkerThread>(WorkerThread::AtExit::Finish);
  services.portal = chooseWithPortal;
  // The clock is read at each event, in UTC.
  services.eventTime = [] { return engine::formatDateTime(engine::SystemClock().utcNow(), "o"); };
  return std::make_unique<DesktopNativeSide>(std::move(setup), std::move(services), answers, log);
}

}  // namespace hosts
