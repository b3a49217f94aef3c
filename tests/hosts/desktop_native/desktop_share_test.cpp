// A share from the desktop's native side reaches the desktop for real: the
// XDG portal's "open with" chooser on a session bus of the test's own (a
// stand-in portal answers), and without a bus a program named xdg-open found
// on PATH (a stand-in that writes down its arguments).
#include <dbus/dbus.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "desktop_native_fixture.h"

namespace fs = std::filesystem;
using namespace desktop_native_testing;
using ::testing::IsEmpty;

namespace {

// Sets an environment variable for the test's span and puts it back after.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  }
  ~EnvironmentVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A photo name that a shell would split, expand and run.
constexpr const char* kShellBait = "Photo0 it's $(touch pwned); `touch pwned2` *.png";

class DesktopShare : public DesktopNativeTest {
 protected:
  hosts::testing::TemporaryFolder work_;
  std::string photo() { return writePicture(photoFolder() + "/" + kShellBait, 40); }
};

TEST_F(DesktopShare, WithoutABusXdgOpenGetsThePhotoAsOneArgument) {
  const std::string argvFile = work_.path() + "/argv";
  fs::create_directories(work_.path() + "/bin");
  const std::string fake = work_.path() + "/bin/xdg-open";
  std::ofstream(fake) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argvFile << "'\n";
  fs::permissions(fake, fs::perms::owner_all);
  EnvironmentVariable path("PATH", work_.path() + "/bin:" + std::getenv("PATH"));
  EnvironmentVariable bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  EnvironmentVariable runtime("XDG_RUNTIME_DIR", work_.path());  // no bus socket there
  programs_ = std::make_shared<hosts::SpawnCommandRunner>();
  start();
  std::string shared = photo();
  call("Share_uj_sliku", engine::TwoStrings{shared, "default_share"});
  EXPECT_EQ(readFile(argvFile), fs::absolute(shared).string() + "\n");
  EXPECT_FALSE(fs::exists(work_.path() + "/pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
}

// A stand-in for xdg-desktop-portal's OpenURI on a private bus: answers
// OpenFile at once as if the user had chosen an application, and writes
// down the file it was handed and whether it was asked to let the user choose.
class FakePortal {
 public:
  explicit FakePortal(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    bus_ = dbus_connection_open_private(address.c_str(), &error);
    if (bus_ && dbus_bus_register(bus_, &error))
      owned_ = dbus_bus_request_name(bus_, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) ==
               DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER;
    dbus_error_free(&error);
    if (owned_) thread_ = std::thread([this] { serve(); });
  }
  ~FakePortal() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (bus_) {
      dbus_connection_close(bus_);
      dbus_connection_unref(bus_);
    }
  }
  bool ready() const { return owned_; }
  std::string file;  // read once the share has returned
  bool ask = false;

 private:
  void serve() {
    while (!stop_ && dbus_connection_read_write(bus_, 50)) {
      while (DBusMessage* call = dbus_connection_pop_message(bus_)) {
        if (dbus_message_is_method_call(call, "org.freedesktop.portal.OpenURI", "OpenFile")) answer(call);
        dbus_message_unref(call);
      }
    }
  }
  void answer(DBusMessage* call) {
    DBusMessageIter args, options;
    std::string token;
    dbus_message_iter_init(call, &args);
    dbus_message_iter_next(&args);  // the parent window
    int fd = -1;
    dbus_message_iter_get_basic(&args, &fd);
    char target[4096] = {};
    if (::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1) > 0) file = target;
    ::close(fd);
    dbus_message_iter_next(&args);
    for (dbus_message_iter_recurse(&args, &options); dbus_message_iter_get_arg_type(&options) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&options)) {
      DBusMessageIter entry, value;
      const char* key = nullptr;
      dbus_message_iter_recurse(&options, &entry);
      dbus_message_iter_get_basic(&entry, &key);
      dbus_message_iter_next(&entry);
      dbus_message_iter_recurse(&entry, &value);
      if (std::string(key) == "ask") {
        dbus_bool_t flag = FALSE;
        dbus_message_iter_get_basic(&value, &flag);
        ask = flag;
      } else if (std::string(key) == "handle_token") {
        const char* text = nullptr;
        dbus_message_iter_get_basic(&value, &text);
        token = text;
      }
    }
    std::string sender = dbus_message_get_sender(call) + 1;
    for (char& c : sender)
      if (c == '.') c = '_';
    const std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    const char* path = handle.c_str();
    DBusMessage* reply = dbus_message_new_method_return(call);
    dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
    dbus_connection_send(bus_, reply, nullptr);
    dbus_message_unref(reply);
    DBusMessage* response = dbus_message_new_signal(path, "org.freedesktop.portal.Request", "Response");
    dbus_message_set_destination(response, dbus_message_get_sender(call));
    DBusMessageIter out, results;
    dbus_message_iter_init_append(response, &out);
    dbus_uint32_t success = 0;
    dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &success);
    dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "{sv}", &results);
    dbus_message_iter_close_container(&out, &results);
    dbus_connection_send(bus_, response, nullptr);
    dbus_message_unref(response);
    dbus_connection_flush(bus_);
  }

  DBusConnection* bus_ = nullptr;
  bool owned_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A session bus of the test's own (dbus-daemon), ended with the test.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!out) return;
    char line[1024];
    if (std::fgets(line, sizeof line, out)) address_ = std::string(line, std::strcspn(line, "\n"));
    if (std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
    ::pclose(out);
  }
  ~PrivateSessionBus() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
  }
  const std::string& address() const { return address_; }

 private:
  std::string address_;
  pid_t pid_ = 0;
};

TEST_F(DesktopShare, WithAPortalTheOpenWithChooserGetsThePhoto) {
  PrivateSessionBus session;
  if (session.address().empty()) GTEST_SKIP() << "no dbus-daemon to run a session bus";
  EnvironmentVariable bus("DBUS_SESSION_BUS_ADDRESS", session.address());
  FakePortal portal(session.address());
  ASSERT_TRUE(portal.ready());
  start();
  std::string shared = photo();
  for (const char* package : {"default_share", "com.instagram.android"}) {
    portal.file.clear();
    call("Share_uj_sliku", engine::TwoStrings{shared, package});
    EXPECT_EQ(portal.file, fs::canonical(shared).string()) << package;
    EXPECT_TRUE(portal.ask);
  }
  EXPECT_THAT(runner_->of("xdg-open"), IsEmpty());  // the portal answered: no fallback
}

}  // namespace
