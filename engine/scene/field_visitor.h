#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Components describe their fields through this visitor (name and value), so
// the headless dump shows every controller without code of its own.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(std::string_view name, bool value) = 0;
  virtual void field(std::string_view name, std::int64_t value) = 0;
  virtual void field(std::string_view name, double value) = 0;
  virtual void field(std::string_view name, std::string_view value) = 0;
  virtual void field(std::string_view name, Vec3 value) = 0;
  virtual void field(std::string_view name, Rect value) = 0;
  virtual void field(std::string_view name, const SceneObject* reference) = 0;
  virtual void field(std::string_view name, const std::vector<std::string>& values) = 0;
  // An enum value shown by its name.
  virtual void enumField(std::string_view name, std::string_view valueName) = 0;

  void field(std::string_view name, int value) { field(name, static_cast<std::int64_t>(value)); }
  void field(std::string_view name, float value) { field(name, static_cast<double>(value)); }
  void field(std::string_view name, const char* value) { field(name, std::string_view(value)); }
  void field(std::string_view name, const std::string& value) { field(name, std::string_view(value)); }
  void field(std::string_view name, Vec2 value) { field(name, Vec3{value.x, value.y, 0}); }
};

}  // namespace engine
