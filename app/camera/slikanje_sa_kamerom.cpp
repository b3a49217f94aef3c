/*
 * Opens a camera feed, waits until it reports a usable size, then shapes a quad to it. Enabling
 * the component starts the StartCamera routine on device 0; a completed tap on the switch button
 * stops the feed and runs the routine again on the other index. The routine, update and zaustavi
 * share TeksturaKamera, which keeps pointing at the feed after it is stopped. Presses and releases
 * are resolved to object names by a ray from HudCamera.
 */
#include "app/camera/slikanje_sa_kamerom.h"

#include "engine/animation/animator.h"
#include "engine/devices/camera_feed.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/physics/raycast.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
constexpr float kDometZraka = 30;
constexpr int kNajmanjaVisina = 50;
constexpr float kVisina = 5.02f;
constexpr float kSirokaSlika = 6.7f;
}  // namespace

void SlikanjeSaKameru::start() {
  Engine& e = engine();
  if (e.dataDirectory().empty()) return;
  std::string folder = e.dataDirectory() + kFolder;
  if (!e.files().isDirectory(folder)) e.files().createDirectories(folder);
}

void SlikanjeSaKameru::onEnable() {
  red_brojKamere = 0;
  startRoutine(StartCamera(), "StartCamera");
}

void SlikanjeSaKameru::onDisable() { zaustavi(); }

void SlikanjeSaKameru::zaustavi() {
  if (TeksturaKamera) TeksturaKamera->stop();
}

Routine SlikanjeSaKameru::StartCamera() {
  Engine& e = engine();
  if (SlikaPrava) SlikaPrava->setActive(false);
  auto devices = e.cameras().devices();
  try {
    e.releaseUnreferencedAssets();
    if (devices.size() <= 1 && switchCameraDugme) switchCameraDugme->setActive(false);
    // at() throws when there is no device, or when index 1 is asked of a single one; the catch
    // below turns that into a warning and the quad stays hidden.
    const auto& device = devices.at(static_cast<std::size_t>(red_brojKamere));
    deviceName = device.name;
    Vec2 screen = e.screenSize();
    TeksturaKamera = e.openCamera(device.name, static_cast<int>(screen.x), static_cast<int>(screen.y));
    TeksturaKamera->play();
    if (Slika) Slika->mainTexture = TeksturaKamera->texture();
  } catch (const std::exception& failure) {
    e.log().warning(std::string("SlikanjeSaKameru: the camera did not start: ") + failure.what());
    co_return;
  }
  // This second owner keeps the feed alive across the waits, even if the member is given another
  // one meanwhile.
  std::shared_ptr<CameraFeed> feed = TeksturaKamera;
  // Width and height are used for the proportions only once the height reaches 50; until then the
  // quad stays off.
  while (feed->height() < kNajmanjaVisina) {
    co_await NextFrame{};
    co_await NextFrame{};
  }
  if (!SlikaPrava) co_return;
  SlikaPrava->setActive(true);
  float h = static_cast<float>(feed->height()), w = static_cast<float>(feed->width());
  float p = h * kVisina / w;
  Vec2 screen = e.screenSize();
  // Whole-number screen ratio, as the view was laid out for: 1 on ordinary portrait screens.
  int omer = static_cast<int>(screen.y) / static_cast<int>(screen.x);
  // With a 1080x1920 screen omer is 1. A 1280x720 feed gives p = 2.82, a ratio of 0.56, so p
  // becomes 6.7; a 480x640 feed gives about 6.69 and keeps it.
  if (p / kVisina < static_cast<float>(omer)) p = kSirokaSlika;
  int r = feed->rotationAngle();
  SlikaPrava->setLocalEulerAngles({8.319f, 8.800034f, -static_cast<float>(r)});
  // A quarter turn swaps the quad's sides on screen, so the two scales are swapped to match.
  SlikaPrava->setLocalScale(r == 90 || r == 270 ? Vec3{p, kVisina, 1} : Vec3{kVisina, p, 1});
}

std::string SlikanjeSaKameru::RaycastFunct2DCamera(Vec2 point) const {
  if (!HudCamera) return {};
  auto hit = raycast(scene(), HudCamera->screenPointToRay(point), kDometZraka);
  return hit ? hit->object->name() : std::string();
}

void SlikanjeSaKameru::AnimateButton(const std::string& ime, bool pritisnuto) {
  // This also stops the empty name of a missed ray from reaching the suffix search.
  if (ime.find("Dugme") == std::string::npos) return;
  for (SceneObject* o : scene().findByPathSuffix(ime, true))
    if (auto* animator = o->getComponent<Animator>()) animator->setBool("Kliknuo", pritisnuto);
}

void SlikanjeSaKameru::update() {
  InputState& input = engine().input();
  if (input.keyUp("back")) {
    zaustavi();
    return;
  }
  if (input.pointerDown()) {
    rez = RaycastFunct2DCamera(input.pointerPosition());
    AnimateButton(rez, true);
  } else if (input.pointerUp()) {
    std::string ime = RaycastFunct2DCamera(input.pointerPosition());
    AnimateButton(rez, false);
    // The release must land on the object that was pressed, so sliding off the button cancels the
    // switch.
    if (ime == rez && ime == "SwitchCameraDugme") {
      zaustavi();
      red_brojKamere = red_brojKamere == 0 ? 1 : 0;
      // The earlier routine may still be waiting for its feed's size; left running, it could lay
      // out the quad for the old camera.
      stopRoutine("StartCamera");
      startRoutine(StartCamera(), "StartCamera");
    }
  }
}

void SlikanjeSaKameru::describe(FieldVisitor& v) const {
  v.field("red_brojKamere", red_brojKamere);
  v.field("deviceName", deviceName);
  v.field("feedPlaying", TeksturaKamera && TeksturaKamera->isPlaying());
  v.field("SlikaPrava", SlikaPrava);
  v.field("switchCameraDugme", switchCameraDugme);
  v.field("rez", rez);
}
