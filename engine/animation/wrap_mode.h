#pragma once
#include <optional>
#include <string_view>

namespace engine {

// What a clip does at its end: stop there (Once), start again (Loop), run
// back and forth (PingPong), or hold its last pose and keep playing
// (ClampForever).
enum class WrapMode { Once, Loop, PingPong, ClampForever };

std::string_view wrapModeName(WrapMode mode);
// "once", "loop", "ping-pong", "clamp-forever".
std::optional<WrapMode> parseWrapMode(std::string_view name);

// Play times this close before an event or a clip's end count as having
// reached it: sixty steps of 1/60 s add up to a hair less than one second.
constexpr double kTimeSlack = 1e-6;

// The time within a clip of `length` seconds after `elapsed` seconds of play.
// A clip of length 0 always shows its one pose.
float clipTimeAt(double elapsed, float length, WrapMode mode);

}  // namespace engine
