/*
 * Builds the settings screen's object tree in code and fills in the controller's pointers along
 * the way. One table of rows serves two layout groups: addGroup() walks it once for each, picking
 * that group's controller field and object name through pointers to members. The holder is
 * switched off first and returned that way, since kontrolaSettings::awake() reads the button
 * pointers and has to run after they are set. Sizes assume a view 10 units high, so the width that
 * fits follows from the screen's aspect.
 */
#include "app/scene/settings_screen.h"

#include <algorithm>
#include <string>

#include "app/camera/kontrola_timer_dijalog.h"
#include "app/core/sorting_layers.h"
#include "app/scene/scene_parts.h"
#include "app/settings/kontrola_settings.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

namespace {

using K = kontrolaSettings;
using Field = SceneObject* K::*;

constexpr Color kScreenFace{0.07f, 0.07f, 0.09f, 1};
constexpr Color kRowFace{0.16f, 0.17f, 0.2f, 1};
constexpr Color kPanelFace{0.2f, 0.21f, 0.25f, 1};
// Rows are centred kRowStep apart, which leaves 0.15 between them. Seven rows run from y 2.9 down
// to 2.9 - 6 * 0.95 = -2.8.
constexpr float kRowWidth = 4.6f, kRowHeight = 0.8f, kRowStep = 0.95f, kFirstRow = 2.9f;
constexpr float kTitleY = 4.4f;
constexpr char32_t kIconSoundOn = 0xe050, kIconSoundOff = 0xe04f;

// One row in each layout group; a null field: the group has no such button.
struct Row {
  Field plain, android;
  const char *plainName, *androidName;
  char32_t icon;  // Material Icons
  const char* label;
};
// Table order is the order on screen. The object names are also part of the paths in
// text_catalogue.cpp, so a row renamed here loses its link to the language entry until that table
// follows.
const Row kRows[] = {
    {&K::dugme_sound, &K::dugme_sound_Android, "dugme_sound", "dugme_sound_Android", kIconSoundOn, "Sound"},
    {&K::dugme_counter_timer, nullptr, "dugme_counter_timer", nullptr, 0xe425, "Timer picture credits"},
    {&K::dugme_send_feedback, &K::dugme_send_feedback_Android, "dugme_send_feedback", "dugme_send_feedback_Android",
     0xe0be, "Send feedback"},
    {&K::dugme_rate_this_app, &K::dugme_rate_this_app_Android, "dugme_rate_this_app", "dugme_rate_this_app_Android",
     0xe838, "Rate this app"},
    {&K::dugme_more_apps, &K::dugme_more_apps_Android, "dugme_more_apps", "dugme_more_apps_Android", 0xe5c3,
     "More apps"},
    {&K::dugme_like_us_on_fb, &K::dugme_like_us_on_fb_2, "dugme_like_us_on_fb", "dugme_like_us_on_fb_2", 0xe8dc,
     "Like us"},
    {&K::dugme_calldorado_settings, nullptr, "dugme_calldorado_settings", nullptr, 0xe0b0, "Caller ID settings"},
};

struct Group {
  const char* name;
  bool android;
  Field soundOn, soundOff;
  const char* suffix;
};

// The sound row shows the state: an on and an off icon where the row's own
// icon would be, one of them shown.
void addSoundIcons(Engine& engine, SceneObject& button, const Group& group, K& k) {
  SceneObject* plain = nullptr;
  for (const auto& child : button.children())
    if (child->name() == "Ikona") plain = child.get();
  // The plain icon is hidden, not removed: its position still places both state icons below.
  plain->setActive(false);
  for (auto [field, state, icon] : {std::tuple{group.soundOn, "icon_sound_on", kIconSoundOn},
                                    std::tuple{group.soundOff, "icon_sound_off", kIconSoundOff}}) {
    TextMesh& t = addIcon(engine, button, std::string(state) + group.suffix, icon, kRowHeight * 0.55f);
    t.object().setLocalPosition(plain->localPosition());
    // Both icons are left on here; the controller's prikaziIkoniceZvuka() picks one when the
    // screen is enabled.
    k.*field = &t.object();
  }
}

SceneObject& addGroup(Engine& engine, SceneObject& holder, const Group& group, const SettingsScreenOptions& options,
                      K& k) {
  SceneObject& root = engine.scene().createObject(group.name, &holder);
  float y = kFirstRow;
  for (const Row& row : kRows) {
    Field field = group.android ? row.android : row.plain;
    // A skipped row does not move y, so the group closes up: without the timer row, the Android
    // feedback button sits at 2.9 - 0.95 = 1.95.
    if (!field) continue;
    if (field == &K::dugme_calldorado_settings && !options.callerIdSettings) continue;
    const char* name = group.android ? row.androidName : row.plainName;
    SceneObject& button =
        addLabelledButton(engine, root, name, {0, y, 0}, {kRowWidth, kRowHeight}, row.icon, row.label, kRowFace);
    k.*field = &button;
    // The plain field identifies the sound row in both groups, whichever name and field the button
    // itself got.
    if (row.plain == &K::dugme_sound) addSoundIcons(engine, button, group, k);
    y -= kRowStep;
  }
  return root;
}

// The self-timer artwork's credits: what it is, its licence and where it
// comes from, each a link; OK and back close it.
SceneObject& addCreditsDialog(Engine& engine, SceneObject& holder) {
  SceneObject& dialog = engine.scene().createObject("Dijalog_Timer", &holder);
  dialog.setActive(false);
  addBackdrop(engine, dialog, -1, {0, 0, 0, 0.6f});
  constexpr Vec2 kPanelSize{4.8f, 4.2f};
  constexpr float kLinkHeight = 0.56f;
  // Smaller z is nearer the viewer: backdrop at -1, panel at -1.1, buttons at -1.2. The buttons
  // are the dialog's children, not the panel's, so their positions do not shift with it.
  SceneObject& panel = addButton(engine, dialog, "Panel", {0, 0.1f, -1.1f}, kPanelSize, kPanelFace);
  addText(engine, panel, "Tekst", "The self-timer's picture is the\n\"timer\" icon of Material Icons.",
          {0, 1.45f, -0.01f}, 0.24f);
  auto link = [&](const char* name, const char* label, float y) {
    SceneObject& button = addButton(engine, dialog, name, {0, y, -1.2f}, {4.2f, kLinkHeight}, kRowFace);
    addText(engine, button, "Tekst", label, {0, 0, -0.01f}, 0.22f);
    return &button;
  };
  auto& k = dialog.addComponent<kontrolaTimerDijalog>();
  k.dugme_za_licencu = link("dugme_za_licencu", "Licence: Apache 2.0", 0.75f);
  k.dugme_za_autora = link("dugme_za_autora", "Made by: Material Design Icons", 0.1f);
  k.dugme_za_slicicu = link("dugme_za_slicicu", "The picture's page", -0.55f);
  SceneObject& ok = addButton(engine, dialog, "dugme_ok", {0.9f, -1.4f, -1.2f}, {1.6f, 0.6f}, kRowFace);
  addText(engine, ok, "Tekst", "OK", {0, 0, -0.01f}, 0.26f);
  SceneObject& back = addButton(engine, dialog, "dugme_back", {-0.9f, -1.4f, -1.2f}, {1.6f, 0.6f}, kRowFace);
  addIcon(engine, back, "Ikona", 0xe5c4, 0.4f);
  k.dugme_ok = &ok;
  k.dugme_back = &back;
  setSortingLayer(dialog, *sortingLayerIndex("Dijalozi"));
  fitDialog(dialog, engine.screenSize(), kPanelSize.x, kLinkHeight);
  return dialog;
}

}  // namespace

