/*
 * Pairs three drawn texts with three delays and hands them to the native side. The texts come from
 * the app context, where the live instance is also registered, while the draw and the delays come
 * from reminder_schedule. Scheduling can be reached by message name through the table; cancelling
 * is a direct method call.
 */
#include "app/core/notifikacije.h"

#include "app/core/app_context.h"
#include "app/core/native_call.h"
#include "app/core/reminder_schedule.h"
#include "app/protocol/protocol.h"
#include "engine/runtime/engine.h"

using namespace engine;

void Notifikacije::awake() {
  Notifikacije*& notif = appContext(*this).notif;
  // A duplicate returns before it touches `notif`, and its own onDestroy then finds a different
  // pointer there and leaves it alone.
  if (notif && notif != this) {
    scene().destroy(object());
    return;
  }
  notif = this;
}

void Notifikacije::onDestroy() {
  Notifikacije*& notif = appContext(*this).notif;
  if (notif == this) notif = nullptr;
}

void Notifikacije::Zakazi_notifikacije() {
  const std::vector<std::string>& tekstovi = appContext(*this).niz_tekstova_za_notifikacije;
  // With fewer than three texts izvuciTekstove would leave empty entries, which would be scheduled
  // as blank reminders.
  if (tekstovi.size() < 3) {
    // Before the text catalogue has loaded a language there is nothing fit to show.
    engine().log().warning("Notifikacije: no reminder texts loaded; no reminders scheduled");
    return;
  }
  auto izvuceni = reminder_schedule::izvuciTekstove(tekstovi, engine().random());
  auto kasnjenja = reminder_schedule::kasnjenja(engine().clock().localNow());
  // One reset precedes the whole batch. A failing call throws, so the reminders after it are not
  // scheduled.
  callNative(engine().native(), protocol::native::ResetujNotifID, NoNativeArgs{});
  for (std::size_t i = 0; i < izvuceni.size(); ++i)
    callNative(engine().native(), protocol::native::Zakazi_notifikaciju, StringAndInt{izvuceni[i], kasnjenja[i]});
}

void Notifikacije::Otkazi_sve_notifikacije() {
  callNative(engine().native(), protocol::native::Otkazi_sve_notifikacije, NoNativeArgs{});
}

const MessageTable* Notifikacije::messages() const {
  static const MessageTable table = MessageTable::of<Notifikacije>()
                                        .on(protocol::message::Zakazi_notifikacije, &Notifikacije::Zakazi_notifikacije)
                                        .build();
  return &table;
}

void Notifikacije::describe(FieldVisitor& v) const {
  const Notifikacije* notif = appContext(*this).notif;
  v.field("notif", notif ? &notif->object() : nullptr);
}
