/*
 * Captures the screen into a PNG, adds it to a time-ordered list of photo paths and shows it on a
 * pair of planes, with paging, deleting and framing working on that list. onEnable refreshes the
 * list and starts the snimanje routine; update then drives the planes, the framing jobs and the
 * taps. fajlovi_ and trenutni_r_b_slike are shared by nearly all of it, so the index has to be
 * brought back in line whenever the list changes.
 */
#include "app/result/zadnji_ekran_skripta.h"

#include <algorithm>
#include <utility>

#include "app/camera/photo_files.h"
#include "app/camera/photo_job.h"
#include "app/core/call_by_name.h"
#include "app/core/kratka_poruka.h"
#include "app/gallery/photo_cache.h"
#include "app/gallery/photo_list.h"
#include "app/localisation/unosi.h"
#include "app/protocol/protocol.h"
#include "app/result/framing_job.h"
#include "engine/platform/date_format.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

constexpr const char* kVremeSnimka = "HHmmssddMMMMyyyy";   // UTC
constexpr const char* kVremeOkvira = "yyyy-MM-dd-HHmmss";  // local
constexpr double kPolaPauze = 0.25;                        // twice, before the photo is shown
constexpr std::size_t kFotografijaUKesu = 5;
constexpr float kVelicinaSlike = 6;

void switchAll(const std::vector<SceneObject*>& objects, bool on) {
  for (SceneObject* o : objects)
    if (o) o->setActive(on);
}

// The hand-over of the capture, which comes after the frame is drawn, when
// the routine may be gone.
struct Predaja {
  // Set when the routine goes away; a capture that lands later then starts no job.
  bool otkazano = false;
  // Empty until the capture has landed, which is how the routine tells waiting for the screen from
  // waiting for the file.
  std::shared_ptr<PhotoJob> posao;
};

// Until the capture routine gets to its end: the job is cancelled (whatever it
// wrote is removed) and the hidden objects come back, when the routine fails
// or ends early because the screen was closed.
class Vracanje {
 public:
  Vracanje(ZadnjiEkranSkripta& ekran, std::shared_ptr<Predaja> predaja) : ekran_(ekran), predaja_(std::move(predaja)) {}
  Vracanje(const Vracanje&) = delete;
  Vracanje& operator=(const Vracanje&) = delete;
  // There are three ways out. Before sacuvano() the job is cancelled, or kept from starting;
  // between sacuvano() and zavrseno() the photo stays and only the hidden objects come back; after
  // zavrseno() only the tap shield is left to switch off.
  ~Vracanje() {
    if (predaja_) {
      predaja_->otkazano = true;
      if (predaja_->posao) predaja_->posao->cancel();
    }
    if (!zavrseno_) ekran_.Ukljuci_one_privremeno_iskljucene_elemente();
    if (ekran_.kolajder) ekran_.kolajder->setActive(false);
  }
  void sacuvano() { predaja_.reset(); }  // the photo is stored: nothing to take back
  void zavrseno() { zavrseno_ = true; }

 private:
  ZadnjiEkranSkripta& ekran_;
  std::shared_ptr<Predaja> predaja_;
  bool zavrseno_ = false;
};

Routine dvaFrejma() {
  co_await NextFrame{};
  co_await NextFrame{};
}

}  // namespace

ZadnjiEkranSkripta::ZadnjiEkranSkripta() = default;
ZadnjiEkranSkripta::~ZadnjiEkranSkripta() = default;

std::string ZadnjiEkranSkripta::folder() const { return engine().dataDirectory() + kImeFoldera; }

