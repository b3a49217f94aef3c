#pragma once
#include <dbus/dbus.h>

#include <memory>
#include <string>

// What the portal clients share: a private session-bus connection, owned
// messages and errors, and the request object a portal answers on.
namespace hosts::portal {

inline constexpr const char* kService = "org.freedesktop.portal.Desktop";
inline constexpr const char* kObject = "/org/freedesktop/portal/desktop";
inline constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
inline constexpr std::uint32_t kResponseSuccess = 0;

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

// A private connection to the session bus; null when no bus is known (then
// libdbus would try to start one of its own) or it cannot be reached.
Connection connectSessionBus();

void appendString(DBusMessageIter* into, const std::string& text);
void appendStringOption(DBusMessageIter* options, const char* key, const std::string& value);
void appendBoolOption(DBusMessageIter* options, const char* key, bool value);

// A request a portal will answer with a Response signal: a fresh token for
// "handle_token" and the object path the answer is expected on. The match
// rule is added first, so no answer can slip by.
struct Request {
  std::string token;
  std::string path;
};
Request prepareRequest(DBusConnection* bus);

// Sends the call and waits for its Response; nullptr (with the reason in
// `why`) when the portal refused the call or the bus went away.
Message callAndAwaitResponse(DBusConnection* bus, DBusMessage* call, const Request& request, std::string& why);

}  // namespace hosts::portal
