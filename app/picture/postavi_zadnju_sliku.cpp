/*
 * Shows a reduced copy of the last gallery picture, decoding it only when needed. onEnable calls
 * ucitaj, which either reuses the kept texture or starts a background load; update polls that load
 * and installs its result, and onDisable cancels it. The requested key becomes the shown key only
 * on success, so a failed picture is tried again at the next enabling.
 */
#include "app/picture/postavi_zadnju_sliku.h"

#include "app/crop/picture_load.h"
#include "engine/assets/asset_cache.h"
#include "engine/platform/file_system.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;

void PostaviZadnjuSlikuIzGalerije::onEnable() {
  if (camera_ekran && camera_ekran->activeInScene())
    ucitaj();
  else if (slikaIzGalerije)
    slikaIzGalerije->setActive(false);
}

void PostaviZadnjuSlikuIzGalerije::onDisable() {
  if (ucitavanje_) ucitavanje_->cancel();
  // Only the load is dropped; the texture and its key stay for the next enabling.
  ucitavanje_.reset();
}

void PostaviZadnjuSlikuIzGalerije::ucitaj() {
  if (!slikaIzGalerije) return;
  // In front of the button's plate and icon; its size is the button's business.
  slikaIzGalerije->setLocalPosition({0, 0, -0.2f});
  slikaIzGalerije->setLocalRotation({});
  const std::string putanja = engine().preferences().getString("putanja_do_zadnje_slike");
  std::optional<std::int64_t> vreme;
  if (!putanja.empty() && engine().files().exists(putanja)) vreme = engine().files().modificationTime(putanja);
  // An empty path, a missing file and an unavailable modification time all end here.
  if (!vreme) {
    slikaIzGalerije->setActive(false);
    return;
  }
  const Kljuc kljuc{putanja, *vreme};
  if (prikazano_ == kljuc && tekstura_) {
    if (finalalnaSlikaMat) finalalnaSlikaMat->mainTexture = tekstura_;
    slikaIzGalerije->setActive(true);
    return;
  }
  // Hidden while decoding, so the previous picture is not shown in place of the new one.
  slikaIzGalerije->setActive(false);
  trazeno_ = kljuc;
  ++dekodiranja_;
  Engine& e = engine();
  ucitavanje_ = PictureLoad::start(e.background(), e.files(), e.log(), putanja, {kStranica, 4096});
}

void PostaviZadnjuSlikuIzGalerije::update() {
  if (!ucitavanje_) return;
  switch (ucitavanje_->state()) {
    case PictureLoad::State::Working: return;
    case PictureLoad::State::Failed:
      engine().log().warning("PostaviZadnjuSlikuIzGalerije: no thumbnail: " + ucitavanje_->failure());
      break;
    case PictureLoad::State::Done:
      // If the finished load yields no image, the quad stays hidden and the old key stays.
      if (std::optional<ReducedImage> slika = ucitavanje_->take()) {
        tekstura_ = engine().assets().createTexture(std::move(slika->image), "last picture");
        prikazano_ = trazeno_;
        if (finalalnaSlikaMat) finalalnaSlikaMat->mainTexture = tekstura_;
        if (slikaIzGalerije) slikaIzGalerije->setActive(true);
      }
      break;
  }
  // Reached after success and failure alike, so each load is handled once.
  ucitavanje_.reset();
}

void PostaviZadnjuSlikuIzGalerije::describe(FieldVisitor& v) const {
  v.field("slikaIzGalerije", slikaIzGalerije);
  v.field("prikazano", prikazano_ ? prikazano_->putanja : std::string());
  v.field("dekodiranja", dekodiranja_);
}
