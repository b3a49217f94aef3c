#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/platform/date_time.h"

namespace engine {
class Random;
}

// When and with what the three weekly reminders come: one a day after the
// app went to the background, two on the coming Friday and Saturday
// evenings, at least two days ahead.
namespace reminder_schedule {

inline constexpr int kPrviPodsetnikSekundi = 86400;
inline constexpr int kSatVecernjegPodsetnika = 21;

// Day offsets from today's date of the second and third reminder.
std::array<int, 2> daniDoVecernjihPodsetnika(engine::DayOfWeek danas);

// Whole seconds (truncated) from a local reading to 21:00 on its date plus the offset.
int sekundeDoVeceri(const engine::DateTime& sadaLokalno, int dana);

// The three delays for a move to the background at this local time.
std::array<int, 3> kasnjenja(const engine::DateTime& sadaLokalno);

// Three of the texts, drawn without repetition, in draw order.
std::array<std::string, 3> izvuciTekstove(std::vector<std::string> tekstovi, engine::Random& random);

}  // namespace reminder_schedule
