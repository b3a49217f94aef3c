/*
 * Asks the desktop portal over D-Bus for one picture and turns its answer into a local path.
 * chooseWithPortal prepares a request on the session bus, builds the OpenFile call around that
 * request's token, and hands both to callAndAwaitResponse. The response goes through readResponse,
 * which checks the status code before firstUri walks the results, and pathFromFileUri decodes the
 * address found there. Each reader checks the D-Bus type before it takes a value, so a response of
 * another shape ends in an empty result.
 */
#include "hosts/desktop/native/portal_chooser.h"

#include "hosts/desktop/native/portal_bus.h"

namespace hosts {
namespace {

using namespace portal;

constexpr const char* kChooserInterface = "org.freedesktop.portal.FileChooser";
constexpr std::uint32_t kMimeFilter = 1;

// filters: a(sa(us)), one filter "Pictures" of two MIME types.
void appendPictureFilter(DBusMessageIter* options) {
  // Each iterator writes inside the one opened before it, so the containers must be closed in
  // reverse order, innermost first. Variants and arrays need the signature of their contents when
  // opened; dict entries and structs take null.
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
  Message call(dbus_message_new_method_call(kService, kObject, kChooserInterface, "OpenFile"));
  DBusMessageIter arguments, options;
  dbus_message_iter_init_append(call.get(), &arguments);
  appendString(&arguments, "");  // no parent window the portal could know
  appendString(&arguments, title);
  dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &options);
  // The token must be the one of the request that is later awaited, which is why the caller passes
  // it in.
  appendStringOption(&options, "handle_token", token);
  appendPictureFilter(&options);
  dbus_message_iter_close_container(&arguments, &options);
  return call;
}

// The first entry of results["uris"] in a Response(u, a{sv}).
std::optional<std::string> firstUri(DBusMessageIter* results) {
  if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) return std::nullopt;
  DBusMessageIter entries;
  // An iterator past its last entry reports the invalid type, so this test also ends the loop for
  // an empty dictionary. Each continue below still advances to the next entry.
  for (dbus_message_iter_recurse(results, &entries); dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&entries)) {
    DBusMessageIter entry, variant, uris;
    dbus_message_iter_recurse(&entries, &entry);
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    const char* key = nullptr;
    dbus_message_iter_get_basic(&entry, &key);
    // Stepping the entry's iterator moves it from the key to the variant that holds the value.
    if (std::string_view(key) != "uris" || !dbus_message_iter_next(&entry)) continue;
    dbus_message_iter_recurse(&entry, &variant);
    if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return std::nullopt;
    dbus_message_iter_recurse(&variant, &uris);
    if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return std::nullopt;
    const char* uri = nullptr;
    dbus_message_iter_get_basic(&uris, &uri);
    // The string read above belongs to the message, so it is copied before the message can be
    // released.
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
  // Any other code counts as a cancelled choice, and the results are not looked at.
  if (code != kResponseSuccess) return {ChooserAnswer::Outcome::Cancelled, {}};
  dbus_message_iter_next(&arguments);
  std::optional<std::string> uri = firstUri(&arguments);
  std::optional<std::string> path = uri ? pathFromFileUri(*uri) : std::nullopt;
  // A successful response without a usable local path, such as one naming another kind of address,
  // is also reported as Cancelled.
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
    // Both digits must lie inside the string: a "%2" at the very end gives -1 and the whole
    // address is refused.
    int high = i + 2 < uri.size() ? hexValue(uri[i + 1]) : -1;
    int low = i + 2 < uri.size() ? hexValue(uri[i + 2]) : -1;
    // %00 is refused as well, because a zero byte would cut the path short wherever it is used as
    // a C string.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // For "%20" this is 2 * 16 + 0 = 32, a space.
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

ChooserAnswer chooseWithPortal(const std::string& title, engine::Log& log) {
  Connection bus = connectSessionBus();
  if (!bus) return {};
  Request request = prepareRequest(bus.get());
  Message call = openFileCall(title, request.token);
  std::string why;
  Message response = callAndAwaitResponse(bus.get(), call.get(), request, why);
  if (!response) {
    log.info("desktop: no portal file chooser (" + why + ")");
    return {};
  }
  return readResponse(response.get());
}

}  // namespace hosts
