/*
 * Works out when reminders are due and which texts they carry, from its arguments alone. kasnjenja
 * turns the weekday into two day offsets and each offset into seconds, after a fixed first delay.
 * izvuciTekstove draws the texts independently of the times.
 */
#include "app/core/reminder_schedule.h"

#include "engine/platform/random.h"

using engine::DateTime;
using engine::DayOfWeek;

namespace reminder_schedule {

// Monday gives 4 and 5, that week's Friday and Saturday. On Thursday, Friday is only a day away,
// so Saturday (2) comes first and the next week's Friday (8) second.
std::array<int, 2> daniDoVecernjihPodsetnika(DayOfWeek danas) {
  switch (danas) {
    case DayOfWeek::Monday: return {4, 5};
    case DayOfWeek::Tuesday: return {3, 4};
    case DayOfWeek::Wednesday: return {2, 3};
    case DayOfWeek::Thursday: return {2, 8};
    case DayOfWeek::Friday: return {7, 8};
    case DayOfWeek::Saturday: return {6, 7};
    case DayOfWeek::Sunday: return {5, 6};
  }
  return {5, 6};
}

int sekundeDoVeceri(const DateTime& sadaLokalno, int dana) {
  // Counts from midnight of the target date: Monday 20:00 with offset 4 gives 4 days and 1 hour,
  // 349200 seconds.
  DateTime cilj = sadaLokalno.date().addDays(dana).addMilliseconds(std::int64_t{kSatVecernjegPodsetnika} * 3600 * 1000);
  return static_cast<int>((cilj.unixMilliseconds() - sadaLokalno.unixMilliseconds()) / 1000);
}

std::array<int, 3> kasnjenja(const DateTime& sadaLokalno) {
  auto [drugi, treci] = daniDoVecernjihPodsetnika(sadaLokalno.dayOfWeek());
  return {kPrviPodsetnikSekundi, sekundeDoVeceri(sadaLokalno, drugi), sekundeDoVeceri(sadaLokalno, treci)};
}

std::array<std::string, 3> izvuciTekstove(std::vector<std::string> tekstovi, engine::Random& random) {
  std::array<std::string, 3> izvuceni;
  // Erasing each drawn text prevents repeats, and the by-value parameter keeps the caller's list
  // intact.
  for (std::string& tekst : izvuceni) {
    if (tekstovi.empty()) break;
    auto i = static_cast<std::size_t>(random.range(0, static_cast<int>(tekstovi.size())));
    tekst = std::move(tekstovi[i]);
    tekstovi.erase(tekstovi.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return izvuceni;
}

}  // namespace reminder_schedule
