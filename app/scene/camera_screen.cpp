#include "app/scene/camera_screen.h"

#include "app/camera/camera_status_text.h"
#include "app/camera/kontrola_interfejs_slikanje.h"
#include "app/camera/kontrola_kamere.h"
#include "app/camera/kontrola_tekst_vreme_tajmera.h"
#include "app/camera/skripta_za_menjanje_teksta_za_tajmer.h"
#include "app/picture/kontrola_efekata_preko_slike.h"
#include "app/picture/postavi_zadnju_sliku.h"
#include "app/scene/camera_layout.h"
#include "app/scene/capture_buttons.h"
#include "app/scene/look_controls.h"
#include "app/scene/scene_parts.h"
#include "app/scene/viewport_mirror.h"
#include "engine/animation/animation.h"
#include "engine/animation/clip_parser.h"
#include "engine/assets/asset_cache.h"
#include "engine/grading/lut_grade.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

namespace {

// The vignette overlays lie over the preview window, drawn after the grade by
// a camera that keeps the effects camera's viewport; all under one parent.
std::vector<SceneObject*> addVignettes(Engine& engine, Camera& effects) {
  Camera& overlay = addCamera(engine, "KameraZaVinjete", 0.5f);
  overlay.cullingMask = 1u << kVignetteLayer;
  overlay.clearMode = ClearMode::Nothing;
  overlay.object().addComponent<ViewportMirror>(&effects);
  SceneObject& parent = engine.scene().createObject("Vinjete", &overlay.object());
  parent.setLocalPosition({0, 0, 1});
  parent.addComponent<kontrolaEfekataPrekoSlike>();
  std::vector<SceneObject*> vignettes;
  for (int i = 0; i < 3; ++i) {
    SceneObject& v = engine.scene().createObject("vinjeta_" + std::to_string(i), &parent);
    v.setLayer(kVignetteLayer);
    v.setLocalScale({10, 10, 1});
    v.addComponent<QuadRenderer>(
        makeMaterial(engine.assets().textureInBackground("Vignettes/vinjeta_" + std::to_string(i) + ".png")));
    v.setActive(false);
    vignettes.push_back(&v);
  }
  parent.setActive(false);
  return vignettes;
}

using capture_buttons::addCaptureButton;
using capture_buttons::addRoundButton;
using capture_buttons::addTwoLookButton;
using capture_buttons::kIconShare;

// The self-timer button: child 0 its "on" look, whose child 0 carries the
// length label; child 1 its "off" look.
SceneObject& addTimerButton(Engine& engine, SceneObject& parent, Vec3 position) {
  Scene& scene = engine.scene();
  SceneObject& button = scene.createObject("dugme_timer", &parent);
  button.setLocalPosition(position);
  button.addComponent<BoxCollider>(Vec3{1, 1, 0.05f});
  SceneObject& on = scene.createObject("Ukljucen", &button);
  SceneObject& label = scene.createObject("Natpis", &on);
  label.addComponent<kontrolaTekstVremeTajmera>();
  addText(engine, label, "Tekst", "3s", {0.24f, -0.26f, -0.1f}, 0.26f);
  SceneObject& off = scene.createObject("Iskljucen", &button);
  for (SceneObject* look : {&on, &off}) capture_buttons::addRoundPlate(engine, *look, capture_buttons::kButtonFace);
  addIcon(engine, on, "Ikona", 0xe425, kIconShare, {1, 0.84f, 0.3f, 1});
  addIcon(engine, off, "Ikona", 0xe426, kIconShare);
  on.setActive(false);
  return button;
}

// The countdown over the preview: a number that pulses once a second; the
// clip's end-of-cycle event is the countdown's step.
SceneObject& addCountdown(Engine& engine, SceneObject& parent, kontrolaKamere& k) {
  SceneObject& timerText = engine.scene().createObject("Text_Za_Timer", &parent);
  addText(engine, timerText, "Broj", "3", {0, 1.5f, -0.5f}, 1.5f);
  timerText.addComponent<SkriptaZaMenjanjeTekstaZaTajmer>().kontrolaKamere = &k.object();
  if (ClipPtr clip = loadClip(engine.assets(), engine.log(), "Animations/tajmer_odbrojavanje.clip"))
    timerText.addComponent<Animation>().addClip(clip);
  timerText.setActive(false);
  return timerText;
}

// The device gallery's last picture over the gallery look of its button, in
// place of the icon while there is one.
void addLastPictureThumbnail(Engine& engine, SceneObject& look, SceneObject& cameraRoot) {
  SceneObject& thumbnail = engine.scene().createObject("slikaIzGalerije", &look);
  thumbnail.setLocalScale({0.7f, 0.7f, 1});
  auto material = makeMaterial();
  QuadRenderer& quad = thumbnail.addComponent<QuadRenderer>(material);
  // Drawn over the icon, which shows again when there is no picture.
  if (SceneObject* icon = look.findChild("Ikona"))
    if (auto* text = icon->getComponent<TextMesh>()) {
      quad.sortingLayer = text->sortingLayer;
      quad.sortingOrder = text->sortingOrder + 1;
    }
  thumbnail.setActive(false);
  auto& zadnja = look.addComponent<PostaviZadnjuSlikuIzGalerije>();
  zadnja.slikaIzGalerije = &thumbnail;
  zadnja.finalalnaSlikaMat = material;
  zadnja.camera_ekran = &cameraRoot;
}

}  // namespace

