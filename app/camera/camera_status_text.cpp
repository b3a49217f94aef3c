#include "app/camera/camera_status_text.h"

#include "app/camera/kontrola_kamere.h"
#include "engine/devices/camera_feed.h"
#include "engine/graphics/text_mesh.h"

void CameraStatusText::update() {
  if (!text) return;
  std::string line = kamera && kamera->TeksturaKamera ? kamera->TeksturaKamera->statusLine() : std::string();
  if (text->text != line) text->text = std::move(line);
}
