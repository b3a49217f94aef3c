/*
 * Carries calls to a desktop portal over a private D-Bus connection. A client connects, prepares a
 * request, puts its token among the options of the call, then sends the call and blocks until the
 * Response signal arrives on the request's path. The request has to be prepared before the call is
 * sent, because that step subscribes to the signal.
 */
#include "hosts/desktop/native/portal_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace hosts::portal {

namespace {
bool sessionBusKnown() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  // Without the variable, a socket named "bus" in the runtime folder, where a systemd user session
  // has it, also counts as a known bus.
  return runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}
}  // namespace

Connection connectSessionBus() {
  if (!sessionBusKnown()) return nullptr;
  Error error;
  // Private because ConnectionCloser closes it, which libdbus does not allow for a shared
  // connection.
  Connection bus(dbus_bus_get_private(DBUS_BUS_SESSION, error.get()));
  // By default libdbus ends the process when a bus connection obtained this way is lost.
  if (bus) dbus_connection_set_exit_on_disconnect(bus.get(), false);
  return bus;
}

void appendString(DBusMessageIter* into, const std::string& text) {
  const char* chars = text.c_str();
  // libdbus wants the address of the char pointer and copies the text into the message.
  dbus_message_iter_append_basic(into, DBUS_TYPE_STRING, &chars);
}

void appendStringOption(DBusMessageIter* options, const char* key, const std::string& value) {
  DBusMessageIter entry, variant;
  // Each option is a dictionary entry of a string key and a variant, whose signature "s" has to
  // match the value put in. The inner container is closed before the outer one.
  dbus_message_iter_open_container(options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  appendString(&entry, key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
  appendString(&variant, value);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(options, &entry);
}

void appendBoolOption(DBusMessageIter* options, const char* key, bool value) {
  DBusMessageIter entry, variant;
  // libdbus reads a boolean as 32 bits, so the address of a C++ bool would not do.
  dbus_bool_t flag = value ? TRUE : FALSE;
  dbus_message_iter_open_container(options, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  appendString(&entry, key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &variant);
  dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &flag);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(options, &entry);
}

Request prepareRequest(DBusConnection* bus) {
  static std::atomic<int> requests{0};
  Request request;
  request.token = "vistora" + std::to_string(::getpid()) + "_" + std::to_string(++requests);
  // The portal derives the path from the unique name without its colon and with dots as
  // underscores: ":1.42" becomes "1_42", and the path ends in "/request/1_42/" and the token.
  std::string sender = dbus_bus_get_unique_name(bus) + 1;
  for (char& c : sender)
    if (c == '.') c = '_';
  request.path = std::string(kObject) + "/request/" + sender + "/" + request.token;
  std::string rule = std::string("type='signal',interface='") + kRequestInterface + "',member='Response'";
  Error error;
  // Given an error to fill, this call waits for the bus to reply, so the rule is in force on
  // return. It names no path, so it also covers a request that the portal named itself.
  dbus_bus_add_match(bus, rule.c_str(), error.get());
  return request;
}

Message callAndAwaitResponse(DBusConnection* bus, DBusMessage* call, const Request& request, std::string& why) {
  Error error;
  Message reply(dbus_connection_send_with_reply_and_block(bus, call, DBUS_TIMEOUT_USE_DEFAULT, error.get()));
  const char* handle = nullptr;
  if (!reply || !dbus_message_get_args(reply.get(), error.get(), DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID)) {
    why = error.text();
    return nullptr;
  }
  // Older portals name the request themselves.
  std::string path = handle ? handle : request.path;
  // The answer may have come in with the reply already: what is queued is
  // looked at before waiting for more.
  do {
    while (Message message{dbus_connection_pop_message(bus)}) {
      const char* at = dbus_message_get_path(message.get());
      // Responses to other requests and unrelated messages are dropped, each released at the end
      // of its round.
      if (dbus_message_is_signal(message.get(), kRequestInterface, "Response") && at && path == at) return message;
    }
  } while (dbus_connection_read_write(bus, -1));
  // Reached only once the connection is closed; the wait of -1 sets no time limit, so the user may
  // take as long as they like to answer.
  why = "the session bus went away";
  return nullptr;
}

}  // namespace hosts::portal
