/*
 * Maps a property to its group, its index in that group and its text name by arithmetic on the
 * enum's order, so the enum, the name table and the limits in these functions must change
 * together.
 */
#include "engine/animation/animated_property.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, 14> kNames{
    "position.x", "position.y", "position.z", "rotation.x", "rotation.y", "rotation.z", "scale.x",
    "scale.y",    "scale.z",    "color.r",    "color.g",    "color.b",    "color.a",    "active",
};

}  // namespace

PropertyGroup groupOf(AnimatedProperty property) {
  int i = static_cast<int>(property);
  if (i < 3) return PropertyGroup::Position;
  if (i < 6) return PropertyGroup::Rotation;
  if (i < 9) return PropertyGroup::Scale;
  if (i < 13) return PropertyGroup::Color;
  return PropertyGroup::Active;
}

int channelOf(AnimatedProperty property) {
  int i = static_cast<int>(property);
  // rotation.y is 4 and 4 % 3 gives 1; color.a is 12 and 12 - 9 gives 3; active, alone in its
  // group, gets 0.
  return i < 9 ? i % 3 : i < 13 ? i - 9 : 0;
}

std::string_view propertyName(AnimatedProperty property) { return kNames[static_cast<std::size_t>(property)]; }

std::optional<AnimatedProperty> parseProperty(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<AnimatedProperty>(i);
  return std::nullopt;
}

}  // namespace engine