kontrolaSettings& buildSettingsScreen(Engine& engine, const SettingsScreenOptions& options) {
  Scene& scene = engine.scene();
  SceneObject& holder = scene.createObject("HolderSettings");
  holder.setActive(false);
  SceneObject& skripta = scene.createObject("skripta_settings", &holder);
  auto& k = skripta.addComponent<kontrolaSettings>();

  SceneObject& face = scene.createObject("Pozadina", &holder);
  face.setLocalScale({40, 40, 1});
  face.setLocalPosition({0, 0, 0.5f});
  face.addComponent<QuadRenderer>(makeMaterial({}, kScreenFace));
  addText(engine, holder, "Naslov", "Settings", {0, kTitleY, 0}, 0.45f);
  // The rows and the back button stay inside the narrowest screens.
  Vec2 screen = engine.screenSize();
  // Half the view's width when its half height is 5: a 9:20 screen gives 2.25.
  float halfWidth = 5 * screen.x / screen.y;
  // Half the 0.7 button plus a 0.1 margin makes 0.45, so at 9:20 the button moves in from 2.2 to
  // 1.8.
  float backX = std::min(2.2f, halfWidth - 0.45f);
  k.dugme_back = &addButton(engine, holder, "dugme_back", {-backX, kTitleY, 0}, {0.7f, 0.7f}, kRowFace);
  addIcon(engine, *k.dugme_back, "Ikona", 0xe5c4, 0.5f);

  k.SettingsiOS =
      &addGroup(engine, holder, {"SettingsiOS", false, &K::icon_sound_on, &K::icon_sound_off, ""}, options, k);
  k.SettingsAndroid = &addGroup(
      engine, holder, {"SettingsAndroid", true, &K::icon_sound_on_Android, &K::icon_sound_off_Android, "_Android"},
      options, k);
  k.SettingsAndroid->setActive(false);
  // Leaves 0.1 free on either side and never enlarges: 9:16 stays at 1, while 9:20 gives 4.3 /
  // 4.6, about 0.93.
  float fit = std::min(1.0f, (2 * halfWidth - 0.2f) / kRowWidth);
  // The scale works about the group's origin, so the rows also draw together vertically.
  for (SceneObject* group : {k.SettingsiOS, k.SettingsAndroid}) group->setLocalScale({fit, fit, 1});
  k.Dijalog_Timer = &addCreditsDialog(engine, holder);
  return k;
}
