/*
 * Starts a headless engine on a temporary data folder, builds a small scene around the real hub
 * and lets tests drive it with scripts. launch() creates the session, attaches the app's native
 * answers and builds the scene; run() then parses and executes commands, and the accessors read
 * scene objects, native calls and log lines back from the current session. They need a launch that
 * succeeded, and references taken from one session end with a relaunch.
 */
#include "hub_session.h"

#include "app/camera/kontrola_kamere.h"
#include "app/core/podesavanja.h"
#include "app/scene/camera_screen.h"
#include "app/scene/hub_objects.h"
#include "app/scene/scene_parts.h"
#include "engine/platform/iso8601.h"
#include "engine/runtime/engine.h"
#include "hosts/headless/script_parser.h"

using namespace engine;

namespace hub_testing {
namespace {

void buildHubScene(Engine& engine, bool realCameraScreen) {
  Scene& scene = engine.scene();
  scene.createObject("Podesavanja").addComponent<PokretanjePodesavanja>();
  Komunikacija& hub = buildHubObjects(engine);
  scene.createObject("Notifikacije").addComponent<StandInReminders>();

  SceneObject& homeRoot = scene.createObject("PocetniEkran");
  SceneObject& homeController = scene.createObject("kontrolaPocetniEkran", &homeRoot);
  StandInHome& home = homeController.addComponent<StandInHome>();
  SceneObject& crop = scene.createObject("Crop");
  crop.setActive(false);
  home.crop = &crop;

  SceneObject& gallery = scene.createObject("Galerija");
  gallery.addComponent<StandInGallery>().home = &homeRoot;
  gallery.setActive(false);

  SceneObject* holder = nullptr;
  if (realCameraScreen) {
    scene_parts::addCamera(engine, "Main Camera", 1);
    holder = &buildCameraScreen(engine).object();
  } else {
    holder = &scene.createObject("HolderKamera");
    holder->addComponent<StandInCamera>();
    holder->setActive(false);
  }

  SceneObject& rateDialog = scene.createObject("RateDijalog_1");
  rateDialog.setActive(false);

  // The hub reaches its screens through these pointers, so they are filled in before launch()
  // returns and a script can run.
  hub.RateDijalog_1 = &rateDialog;
  hub.PocetniEkran = &homeRoot;
  hub.kontrolaPocetniEkran = &homeController;
  hub.HolderKamera = holder;
  hub.kontrola_share_menija = &gallery;
}

}  // namespace

void HubSession::launch(bool realCameraScreen) {
  options_.screenWidth = 216;
  options_.screenHeight = 384;
  options_.camera = "synthetic";
  options_.clock = parseIso8601(kLaunchTime);
  // kLaunchTime is 08:00 UTC; the 120 minutes bring local time back to the 10:00 that the
  // first-launch stamp shows.
  options_.utcOffsetMinutes = 120;
  std::string error;
  session_ = hosts::HeadlessSession::create({options_, folder_.path(), true, policies_, out_}, error);
  ASSERT_TRUE(session_) << error;
  session_->engine().log().setEchoToStderr(false);
  appPolicies_.attach(session_->engine());
  buildHubScene(session_->engine(), realCameraScreen);
}

void HubSession::relaunch(bool realCameraScreen) {
  // The old session has to be gone before the next one opens the same folder. The assignment in
  // launch() alone would create the new session first and destroy the old one after it.
  session_.reset();
  launch(realCameraScreen);
}

std::string HubSession::run(const std::string& script) {
  hosts::ParsedScript parsed = hosts::parseScript(script, policies_);
  // One bad line stops the whole script: the first parse error is returned and no command has run.
  if (!parsed.errors.empty()) return parsed.errors.front();
  return session_->driver().run(parsed.commands).value_or("");
}

SceneObject& HubSession::object(const char* path) {
  SceneObject* found = engine().scene().findByPath(path);
  if (!found) throw std::runtime_error(std::string("no object ") + path);
  return *found;
}

StandInHome& HubSession::home() { return *object("/PocetniEkran/kontrolaPocetniEkran").getComponent<StandInHome>(); }
StandInCamera& HubSession::camera() { return *object("/HolderKamera").getComponent<StandInCamera>(); }
StandInGallery& HubSession::gallery() { return *object("/Galerija").getComponent<StandInGallery>(); }
StandInReminders& HubSession::reminders() { return *object("/Notifikacije").getComponent<StandInReminders>(); }

std::vector<std::string> HubSession::nativeCalls() const {
  std::vector<std::string> calls;
  for (const auto& call : session_->native().calls()) calls.push_back(call.function + describeNativeArgs(call.args));
  return calls;
}

int HubSession::callsTo(const std::string& function) const {
  int count = 0;
  // A name must match in full here; logLinesWith() takes a fragment from anywhere in a line and
  // counts that line once, however often the fragment occurs in it.
  for (const auto& call : session_->native().calls()) count += call.function == function;
  return count;
}

int HubSession::logLinesWith(const std::string& fragment) const {
  int count = 0;
  for (const auto& line : session_->engine().log().recent()) count += line.find(fragment) != std::string::npos;
  return count;
}

}  // namespace hub_testing
