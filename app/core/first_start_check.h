#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Clock;
class DateTime;
class Log;
class Preferences;
}  // namespace engine

// The local date and time of the first launch, stored once per installation.
inline constexpr const char* kFirstTimeEnterInApp = "firstTimeEnterInApp";

// The text form the app writes and reads back: the platform's general
// date-and-time form.
std::string firstStartText(const engine::DateTime& localTime);

// The hours component of (now - first start): -23 to 23, whole days dropped,
// as a time span reports it. Nothing when the text is no date.
std::optional<int> hoursComponentSince(std::string_view firstStart, const engine::DateTime& localNow);

// The first-launch test shared by the hub and the home screen: false without
// a first start; else true when the hours component is greater than 11, i.e.
// from 12 h to just under 24 h after the first start, again from 36 h to 48 h
// and so on. A stored text that no longer reads as a date fails the test with
// one log line instead of stopping the caller.
bool CheckTimeAfterFirstStart(const engine::Preferences& preferences, const engine::Clock& clock, engine::Log& log);
