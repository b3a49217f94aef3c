/*
 * Writes the state of a running engine as one JSON object. stateDumpJson() opens the object and
 * passes a single JsonWriter through a fixed series of functions, which add their own keys and
 * close whatever they open. Components, cameras and registered sections describe themselves
 * through a JsonFieldVisitor on that same writer, so their fields land in the object that is open
 * at that moment. The backends for native calls and sounds are recognised by their dynamic type.
 */
#include "hosts/headless/state_dump.h"

#include <map>
#include <vector>

#include "engine/assets/asset_cache.h"
#include "engine/devices/audio_system.h"
#include "engine/devices/null_audio_backend.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_format.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "hosts/headless/json_field_visitor.h"
#include "hosts/headless/scripted_native_side.h"

namespace hosts {
namespace {

void writeTimes(JsonWriter& json, engine::Engine& engine) {
  json.key("time");
  json.value(engine.time());
  json.key("frame");
  json.value(std::uint64_t{engine.frameCount()});
  json.key("paused");
  json.value(engine.paused());
  json.key("screen");
  json.beginArray(true);
  json.value(double{engine.screenSize().x});
  json.value(double{engine.screenSize().y});
  json.endArray();
  json.key("clock");
  json.beginObject();
  // Read once, so that utc and local show the same instant even on a clock that is running.
  engine::DateTime utc = engine.clock().utcNow();
  json.key("utc");
  json.value(engine::formatDateTime(utc, "o"));
  json.key("local");
  json.value(engine::formatDateTime(engine.clock().toLocal(utc), "yyyy-MM-ddTHH:mm:ss.fff"));
  json.endObject();
}

void writeSections(JsonWriter& json, engine::Engine& engine) {
  json.key("sections");
  json.beginObject();
  JsonFieldVisitor fields(json);
  // The braces of each section are written here, and describe() only fills in fields; the visitor
  // can be shared because it writes wherever the writer stands.
  for (const auto& [name, describe] : engine.dumpSections()) {
    json.key(name);
    json.beginObject();
    describe(fields);
    json.endObject();
  }
  json.endObject();
}

void writeComponentFields(JsonWriter& json, const engine::Component& component) {
  json.beginObject();
  json.key("object");
  json.value(component.object().path());
  JsonFieldVisitor fields(json);
  component.describe(fields);
  json.endObject();
}

// Components are grouped before writing because a class must appear as one key, while its
// instances may be scattered through the scene. The map sorts the classes by name, and instances
// keep scene order. Its keys are views, so the names from typeName() must outlive it.
void writeComponents(JsonWriter& json, const engine::Scene& scene) {
  std::map<std::string_view, std::vector<const engine::Component*>> byClass;
  for (const engine::Component* component : scene.components()) byClass[component->typeName()].push_back(component);
  json.key("components");
  json.beginObject();
  for (const auto& [className, instances] : byClass) {
    json.key(className);
    if (instances.size() == 1) {
      writeComponentFields(json, *instances.front());
      continue;
    }
    json.beginArray();
    for (const auto* component : instances) writeComponentFields(json, *component);
    json.endArray();
  }
  json.endObject();
}

void writeObjects(JsonWriter& json, const engine::Scene& scene) {
  std::map<std::string, int> seen;
  json.key("objects");
  json.beginObject();
  scene.forEachObject([&](engine::SceneObject& object) {
    std::string path = object.path();
    // Counted in the order of the visit: the third object at A/B is written as "A/B #3". Adding a
    // twin earlier in the tree therefore renumbers the later ones.
    int repeat = ++seen[path];
    json.key(repeat == 1 ? path : path + " #" + std::to_string(repeat));
    json.beginObject();
    json.key("activeSelf");
    json.value(object.activeSelf());
    json.key("activeInScene");
    json.value(object.activeInScene());
    json.key("layer");
    json.value(object.layer());
    json.key("position");
    writeVector(json, object.localPosition());
    json.key("rotation");
    writeVector(json, object.localEulerAngles());
    json.key("scale");
    writeVector(json, object.localScale());
    json.key("components");
    json.beginArray(true);
    for (const auto& component : object.components()) json.value(component->typeName());
    json.endArray();
    // A text mesh takes precedence: on an object with both, alpha is the text's and the sprite's
    // is not written. An object with neither has no alpha key.
    if (const auto* textMesh = object.getComponent<engine::TextMesh>()) {
      json.key("text");
      json.value(textMesh->text);
      json.key("alpha");
      json.value(double{textMesh->color.a});
    } else if (const auto* sprite = object.getComponent<engine::SpriteRenderer>()) {
      json.key("alpha");
      json.value(double{sprite->color.a});
    }
    json.endObject();
  });
  json.endObject();
}

void writeCameras(JsonWriter& json, const engine::Scene& scene) {
  json.key("cameras");
  json.beginObject();
  JsonFieldVisitor fields(json);
  for (const engine::Component* component : scene.components()) {
    auto* camera = dynamic_cast<const engine::Camera*>(component);
    if (!camera) continue;
    json.key(camera->object().path());
    json.beginObject();
    json.key("active");
    json.value(camera->isActiveAndEnabled());
    // Adds the camera's own fields after "active", in the same object.
    camera->describe(fields);
    json.endObject();
  }
  json.endObject();
}

// Visitor for a stored preference, with one overload for each type it may hold; a type added to
// PreferenceValue needs an overload here.
struct PreferenceJson {
  JsonWriter& json;
  void operator()(std::int32_t value) const { json.value(value); }
  void operator()(float value) const { json.value(double{value}); }
  void operator()(const std::string& value) const { json.value(value); }
};

void writePreferences(JsonWriter& json, const engine::Preferences& preferences) {
  json.key("preferences");
  json.beginObject();
  preferences.forEach([&](const std::string& key, const engine::PreferenceValue& value) {
    json.key(key);
    std::visit(PreferenceJson{json}, value);
  });
  json.endObject();
}

// Writes a call's arguments straight into the array that writeNativeCalls() has opened after the
// function's name. A call f with "a" and 3 becomes ["f", "a", 3], and one without arguments is
// just ["f"].
struct NativeArgsJson {
  JsonWriter& json;
  void operator()(const engine::NoNativeArgs&) const {}
  void operator()(const std::string& text) const { json.value(text); }
  void operator()(int number) const { json.value(number); }
  void operator()(const engine::StringAndInt& args) const {
    json.value(args.text);
    json.value(args.number);
  }
  void operator()(const engine::TwoStrings& args) const {
    json.value(args.first);
    json.value(args.second);
  }
};

void writeNativeCalls(JsonWriter& json, engine::NativeSide& native) {
  json.key("nativeCalls");
  auto* scripted = dynamic_cast<ScriptedNativeSide*>(&native);
  // The key is already written, so a value must follow; null also tells "not recorded" apart from
  // an empty list, which means no calls were made.
  if (!scripted) return json.null();
  json.beginArray();
  for (const auto& call : scripted->calls()) {
    json.beginArray(true);
    json.value(call.function);
    std::visit(NativeArgsJson{json}, call.args);
    json.endArray();
  }
  json.endArray();
}

void writeSounds(JsonWriter& json, engine::AudioSystem& audio) {
  json.key("sounds");
  auto* recorder = dynamic_cast<engine::NullAudioBackend*>(&audio.backend());
  // The same rule as for native calls: null for another backend, an empty list when nothing was
  // played.
  if (!recorder) return json.null();
  json.beginArray();
  for (const auto& sound : recorder->played()) {
    json.beginObject();
    json.key("clip");
    json.value(sound.clip);
    json.key("audible");
    json.value(sound.audible);
    json.endObject();
  }
  json.endArray();
}

void writeLog(JsonWriter& json, const engine::Log& log, std::size_t lines) {
  json.key("log");
  json.beginArray();
  for (const auto& line : log.recent(lines)) json.value(line);
  json.endArray();
}

}  // namespace

// The order of these calls is the order of the members in the file, so moving one makes new dumps
// differ from old ones throughout.
std::string stateDumpJson(engine::Engine& engine, const StateDumpOptions& options) {
  JsonWriter json;
  json.beginObject();
  writeTimes(json, engine);
  writeSections(json, engine);
  writeComponents(json, engine.scene());
  writeObjects(json, engine.scene());
  writeCameras(json, engine.scene());
  writePreferences(json, engine.preferences());
  writeNativeCalls(json, engine.native());
  writeSounds(json, engine.audio());
  json.key("textureBytes");
  json.value(std::int64_t{engine.assets().textureBytes()});
  writeLog(json, engine.log(), options.logLines);
  json.endObject();
  return json.text() + "\n";
}

}  // namespace hosts
