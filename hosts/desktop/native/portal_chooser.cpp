#include "hosts/desktop/native/portal_chooser.h"

#include <dbus/dbus.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>

namespace hosts {
namespace {

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalObject = "/org/freedesktop/portal/desktop";
constexpr const char* kChooserInterface = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
constexpr std::uint32_t kMimeFilter = 1;
constexpr std::uint32_t kResponseSuccess = 0;

struct ConnectionCloser {
  void operator()(DBusConnection* connection) const {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
  }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
struct MessageUnref {
  void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

class Error {
 public:
  Error() { dbus_error_init(&error_); }
  ~Error() { dbus_error_free(&error_); }
  Error(const Error&) = delete;
  Error& operator=(const Error&) = delete;
  DBusError* get() { return &error_; }
  std::string text() const { return dbus_error_is_set(&error_) ? error_.message : "no answer"; }

 private:
  DBusError error_;
};

// Without a bus address libdbus would try to start a bus of its own.
bool sessionBusKnown() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  return runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

void appendString(DBusMessageIter* into, const std::string& text) {
  const char* chars = text.c_str();
  dbus_message_iter_append_basic(into, DBUS_TYPE_STRING, &chars);
}

void appendStringOption(DBusMessageIter* options, const char* key, const std::string& value) {
  DBusMessageIter entry, variant;
  dbus_message_iter_open_container(options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  appendString(&entry, key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
  appendString(&variant, value);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(options, &entry);
}

// filters: a(sa(us)), one filter "Pictures" of two MIME types.
void appendPictureFilter(DBusMessageIter* options) {
  DBusMessageIter entry, variant, filters, filter, patterns, pattern;
  dbus_message_iter_open_container(options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  appendString(&entry, "filters");
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "a(sa(us))", &variant);
  dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
  dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
  appendString(&filter, "Pictures");
  dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &patterns);
  for (const char* mime : {"image/png", "image/jpeg"}) {
    dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
    dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &kMimeFilter);
    appendString(&pattern, mime);
    dbus_message_iter_close_container(&patterns, &pattern);
  }
  dbus_message_iter_close_container(&filter, &patterns);
  dbus_message_iter_close_container(&filters, &filter);
  dbus_message_iter_close_container(&variant, &filters);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(options, &entry);
}

Message openFileCall(const std::string& title, const std::string& token) {
  Message call(dbus_message_new_method_call(kPortalService, kPortalObject, kChooserInterface, "OpenFile"));
  DBusMessageIter arguments, options;
  dbus_message_iter_init_append(call.get(), &arguments);
  appendString(&arguments, "");  // no parent window the portal could know
  appendString(&arguments, title);
  dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &options);
  appendStringOption(&options, "handle_token", token);
  appendPictureFilter(&options);
  dbus_message_iter_close_container(&arguments, &options);
  return call;
}

// The first entry of results["uris"] in a Response(u, a{sv}).
std::optional<std::string> firstUri(DBusMessageIter* results) {
  if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) return std::nullopt;
  DBusMessageIter entries;
  for (dbus_message_iter_recurse(results, &entries); dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&entries)) {
    DBusMessageIter entry, variant, uris;
    dbus_message_iter_recurse(&entries, &entry);
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    const char* key = nullptr;
    dbus_message_iter_get_basic(&entry, &key);
    if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
    dbus_message_iter_recurse(&entry, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return std::nullopt;
    dbus_message_iter_recurse(&variant, &uris);
    if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return std::nullopt;
    const char* uri = nullptr;
    dbus_message_iter_get_basic(&uris, &uri);
    return std::string(uri);
  }
  return std::nullopt;
}

ChooserAnswer readResponse(DBusMessage* response) {
  DBusMessageIter arguments;
  if (!dbus_message_iter_init(response, &arguments) || dbus_message_iter_get_arg_type(&arguments) != DBUS_TYPE_UINT32)
    return {};
  std::uint32_t code = 0;
  dbus_message_iter_get_basic(&arguments, &code);
  if (code != kResponseSuccess) return {ChooserAnswer::Outcome::Cancelled, {}};
  dbus_message_iter_next(&arguments);
  std::optional<std::string> uri = firstUri(&arguments);
  std::optional<std::string> path = uri ? pathFromFileUri(*uri) : std::nullopt;
  if (!path) return {ChooserAnswer::Outcome::Cancelled, {}};
  return {ChooserAnswer::Outcome::Picked, *path};
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> pathFromFileUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
  if (uri.empty() || uri.front() != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    int high = i + 2 < uri.size() ? hexValue(uri[i + 1]) : -1;
    int low = i + 2 < uri.size() ? hexValue(uri[i + 2]) : -1;
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

ChooserAnswer chooseWithPortal(const std::string& title, engine::Log& log) {
  if (!sessionBusKnown()) return {};
  Error error;
  Connection bus(dbus_bus_get_private(DBUS_BUS_SESSION, error.get()));
  if (!bus) return {};
  dbus_connection_set_exit_on_disconnect(bus.get(), false);

  // The portal answers on a request object named after our bus name and a
  // token of ours; listening before asking means no answer can slip by.
  static std::atomic<int> requests{0};
  std::string token = "vistora" + std::to_string(::getpid()) + "_" + std::to_string(++requests);
  std::string sender = dbus_bus_get_unique_name(bus.get()) + 1;
  for (char& c : sender)
    if (c == '.') c = '_';
  std::string expected = std::string(kPortalObject) + "/request/" + sender + "/" + token;
  std::string rule = std::string("type='signal',interface='") + kRequestInterface + "',member='Response'";
  dbus_bus_add_match(bus.get(), rule.c_str(), error.get());

  Message call = openFileCall(title, token);
  Message reply(dbus_connection_send_with_reply_and_block(bus.get(), call.get(), DBUS_TIMEOUT_USE_DEFAULT, error.get()));
  const char* handle = nullptr;
  if (!reply || !dbus_message_get_args(reply.get(), error.get(), DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID)) {
    log.info("desktop: no portal file chooser (" + error.text() + ")");
    return {};
  }
  // Older portals name the request themselves.
  std::string request = handle ? handle : expected;

  while (dbus_connection_read_write(bus.get(), -1)) {
    while (Message message{dbus_connection_pop_message(bus.get())}) {
      if (dbus_message_is_signal(message.get(), kRequestInterface, "Response") &&
          request == (dbus_message_get_path(message.get()) ? dbus_message_get_path(message.get()) : ""))
        return readResponse(message.get());
    }
  }
  log.warning("desktop: the session bus went away while the portal chooser was open");
  return {};
}

}  // namespace hosts
