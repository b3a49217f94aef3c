/*
 * Turns each described field into a key followed by one value in the JSON writer. The visitor
 * keeps nothing but a reference to that writer, so the caller must have an object open and close
 * it afterwards. Each overload writes its key first and then exactly one value, array or null,
 * which keeps keys and values paired.
 */
#include "hosts/headless/json_field_visitor.h"

#include "engine/scene/scene_object.h"

namespace hosts {

// Writes no key, so it can also be used where a bare value is due. The braces around double allow
// widening but refuse to compile a conversion that could lose digits.
void writeVector(JsonWriter& json, engine::Vec3 value) {
  json.beginArray(true);
  json.value(double{value.x});
  json.value(double{value.y});
  json.value(double{value.z});
  json.endArray();
}

void JsonFieldVisitor::field(std::string_view name, bool value) {
  json_.key(name);
  json_.value(value);
}

void JsonFieldVisitor::field(std::string_view name, std::int64_t value) {
  json_.key(name);
  json_.value(value);
}

void JsonFieldVisitor::field(std::string_view name, double value) {
  json_.key(name);
  json_.value(value);
}

void JsonFieldVisitor::field(std::string_view name, std::string_view value) {
  json_.key(name);
  json_.value(value);
}

void JsonFieldVisitor::field(std::string_view name, engine::Vec3 value) {
  json_.key(name);
  writeVector(json_, value);
}

void JsonFieldVisitor::field(std::string_view name, engine::Rect value) {
  json_.key(name);
  json_.beginArray(true);
  json_.value(double{value.x});
  json_.value(double{value.y});
  json_.value(double{value.width});
  json_.value(double{value.height});
  json_.endArray();
}

// An unset reference still writes its key, with null, so the field doesn't vanish from the output.
void JsonFieldVisitor::field(std::string_view name, const engine::SceneObject* reference) {
  json_.key(name);
  if (reference)
    json_.value(reference->path());
  else
    json_.null();
}

// An empty list comes out as an empty array, not as null.
void JsonFieldVisitor::field(std::string_view name, const std::vector<std::string>& values) {
  json_.key(name);
  json_.beginArray();
  for (const auto& value : values) json_.value(value);
  json_.endArray();
}

void JsonFieldVisitor::enumField(std::string_view name, std::string_view valueName) {
  json_.key(name);
  json_.value(valueName);
}

}  // namespace hosts
