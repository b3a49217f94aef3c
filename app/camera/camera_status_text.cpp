/*
 * Each update takes the trouble from the camera component's feed, turns it into a text entry and
 * has that entry written into the text mesh. With no camera, no feed or no trouble the text is
 * emptied.
 */
#include "app/camera/camera_status_text.h"

#include "app/camera/kontrola_kamere.h"
#include "app/localisation/spisak_tekstova.h"
#include "app/localisation/unosi.h"
#include "engine/devices/camera_feed.h"
#include "engine/graphics/text_mesh.h"

using engine::CameraTrouble;

namespace {

int unosZa(CameraTrouble trouble) {
  switch (trouble) {
    case CameraTrouble::Disconnected: return unos::KameraIskljucena;
    case CameraTrouble::NotResponding: return unos::KameraNeOdgovara;
    case CameraTrouble::NotStarting: return unos::KameraNePocinje;
    case CameraTrouble::None: break;
  }
  // None ends up here, but update() handles it before calling, so -1 is not looked up.
  return -1;
}

}  // namespace

void CameraStatusText::update() {
  if (!text) return;
  CameraTrouble trouble = kamera && kamera->TeksturaKamera ? kamera->TeksturaKamera->trouble() : CameraTrouble::None;
  // Set every frame while it lasts, so that it follows a language switch.
  if (trouble == CameraTrouble::None)
    text->text.clear();
  else
    Spisak_Tekstova::postavi(*this, *text, unosZa(trouble));
}
