/*
 * Carries out parsed script commands one after another against a running engine. run() dispatches
 * each command to its perform() overload. Some overloads only change state, such as input, clock
 * or messages, and leave it to a later command to run frames; others, such as taps, drags and
 * keys, step the engine themselves. Every frame goes through step(), which also waits for
 * background work. A command fails by throwing, and run() turns that into an error text with the
 * script line.
 */
#include "hosts/headless/script_driver.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/assets/png_codec.h"
#include "engine/core/background_worker.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/physics/raycast.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"
#include "hosts/headless/object_locator.h"
#include "hosts/headless/script_failure.h"
#include "hosts/headless/script_parser.h"

namespace hosts {
namespace {

std::string callText(const engine::NativeCall& call) { return call.function + engine::describeNativeArgs(call.args); }

}  // namespace

ScriptDriver::ScriptDriver(engine::Engine& engine, ScriptedNativeSide& native, NativePolicyTable& policies,
                           engine::ManualClock* clock, std::ostream& out, DriverSettings settings)
    : engine_(engine), native_(native), policies_(policies), clock_(clock), out_(out), settings_(std::move(settings)) {}

// Stops at the first failure and returns its text; nothing returned means success, which includes
// an app that quit before the script's end.
std::optional<std::string> ScriptDriver::run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& command : commands) {
    // The two handlers differ in wording: a ScriptFailure is the script's own and goes out as it
    // is, while another exception is reported as thrown by the app.
    try {
      std::visit([this](const auto& action) { perform(action); }, command.action);
    } catch (const ScriptFailure& failure) {
      return scriptError(command.line, failure.what());
    } catch (const std::exception& failure) {
      return scriptError(command.line, std::string("the app threw: ") + failure.what());
    }
    // As on a phone, a quitting app is gone: nothing after it can reach it.
    if (engine_.quitRequested()) {
      engine_.log().info("script:" + std::to_string(command.line) +
                         ": the app quit; the rest of the script is not run");
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void ScriptDriver::step() {
  // Each frame advances by a fixed time, about 16.7 ms at 60 fps, however long it really took.
  engine_.step(1.0 / settings_.fps);
  // Frames here take no wall-clock time, so background work (a photo being
  // written) is waited for: a script sees the same state on any machine.
  engine_.background().waitIdle();
}

void ScriptDriver::runFrames(long long count) {
  for (long long i = 0; i < count; ++i) step();
}

// Press and release each get a frame of their own. Without the step between them the app would
// never run a frame with the pointer down.
void ScriptDriver::tapAt(engine::Vec2 point) {
  engine_.input().pressPointer(point.x, point.y);
  step();
  engine_.input().releasePointer(point.x, point.y);
  step();
}

// Throws instead of returning null, so the clock commands fail with their line number when the
// session runs on the system's clock.
engine::ManualClock& ScriptDriver::manualClock() {
  if (!clock_) throw ScriptFailure("the wall clock is the system's; only a manual clock can be set");
  return *clock_;
}

// `what` only names the kind of file in the error text.
void ScriptDriver::writeFile(const std::string& path, std::string_view bytes, const char* what) {
  if (!engine_.files().writeFileAtomic(path, bytes))
    throw ScriptFailure(std::string("cannot write the ") + what + " to " + path);
}

// Checks the components' message tables before sending, so a misspelt method or a wrong argument
// fails the script. One matching handler is enough: if two components have the method and only one
// takes the argument, the message is still sent. The two flags tell an unknown method from an
// unsuitable argument.
void ScriptDriver::perform(const command::Message& message) {
  engine::SceneObject& object = findActiveObject(engine_.scene(), message.object);
  bool named = false, fits = false;
  for (const auto& component : object.components()) {
    const engine::MessageTable* table = component->messages();
    // A component may have no message table at all.
    const engine::MessageTable::Handler* handler = table ? table->find(message.method) : nullptr;
    if (!handler) continue;
    named = true;
    fits = fits || engine::MessageTable::fits(*handler, message.argument);
  }
  if (!named) throw ScriptFailure("no component of " + object.path() + " has a method " + message.method);
  if (!fits)
    throw ScriptFailure(message.method + " of " + object.path() + " does not take the argument " +
                        engine::describeMessageArg(message.argument));
  object.sendMessage(message.method, message.argument);
}

// Searches forward from the first call not yet passed, and a match moves that mark behind itself.
// After calls A, B, C, expecting B moves the mark from 0 to 2: C can still be expected, but A
// can't, as it was skipped. Expectations therefore follow the order of the calls but may leave
// some out.
void ScriptDriver::perform(const command::ExpectNative& expected) {
  const auto& calls = native_.calls();
  for (std::size_t i = checkedNativeCalls_; i < calls.size(); ++i) {
    if (calls[i].function == expected.function && engine::nativeArgTexts(calls[i].args) == expected.arguments) {
      checkedNativeCalls_ = i + 1;
      return;
    }
  }
  std::string wanted = expected.function + "(";
  for (std::size_t i = 0; i < expected.arguments.size(); ++i) wanted += (i ? ", " : "") + expected.arguments[i];
  wanted += ")";
  std::string made;
  // Lists just the calls behind the mark, the ones this expectation could have matched.
  for (std::size_t i = checkedNativeCalls_; i < calls.size(); ++i)
    made += (made.empty() ? "" : ", ") + callText(calls[i]);
  throw ScriptFailure("expected the native call " + wanted + "; " +
                      (made.empty() ? "no native calls were made" : "the calls were " + made));
}

void ScriptDriver::perform(const command::RunFrames& c) { runFrames(c.count); }

// A wait of 0.51 s at 60 fps comes to 30.6 and runs 31 frames; a wait of 0 runs none.
void ScriptDriver::perform(const command::Wait& c) {
  // Whole frames, as many as cover the time; the slack keeps 0.5 s at 60 fps
  // at 30 frames despite rounding.
  runFrames(static_cast<long long>(std::ceil(c.seconds * settings_.fps - 1e-9)));
}

// Runs no frame, so the app gets to see the change only when a later command steps the engine.
void ScriptDriver::perform(const command::Pointer& c) {
  engine::InputState& input = engine_.input();
  switch (c.action) {
    case command::Pointer::Action::Press: input.pressPointer(c.position.x, c.position.y); break;
    case command::Pointer::Action::Move: input.movePointer(c.position.x, c.position.y); break;
    case command::Pointer::Action::Release: input.releasePointer(c.position.x, c.position.y); break;
  }
}

void ScriptDriver::perform(const command::Tap& c) { tapAt(c.position); }

void ScriptDriver::perform(const command::TapObject& c) {
  engine::SceneObject* found = nullptr;
  std::optional<ScreenTarget> aim;
  // Both lookups sit in one try, so ifActive skips the tap for any of their failures: no such
  // object, an ambiguous name, no enabled collider, no camera or a centre off the viewport. Past
  // this block both found and aim are set.
  try {
    found = &findActiveObject(engine_.scene(), c.name);
    aim = screenTargetOf(*found);
  } catch (const ScriptFailure&) {
    // A soak aims at what a dump showed; by now it may be gone.
    if (c.ifActive) return;
    throw;
  }
  engine::SceneObject& object = *found;
  const ScreenTarget target = *aim;
  // The tap goes there anyway, as a finger would; the line helps when
  // something in front takes it.
  auto hit = engine::raycast(engine_.scene(), target.camera->screenPointToRay(target.point),
                             std::numeric_limits<float>::infinity(), target.camera->cullingMask);
  // Compares the object itself, so a hit on its child or parent is logged as well. The ray uses
  // the camera and culling mask that gave the target point.
  if (!hit || hit->object != &object)
    engine_.log().warning("tap-object " + c.name + ": the tap lands on " +
                          (hit ? hit->object->path() : std::string("nothing")) + ", not on " + object.path());
  tapAt(target.point);
}

// Takes c.frames + 2 frames: one for the press, one per move and one for the release.
void ScriptDriver::perform(const command::Drag& c) {
  engine::InputState& input = engine_.input();
  input.pressPointer(c.from.x, c.from.y);
  step();
  for (int i = 1; i <= c.frames; ++i) {
    // Starting at 1 makes the last move land on the end point: from 0 to 100 in 4 frames gives 25,
    // 50, 75, 100. The cast avoids an integer division, which would give 0 until the last frame.
    float t = static_cast<float>(i) / c.frames;
    input.movePointer(engine::lerp(c.from.x, c.to.x, t), engine::lerp(c.from.y, c.to.y, t));
    step();
  }
  input.releasePointer(c.to.x, c.to.y);
  step();
}

void ScriptDriver::perform(const command::Touch& c) {
  engine_.input().touchEvent(c.id, c.phase, c.position.x, c.position.y);
}

// The key is down for c.frames frames, and one more frame lets the app see it released.
void ScriptDriver::perform(const command::Key& c) {
  engine_.input().pressKey(c.name);
  runFrames(c.frames);
  engine_.input().releaseKey(c.name);
  step();
}

void ScriptDriver::perform(const command::Native& c) {
  engine_.nativeMessages().post({settings_.hubObject, c.method, c.argument});
}

void ScriptDriver::perform(const command::SetNativePolicy& c) {
  // set() would refuse the same words but only return false; check() supplies the reason for the
  // script's error.
  if (auto error = policies_.check(c.kindAndWords)) throw ScriptFailure(*error);
  policies_.set(c.function, c.kindAndWords);
}

void ScriptDriver::perform(const command::Pause& c) { engine_.setPaused(c.paused); }

void ScriptDriver::perform(const command::SetClock& c) { manualClock().set(c.time); }

void ScriptDriver::perform(const command::AdvanceClock& c) { manualClock().advanceSeconds(c.seconds); }

void ScriptDriver::perform(const command::Screenshot& c) {
  // Before the first frame nothing is on screen yet: draw it now.
  engine::Image rendered;
  // When a picture is drawn here, `rendered` owns it, so the reference stays valid until the
  // encoding is done.
  const engine::Image& picture =
      engine_.framebuffer().empty() ? (rendered = engine_.renderNow()) : engine_.framebuffer();
  std::vector<std::uint8_t> png = engine::encodePng(picture);
  // The size is passed along because PNG data contains zero bytes, which would cut a plain C
  // string short.
  writeFile(c.path, {reinterpret_cast<const char*>(png.data()), png.size()}, "screenshot");
}

void ScriptDriver::perform(const command::Dump& c) {
  std::string json = stateDumpJson(engine_, settings_.dump);
  if (c.path == "-")
    out_ << json << std::flush;
  else
    writeFile(c.path, json, "dump");
}

}  // namespace hosts
