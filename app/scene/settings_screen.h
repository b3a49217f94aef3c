#pragma once

namespace engine {
class Engine;
}  // namespace engine
class kontrolaSettings;

// What the settings screen shows beyond the common buttons.
struct SettingsScreenOptions {
  bool callerIdSettings = true;  // the caller-ID service's settings button
};

// The settings screen: the holder "HolderSettings" (switched off) with the
// controller on "HolderSettings/skripta_settings", the shown layout group
// "SettingsiOS" and the hidden "SettingsAndroid" with their buttons and sound
// icons, and the credits dialog "Dijalog_Timer" until its own controller
// lands. The caller sets the screens it returns to.
kontrolaSettings& buildSettingsScreen(engine::Engine& engine, const SettingsScreenOptions& options);