void ZadnjiEkranSkripta::awake() {
  planes_ = std::make_unique<PhotoPlanes>(engine(), kFotografijaUKesu);
  planes_->setPlanes(Slika_Sve, mat_slike, Slika_Sve_pom, mat_slike_pom, [this](Plane& plane) {
    // A photo keeps its proportions at a fixed height.
    float q = static_cast<float>(plane.width) / static_cast<float>(plane.height);
    // One callback serves both planes, so it asks which of them is the visible one at the time of
    // the call. A 1080x1920 photo gives q = 0.5625 and so a scale of 3.375 by 6.
    bool vidljiva = &plane == &planes_->visible();
    if (SceneObject* s = vidljiva ? slika : slika_pom) s->setLocalScale({q * kVelicinaSlike, kVelicinaSlike, 0.1f});
    if (SceneObject* t = vidljiva ? tabla : tabla_pom) t->setLocalScale({q * kVelicinaSlike, kVelicinaSlike, 1});
  });
  auto page = [this](int plus_minus) {
    return [this, plus_minus] {
      // With one photo a step would wrap round to the same photo, so paging needs at least two.
      if (fajlovi_.size() > 1) Sledeca_slika(plus_minus);
    };
  };
  auto pressLook = [this](SceneObject* dugme) { return [this, dugme] { Klik_na_dole_na_dugme(dugme); }; };
  // For the buttons that change their look when pressed but do nothing when tapped.
  auto nothing = [] {};
  taps_.add(dugme_sledeca_slika, page(1));
  taps_.add(dugme_prethodna_slika, page(-1));
  taps_.add(
      dugme_delete, [this] { Delete(); }, pressLook(dugme_delete));
  taps_.add(dugme_photos, nothing, pressLook(dugme_photos));
  taps_.add(
      dugme_share, [this] { Share(); }, pressLook(dugme_share));
  taps_.add(
      dugme_share_twit, [this] { Share_Twit(); }, pressLook(dugme_share_twit));
  taps_.add(dugme_share_insta, nothing, pressLook(dugme_share_insta));
  taps_.add(dugme_close, [this] { zatvori(); });
  taps_.onEveryRelease([this] { vratiIzgledDugmeta(); });
}

void ZadnjiEkranSkripta::onEnable() {
  callByName(*this, TopInterfejs, protocol::message::Deaktiviraj_Sve_Tekstove);
  FileSystem& files = engine().files();
  if (files.isDirectory(folder())) {
    // Done before the list is read, so that the list is built from the folder as it is after the
    // removal.
    photo_files::removeLeftovers(files, folder(), engine().log());
    Osvezi_Listu_Slika();
  } else {
    files.createDirectories(folder());
  }
  // A capture left from an earlier opening would write putanja and switch the same objects as the
  // new one, so it is stopped first.
  stopRoutine("Snimanje");
  startRoutine(snimanje(), "Snimanje");
}

void ZadnjiEkranSkripta::onDisable() {
  // update does not poll the taps of a closed screen, so a button still held down gets its look
  // back here.
  vratiIzgledDugmeta();
  planes_->rest();
}

