#pragma once
#include "engine/scene/field_visitor.h"
#include "hosts/common/json_writer.h"

namespace hosts {

// Writes described fields as members of the JSON object being written:
// vectors as [x, y, z], rectangles as [x, y, width, height], enums by their
// names and object references by their paths (null when unset).
class JsonFieldVisitor final : public engine::FieldVisitor {
 public:
  explicit JsonFieldVisitor(JsonWriter& json) : json_(json) {}

  using engine::FieldVisitor::field;
  void field(std::string_view name, bool value) override;
  void field(std::string_view name, std::int64_t value) override;
  void field(std::string_view name, double value) override;
  void field(std::string_view name, std::string_view value) override;
  void field(std::string_view name, engine::Vec3 value) override;
  void field(std::string_view name, engine::Rect value) override;
  void field(std::string_view name, const engine::SceneObject* reference) override;
  void field(std::string_view name, const std::vector<std::string>& values) override;
  void enumField(std::string_view name, std::string_view valueName) override;

 private:
  JsonWriter& json_;
};

// The three numbers on one line.
void writeVector(JsonWriter& json, engine::Vec3 value);

}  // namespace hosts
