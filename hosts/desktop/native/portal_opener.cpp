/*
 * Lets the user choose an application for a file by passing the portal an open descriptor instead
 * of a path. The session bus comes first, so without one the file is not touched. The call carries
 * the descriptor and the request's token, and the status code of the response decides between
 * Opened and Cancelled.
 */
#include "hosts/desktop/native/portal_opener.h"

#include <fcntl.h>
#include <unistd.h>

#include "hosts/desktop/native/portal_bus.h"

namespace hosts {

PortalOpen openWithPortal(const std::string& path, engine::Log& log) {
  portal::Connection bus = portal::connectSessionBus();
  if (!bus) return PortalOpen::Unavailable;
  // Close-on-exec keeps the descriptor out of any program started by another thread meanwhile.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    log.warning("desktop: cannot open " + path + " to share it");
    // A file that cannot be opened is reported as Cancelled, not Unavailable, which is kept for a
    // missing bus or response.
    return PortalOpen::Cancelled;
  }
  portal::Request request = portal::prepareRequest(bus.get());
  portal::Message call(
      dbus_message_new_method_call(portal::kService, portal::kObject, "org.freedesktop.portal.OpenURI", "OpenFile"));
  DBusMessageIter arguments, options;
  dbus_message_iter_init_append(call.get(), &arguments);
  portal::appendString(&arguments, "");                                // no parent window the portal could know
  dbus_message_iter_append_basic(&arguments, DBUS_TYPE_UNIX_FD, &fd);  // libdbus sends a duplicate
  ::close(fd);
  dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &options);
  portal::appendStringOption(&options, "handle_token", request.token);
  portal::appendBoolOption(&options, "ask", true);
  dbus_message_iter_close_container(&arguments, &options);

  std::string why;
  portal::Message response = portal::callAndAwaitResponse(bus.get(), call.get(), request, why);
  if (!response) {
    log.info("desktop: no portal to open " + path + " with (" + why + ")");
    return PortalOpen::Unavailable;
  }
  DBusMessageIter answer;
  // This value stays when the response does not begin with a uint32, so a malformed answer counts
  // as Cancelled.
  std::uint32_t code = 1;
  if (dbus_message_iter_init(response.get(), &answer) && dbus_message_iter_get_arg_type(&answer) == DBUS_TYPE_UINT32)
    dbus_message_iter_get_basic(&answer, &code);
  return code == portal::kResponseSuccess ? PortalOpen::Opened : PortalOpen::Cancelled;
}

}  // namespace hosts