void ZadnjiEkranSkripta::Osvezi_Listu_Slika() {
  // The names begin with the time of day, so their order is no time order:
  // the files' own times give it.
  std::vector<std::pair<std::int64_t, std::string>> photos;
  // A file whose time cannot be read counts as 0 and sorts as the oldest. std::move is only a cast
  // here: the string is moved inside emplace_back, after modificationTime has read the path.
  for (std::string& path : listPhotos(engine().files(), folder()))
    photos.emplace_back(engine().files().modificationTime(path).value_or(0), std::move(path));
  // Stable, so photos with equal times keep the order in which they were listed.
  std::stable_sort(photos.begin(), photos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  fajlovi_.clear();
  for (auto& photo : photos) fajlovi_.push_back(std::move(photo.second));
  planes_->cache().retain(fajlovi_);
}

// Works in stages across frames: hide the buttons, request the capture, wait for the file under
// its unfinished name, rename it, pause half a second and show it. A failure at any stage leaves
// through neuspeh and co_return, and Vracanje does the cleaning up.
Routine ZadnjiEkranSkripta::snimanje() {
  Engine& e = engine();
  FileSystem& files = e.files();
  switchAll(Privremeno_Iskljuci, false);
  if (kolajder) kolajder->setActive(true);
  const std::string dir = folder();
  auto path = [&](std::string_view prefix, const std::string& stamp) {
    return dir + "/" + std::string(prefix) + stamp + ".png";
  };
  // A stamp is free only if neither the final nor the unfinished name exists, so neither kind of
  // file is overwritten.
  const std::string stamp = photo_files::firstFreeStamp(e.clock().utcNow(), kVremeSnimka, [&](const std::string& s) {
    return files.exists(path(photo_files::kPhotoPrefix, s)) || files.exists(path(photo_files::kUnfinishedPrefix, s));
  });
  putanja = path(photo_files::kPhotoPrefix, stamp);
  const std::string nedovrsena = path(photo_files::kUnfinishedPrefix, stamp);
  auto predaja = std::make_shared<Predaja>();
  // The routine does not suspend between hiding the buttons and this line, so it cannot be stopped
  // there with nothing to bring them back.
  Vracanje vracanje(*this, predaja);
  auto neuspeh = [&](const std::string& razlog) {
    e.log().error("result screen: no photo taken: " + razlog);
    KratkaPoruka::prikazi(*this, unos::SnimakNijeSacuvan);
    // Nothing to show: the screen asks to be closed.
    if (fajlovi_.empty()) zatvori();
  };

  // The buttons were switched off during this frame; the wait lets a frame without them be drawn
  // before the capture.
  co_await NextFrame{};
  e.releaseUnreferencedAssets();
  // May run after the routine has ended, so it captures no local by reference: predaja is shared,
  // the path is copied, and the job gets its own copy of the image.
  e.captureScreen(1, [predaja, nedovrsena, &e](const Image& ekran) {
    if (predaja->otkazano) return;
    predaja->posao =
        PhotoJob::start(e.background(), e.files(), e.log(), {}, std::make_shared<const Image>(ekran), {}, nedovrsena);
  });
  // A capture that never lands must not keep the buttons hidden.
  const double rok = e.time() + kCekanjeSnimka;
  co_await EndOfFrame{};
  while (!predaja->posao || predaja->posao->state() == PhotoJob::State::Working) {
    co_await dvaFrejma();
    if (e.time() > rok) {
      neuspeh("the capture did not land within " + std::to_string(int(kCekanjeSnimka)) + " s");
      co_return;
    }
  }
  if (predaja->posao->state() != PhotoJob::State::Written) {
    neuspeh(predaja->posao->failure());
    co_return;
  }
  // The photo name is given only to a file written to its end, so a capture cut short never
  // carries it.
  if (!files.rename(nedovrsena, putanja)) {
    neuspeh("the photo could not be stored as " + putanja);
    co_return;
  }
  // From here the file has its final name, and closing the screen during the pause must not cancel
  // the job.
  vracanje.sacuvano();
  std::shared_ptr<const Image> fotografija = predaja->posao->photo();

  co_await WaitSeconds{kPolaPauze};
  co_await WaitSeconds{kPolaPauze};
  // Returning to the app during the pause rereads the folder and may already have listed the
  // photo, hence the search before adding it.
  if (std::find(fajlovi_.begin(), fajlovi_.end(), putanja) == fajlovi_.end()) fajlovi_.push_back(putanja);
  // Cached before it is shown, so that the picture in memory can serve instead of decoding the
  // file just written.
  planes_->cache().put(putanja, *fotografija);
  trenutni_r_b_slike = static_cast<int>(fajlovi_.size()) - 1;
  Prikazi_Sliku(putanja, slika, planes_->visible());
  // Set before the buttons are restored by hand, so that the destructor does not restore them a
  // second time.
  vracanje.zavrseno();
  Ukljuci_one_privremeno_iskljucene_elemente();
}

void ZadnjiEkranSkripta::Prikazi_Sliku(const std::string& put, SceneObject* slika_, Plane& plane) {
  // A photo that is gone hides the plane rather than leave a stale picture.
  bool postoji = engine().files().exists(put);
  if (slika_) slika_->setActive(postoji);
  if (postoji) planes_->show(put, plane);
}

// Steps through the list and wraps at both ends: with three photos, 2 + 1 gives 3 and becomes 0,
// while 0 - 1 gives -1 and becomes 2. The new photo goes onto the spare plane, which the slide
// then brings in.
void ZadnjiEkranSkripta::Sledeca_slika(int plus_minus) {
  if (fajlovi_.empty()) return;
  int n = static_cast<int>(fajlovi_.size());
  trenutni_r_b_slike += plus_minus;
  if (trenutni_r_b_slike >= n) trenutni_r_b_slike = 0;
  if (trenutni_r_b_slike < 0) trenutni_r_b_slike = n - 1;
  Prikazi_Sliku(fajlovi_[static_cast<std::size_t>(trenutni_r_b_slike)], slika_pom, planes_->spare());
  // No lock: a step during a slide starts the slide again.
  stopRoutine("Slajd");
  startRoutine(slajd(plus_minus), "Slajd");
}

Routine ZadnjiEkranSkripta::slajd(int plus_minus) {
  co_await planes_->slide(plus_minus);
  // slika takes over the state of slika_pom, so a photo whose file was gone stays hidden after the
  // slide too.
  if (slika) slika->setActive(slika_pom ? slika_pom->activeSelf() : true);
  if (kolajder) kolajder->setActive(false);
  engine().releaseUnreferencedAssets();
}

void ZadnjiEkranSkripta::Delete() {
  if (fajlovi_.empty()) {
    engine().log().info("result screen: no photo to delete");
    return;
  }
  // A slide under way would bring in what may be the photo deleted.
  stopRoutine("Slajd");
  planes_->rest();
  int n = static_cast<int>(fajlovi_.size());
  trenutni_r_b_slike = std::clamp(trenutni_r_b_slike, 0, n - 1);
  engine().files().remove(fajlovi_[static_cast<std::size_t>(trenutni_r_b_slike)]);
  fajlovi_.erase(fajlovi_.begin() + trenutni_r_b_slike);
  planes_->cache().retain(fajlovi_);
  // Goes to the photo before the deleted one: deleting index 2 of four shows index 1, and deleting
  // index 0 gives -1, which becomes the last photo below. When nothing is left the index stays at
  // -1, a value Share checks for.
  trenutni_r_b_slike -= 1;
  if (fajlovi_.empty()) {
    zatvori();
    return;
  }
  if (trenutni_r_b_slike < 0) trenutni_r_b_slike = static_cast<int>(fajlovi_.size()) - 1;
  Prikazi_Sliku(fajlovi_[static_cast<std::size_t>(trenutni_r_b_slike)], slika, planes_->visible());
}

void ZadnjiEkranSkripta::Share() {
  // Whatever came of an earlier framing, the path now waits for this one.
  putanjaZaSerovanje.clear();
  if (trenutni_r_b_slike < 0 || static_cast<std::size_t>(trenutni_r_b_slike) >= fajlovi_.size()) {
    engine().log().info("result screen: no photo to frame");
    return;
  }
  Engine& e = engine();
  FileSystem& files = e.files();
  const std::string dir = folder();
  // The targets of running jobs count as taken although their files do not exist yet; otherwise
  // two taps within one second would write to the same name.
  auto taken = [&](const std::string& stamp) {
    std::string target = dir + "/" + stamp + ".png";
    return files.exists(target) ||
           std::any_of(framings_.begin(), framings_.end(), [&](const auto& job) { return job->target() == target; });
  };
  std::string stamp = photo_files::firstFreeStamp(e.clock().localNow(), kVremeOkvira, taken);
  Vec2 screen = e.screenSize();
  framings_.push_back(
      FramingJob::start(e.background(), files, e.log(),
                        {fajlovi_[static_cast<std::size_t>(trenutni_r_b_slike)], dir + "/" + stamp + ".png",
                         predefinisanaTekstura, static_cast<int>(screen.x), static_cast<int>(screen.y)}));
}

void ZadnjiEkranSkripta::Share_Twit() { Share(); }

// Drops the finished jobs and keeps the path of a written one. A failed job leaves
// putanjaZaSerovanje as it is, and if several finish together the one started last wins.
void ZadnjiEkranSkripta::pratiOkvire() {
  std::erase_if(framings_, [this](const std::shared_ptr<FramingJob>& job) {
    FramingJob::State state = job->state();
    if (state == FramingJob::State::Written) putanjaZaSerovanje = job->target();
    return state != FramingJob::State::Working;
  });
}

void ZadnjiEkranSkripta::Ukljuci_one_privremeno_iskljucene_elemente() {
  switchAll(Privremeno_Iskljuci, true);
  PostaviDugmice();
}

void ZadnjiEkranSkripta::PostaviDugmice() {
  std::vector<SceneObject*> active;
  for (SceneObject* dugme : dugmici)
    if (dugme && dugme->activeSelf()) active.push_back(dugme);
  // Row n - 1 holds the x positions for n buttons: two active ones stand at -1.2 and 1.2, three at
  // -1.75, 0 and 1.75.
  static const std::vector<std::vector<float>> kMesta = {
      {0}, {-1.2f, 1.2f}, {-1.75f, 0, 1.75f}, {-2, -0.666f, 0.666f, 2}};
  if (active.empty()) {
    if (dugme_delete) dugme_delete->setLocalPosition({0, -4, 0});
    return;
  }
  // Four places at most; a fifth active button keeps where it was.
  const std::vector<float>& mesta = kMesta[std::min<std::size_t>(active.size(), kMesta.size()) - 1];
  // Runs over the places, which never outnumber the active buttons, so active[i] is in range.
  for (std::size_t i = 0; i < mesta.size(); ++i) active[i]->setLocalPosition({mesta[i], -4, 0});
}

void ZadnjiEkranSkripta::Klik_na_dole_na_dugme(SceneObject* dugme) {
  if (!dugme || dugme->childCount() < 2) return;
  // Swaps looks 0 and 1 of the second child; vratiIzgledDugmeta swaps them back, and needs the
  // button remembered below to do so.
  swapLooks(&dugme->child(1), 0, 1);
  pustena_animacija_dugmeta = true;
  transform_koji_se_animira = dugme;
}

void ZadnjiEkranSkripta::vratiIzgledDugmeta() {
  // Called on release and on closing alike; the flag keeps the second call from swapping the looks
  // again.
  if (!pustena_animacija_dugmeta) return;
  if (transform_koji_se_animira && transform_koji_se_animira->childCount() >= 2)
    swapLooks(&transform_koji_se_animira->child(1), 1, 0);
  pustena_animacija_dugmeta = false;
  transform_koji_se_animira = nullptr;
}

// The screen does not switch itself off: it asks the top interface object, which also brings its
// own elements back.
void ZadnjiEkranSkripta::zatvori() { callByName(*this, TopInterfejs, protocol::message::Deaktiviraj_Slikanje); }

void ZadnjiEkranSkripta::onPause(bool paused) {
  if (paused) return;
  // The folder may have changed while the app was paused, so the list is read again on return.
  Osvezi_Listu_Slika();
  if (fajlovi_.empty()) return;
  // The index follows the photo on screen; a photo gone meanwhile gives the newest.
  auto shown = std::find(fajlovi_.begin(), fajlovi_.end(), planes_->visiblePath());
  if (shown != fajlovi_.end()) {
    trenutni_r_b_slike = static_cast<int>(shown - fajlovi_.begin());
  } else {
    trenutni_r_b_slike = static_cast<int>(fajlovi_.size()) - 1;
    Prikazi_Sliku(fajlovi_.back(), slika, planes_->visible());
  }
  PostaviDugmice();
}

void ZadnjiEkranSkripta::update() {
  // Comes before the taps, so a tap that changes the list or the index reaches this call in the
  // next frame.
  planes_->update(fajlovi_, trenutni_r_b_slike);
  pratiOkvire();
  taps_.poll(engine());
}

void ZadnjiEkranSkripta::describe(FieldVisitor& v) const {
  v.field("fajlovi_", fajlovi_);
  v.field("trenutni_r_b_slike", trenutni_r_b_slike);
  v.field("putanja", putanja);
  v.field("putanjaZaSerovanje", putanjaZaSerovanje);
  v.field("pustena_animacija_dugmeta", pustena_animacija_dugmeta);
  v.field("temp_transform", taps_.temp_transform);
}
