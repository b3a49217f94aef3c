/*
 * Turns the text of a settings file into the fields of one DesktopNativeSettings, and decides
 * which addresses may be opened. Each line's key is looked up in a table of setters, and a setter
 * that returns false makes the line count as no setting. Reading a second text over the same
 * object replaces just the fields it names, so the order of the calls decides which value wins.
 */
#include "hosts/desktop/native/desktop_native_settings.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "app/protocol/protocol.h"

namespace hosts {
namespace {

std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Blank items are dropped: "a, ,b" gives "a" and "b", and an empty text gives an empty list.
std::vector<std::string> commaList(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view item = trimmed(text.substr(0, comma));
    if (!item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return items;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

void DesktopNativeSettings::read(std::string_view text, const std::string& fileName, engine::Log& log) {
  using Setter = std::function<bool(std::string_view)>;
  // The setter keeps a reference to the field, so it must not outlive these settings; the table
  // below lives only for this call. An empty value is accepted and clears the field.
  auto textField = [](std::string& field) -> Setter {
    return [&field](std::string_view value) {
      field = std::string(value);
      return true;
    };
  };
  const std::map<std::string_view, Setter> setters = {
      {"more_apps", textField(moreAppsAddress)},
      {"rate", textField(rateAddress)},
      {"mail_to", textField(mailAddress)},
      {"facebook", textField(facebookAddress)},
      {"caller_id_settings", textField(callerIdSettingsAddress)},
      {protocol::page::kTimerLicence, textField(timerLicenceAddress)},
      {protocol::page::kTimerAuthor, textField(timerAuthorAddress)},
      {protocol::page::kTimerPicture, textField(timerPictureAddress)},
      {"new_transition", textField(newTransition)},
      {"new_rate",
       [this](std::string_view value) {
         // A refused value leaves newRate as it was.
         if (value != "yes" && value != "no") return false;
         newRate = value == "yes";
         return true;
       }},
      {"first_row_apps",
       [this](std::string_view value) {
         firstRowApps = commaList(value);
         return true;
       }},
      {"second_row_apps",
       [this](std::string_view value) {
         secondRowApps = commaList(value);
         return true;
       }},
  };
  int number = 0;
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    std::size_t equals = content.find('=');
    auto setter = equals == std::string_view::npos ? setters.end() : setters.find(trimmed(content.substr(0, equals)));
    // Without a '=' the setter is end(), so the test stops before it takes a value from the line.
    if (setter == setters.end() || !setter->second(trimmed(content.substr(equals + 1))))
      log.warning(fileName + ":" + std::to_string(number) + ": not a setting, skipped: " + std::string(content));
  }
}

bool isOpenableAddress(std::string_view address) {
  bool web = startsWith(address, "https://") || startsWith(address, "http://");
  bool mail = startsWith(address, "mailto:");
  bool printable = std::all_of(address.begin(), address.end(),
                               [](char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7f; });
  return (web || mail) && printable && address.size() > 7;
}

}  // namespace hosts