kontrolaKamere& buildCameraScreen(Engine& engine) {
  Scene& scene = engine.scene();

  Camera& effects = addCamera(engine, "KameraSaEfektima", 0);
  effects.cullingMask = 1u << kPreviewLayer;
  effects.clearMode = ClearMode::Nothing;  // the background camera has cleared the screen
  effects.object().addComponent<LutGrade>();
  SceneObject& quad = scene.createObject("SlikaPrava", &effects.object());
  quad.setLayer(kPreviewLayer);
  auto material = makeMaterial();
  material->blend = BlendMode::Opaque;
  quad.addComponent<QuadRenderer>(material);

  SceneObject& root = scene.createObject("HolderKamera");
  root.setActive(false);
  kontrolaKamere& k = root.addComponent<kontrolaKamere>();
  k.finalalnaSlikaMat = material;
  k.SlikaPrava = &quad;
  k.KameraSaEfektima = &effects;

  // Clear of the preview window, whose top is at 0.93 of the screen: it stays in photos otherwise.
  const capture_buttons::CaptureScreenTop top =
      capture_buttons::addCaptureScreenTop(engine, root, "NaslovCamera", "Camera");
  k.Za_Animaciju_Naslova = top.title;
  k.back_dugme = top.back;
  k.dugme_settings = top.settings;

  // The capture controls: placed for the screen's shape when they start.
  SceneObject& controls = scene.createObject("Interfejs_Za_Slikanje", &root);
  kontrolaInterfejsSlikanje& interfejs = controls.addComponent<kontrolaInterfejsSlikanje>();
  k.Interfejs_Za_Slikanje = &controls;
  // The tools' row over the shutter's row, as on the tallest screens; the
  // controls move them for other shapes.
  k.screenshot_dugme = &addCaptureButton(engine, controls, {0, -1.6f, 0});
  k.switch_kamera_dugme = &addRoundButton(engine, controls, "switch_kamera_dugme", {-2.02f, -0.17f, 0}, 0xea37);
  k.dugme_timer = &addTimerButton(engine, controls, {0, -0.17f, 0});
  k.dugme_flashlight = &addTwoLookButton(engine, controls, "dugme_flashlight", {2.02f, -0.17f, 0}, 0xe043, 0xe043, 1);
  k.dugme_galerija_kamera =
      &addTwoLookButton(engine, controls, "dugme_galerija_kamera", {-2.02f, -1.6f, 0}, 0xe413, 0xe3af, 0);
  addLastPictureThumbnail(engine, k.dugme_galerija_kamera->child(0), root);
  k.dugme_more_apps = &addRoundButton(engine, controls, "dugme_more_apps", {2.02f, -1.6f, 0}, 0xe5c3);
  interfejs.dugme_za_slikanje = k.screenshot_dugme;
  interfejs.dugme_switch_camera = k.switch_kamera_dugme;
  interfejs.dugme_tajmer = k.dugme_timer;
  interfejs.dugme_more_apps = k.dugme_more_apps;
  interfejs.dugme_galerija = k.dugme_galerija_kamera;
  interfejs.dugme_blic = k.dugme_flashlight;
  interfejs.dugme_settings = k.dugme_settings;

  SceneObject& status = scene.createObject("Poruka_Kamere", &root);
  CameraStatusText& statusText = status.addComponent<CameraStatusText>();
  statusText.kamera = &k;
  statusText.text = &addText(engine, status, "Tekst", "", {0, 3.9f, -0.5f}, 0.28f);

  k.Text_Za_Timer = &addCountdown(engine, root, k);

  // The tap shield lies in front of every button.
  SceneObject& shield = scene.createObject("Kolajder", &root);
  shield.setLocalPosition({0, 0, -1});
  shield.addComponent<BoxCollider>(Vec3{20, 20, 0.05f});
  shield.setActive(false);
  k.Kolajder = &shield;

  const LookControls looks = addLookControls(engine, root, {&effects, &quad, material}, addVignettes(engine, effects));
  k.kontrola_efekata = looks.kontrola_efekata;
  interfejs.FadeImeEfekta = looks.Fade_Ime_Efekta;

  // Last, so that it fits the screen after the controls and the strip have taken their places.
  CameraScreenLayout& layout = root.addComponent<CameraScreenLayout>();
  layout.effects = &effects;
  layout.placeTop(top);
  layout.placeLooks(looks);
  layout.controls = &controls;
  layout.capture = k.screenshot_dugme;
  layout.toolRowMarker = k.dugme_timer;
  layout.sideButtons = {k.switch_kamera_dugme, k.dugme_timer, k.dugme_flashlight, k.dugme_galerija_kamera,
                        k.dugme_more_apps};

  return k;
}
