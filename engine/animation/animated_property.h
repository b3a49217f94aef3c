#pragma once
#include <optional>
#include <string_view>

namespace engine {

// What a clip's curve drives on its object: one axis of the local position,
// rotation (Euler degrees) or scale; one channel of the colour of the
// object's sprite, text mesh or quad material; or whether the object is on
// (a value of 0.5 or more switches it on).
enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Active,
};

// The properties that are read and written together, and the index of one
// within its group.
enum class PropertyGroup { Position, Rotation, Scale, Color, Active };
PropertyGroup groupOf(AnimatedProperty property);
int channelOf(AnimatedProperty property);

// "position.x", "rotation.z", "scale.y", "color.a", "active".
std::string_view propertyName(AnimatedProperty property);
std::optional<AnimatedProperty> parseProperty(std::string_view name);

}  // namespace engine
