/*
 * Builds the picture-effects screen as an inactive tree and hands its parts to the components that
 * work on them. The screen's controller gets nearly all of them, while the capture interface and
 * the swipe slider get pointers to some of the same objects. The look controls and the layout come
 * last, and just when there is an effects camera, because they need the buttons made before them.
 */
#include "app/scene/picture_screen.h"

#include "app/camera/kontrola_interfejs_slikanje.h"
#include "app/core/app_context.h"
#include "app/crop/crop_framing.h"
#include "app/picture/kontrola_kamere_za_sliku.h"
#include "app/picture/slajder_za_sliku.h"
#include "app/scene/camera_layout.h"
#include "app/scene/capture_buttons.h"
#include "app/scene/look_controls.h"
#include "app/scene/scene_parts.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;
using capture_buttons::addRoundButton;
using capture_buttons::addTwoLookButton;

kontrolaKamereZaSlikuIzGalerijeUredjaja& buildPictureScreen(Engine& engine, const PictureScreenRefs& refs) {
  Scene& scene = engine.scene();
  SceneObject& root = scene.createObject("HolderKameraZaSliku");
  // Switched off before anything is attached, so the tree stays inactive while it is half wired;
  // nothing in this function switches it on.
  root.setActive(false);
  auto& k = root.addComponent<kontrolaKamereZaSlikuIzGalerijeUredjaja>();
  k.KameraSaEfektima = refs.picture.effects;
  k.SlikaPrava = refs.picture.quad;

  const capture_buttons::CaptureScreenTop top =
      capture_buttons::addCaptureScreenTop(engine, root, "NaslovPhoto", "Photo");
  k.Za_Animaciju_Naslova = top.title;
  k.back_dugme = top.back;
  k.dugme_settings = top.settings;

  // Swipes start on the picture, behind every button.
  SceneObject& swipe = scene.createObject("SlajderZaSliku", &root);
  // Larger z is farther from the main camera, so 0.5 puts this collider behind the controls at z
  // 0.
  swipe.setLocalPosition({0, 0, 0.5f});
  swipe.addComponent<BoxCollider>(Vec3{1, 1, 0.05f});
  SlajderZaSliku& slajder = swipe.addComponent<SlajderZaSliku>();
  // "Main Camera" has to be in the scene before this call, or the slider keeps its default
  // ray-cast camera.
  if (SceneObject* main = scene.find("Main Camera")) slajder.KameraZaRayCast = main->getComponent<Camera>();

  // The camera screen's rows: shuffle in the tools' row, the switch to the
  // live camera (its camera look, child 1, shown here) and more apps beside
  // the shutter.
  SceneObject& controls = scene.createObject("Interfejs_Za_Slikanje", &root);
  auto& interfejs = controls.addComponent<kontrolaInterfejsSlikanje>();
  k.Interfejs_Za_Slikanje = &controls;
  k.screenshot_dugme = &capture_buttons::addCaptureButton(engine, controls, {0, -1.6f, 0});
  // Both looks use the same icon, so changing the look leaves the symbol as it is.
  k.dugme_flashlight = &addTwoLookButton(engine, controls, "dugme_flashlight", {2.02f, -0.17f, 0}, 0xe043, 0xe043, 1);
  k.dugme_galerija_kamera =
      &addTwoLookButton(engine, controls, "dugme_galerija_kamera", {-2.02f, -1.6f, 0}, 0xe412, 0xe413, 1);
  k.dugme_more_apps = &addRoundButton(engine, controls, "dugme_more_apps", {2.02f, -1.6f, 0}, 0xe5c3);
  // The interface refers to the same button objects as the controller, so a button that is
  // replaced must be set in both.
  interfejs.dugme_za_slikanje = k.screenshot_dugme;
  interfejs.dugme_more_apps = k.dugme_more_apps;
  interfejs.dugme_galerija = k.dugme_galerija_kamera;
  interfejs.dugme_blic = k.dugme_flashlight;
  interfejs.dugme_settings = k.dugme_settings;

  // The tap shield lies in front of every button.
  SceneObject& shield = scene.createObject("Kolajder", &root);
  shield.setLocalPosition({0, 0, -1});
  shield.addComponent<BoxCollider>(Vec3{20, 20, 0.05f});
  // Off at first, because a collider this large would otherwise take the taps meant for the
  // controls behind it.
  shield.setActive(false);
  k.Kolajder = &shield;

  // This return must stay ahead of addLookControls, which dereferences the effects camera. On this
  // path the catalogue and caption pointers keep their defaults, and without a layout the buttons
  // stay where they were created.
  if (!refs.picture.effects) return k;
  const LookControls looks = addLookControls(engine, root, refs.picture, refs.vinjete);
  k.kontrola_efekata = looks.kontrola_efekata;
  interfejs.FadeImeEfekta = looks.Fade_Ime_Efekta;
  slajder.ObjSaSkriptom = looks.kontrola_efekata;

  // Laid out as the camera screen, around the crop square whatever part of it the picture covers.
  CameraScreenLayout& layout = root.addComponent<CameraScreenLayout>();
  layout.effects = refs.picture.effects;
  // The crop square's window is worked out from the screen size and aspect setting at build time.
  layout.window = crop_framing::squareViewport(engine.screenSize(), appContext(engine).podesavanja.myAspectRatio);
  layout.placeTop(top);
  layout.placeLooks(looks);
  layout.controls = &controls;
  layout.capture = k.screenshot_dugme;
  // The shuffle button has two roles: it marks the tools' row and is also one of the side buttons.
  layout.toolRowMarker = k.dugme_flashlight;
  layout.sideButtons = {k.dugme_flashlight, k.dugme_galerija_kamera, k.dugme_more_apps};
  return k;
}
