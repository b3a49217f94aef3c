#pragma once

namespace engine {
class Engine;
}
class Komunikacija;

// The hub's scene object "Komunikacija" with its component. Build it with the
// other long-lived objects, before the screens and before the reminder
// scheduler's object "Notifikacije" (objects go in the order they were made,
// and the closing hub still schedules the reminders through it). Once the
// screens exist, set the hub's references PocetniEkran, HolderKamera,
// kontrolaPocetniEkran, RateDijalog_1 and kontrola_share_menija.
Komunikacija& buildHubObjects(engine::Engine& engine);
