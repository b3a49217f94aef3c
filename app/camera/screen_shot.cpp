/*
 * Releasing S builds an unused path from the local time and passes it to the engine's screenshot
 * call; an empty data directory turns the key off.
 */
#include "app/camera/screen_shot.h"

#include <cctype>

#include "engine/devices/input_state.h"
#include "engine/platform/date_format.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

using namespace engine;

std::string ScreenShot::imeFajla(const FileSystem& files, const std::string& folder, const std::string& vreme) {
  std::string stamp = vreme;
  // The cast matters: isalnum is undefined for a negative char.
  for (char& c : stamp)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '-';
  std::string path = folder + "/Screen" + stamp + ".png";
  // Numbering starts at 2: when Screen7.png exists, Screen7-2.png is tried, then Screen7-3.png.
  for (int n = 2; files.exists(path); ++n) path = folder + "/Screen" + stamp + "-" + std::to_string(n) + ".png";
  return path;
}

void ScreenShot::update() {
  Engine& e = engine();
  if (!e.input().keyUp("s") || e.dataDirectory().empty()) return;
  std::string path = imeFajla(e.files(), e.dataDirectory(), formatDateTime(e.clock().localNow(), "T"));
  e.captureScreenshot(path, kUvecanje);
  e.log().info("screenshot: " + path);
}
