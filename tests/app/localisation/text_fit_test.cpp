#include "app/localisation/text_fit.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/core/app_context.h"
#include "app/localisation/jezici.h"
#include "app/scene/scene_entry.h"
#include "app/scene/text_catalogue.h"
#include "tests/app/app_fixture.h"

namespace {

class TextFit : public app_testing::AppFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Every text of every language stays inside its box, clear of the buttons
// beside it, on the smallest phone screen and the tablet's 3:4 shape.
TEST_P(TextFit, EveryTextOfEveryLanguageStaysInItsBox) {
  auto [width, height] = GetParam();
  startEngine(width, height);
  buildScene(*engine);
  openCameraScreen();  // its controls are placed for the screen's shape when it opens
  frames(3);
  std::ostringstream found;
  int count = 0;
  for (int jezik = 0; jezik < jezici::kBrojJezika; ++jezik)
    for (const text_fit::Prekoracenje& p : text_fit::proveriJezik(*engine, *app().katalog, jezik, runTimeTexts())) {
      found << p.jezik << " " << p.putanja << " \"" << p.tekst << "\" "
            << (p.prepreka.empty() ? "leaves its box" : "covers " + p.prepreka) << ", fits at scale "
            << p.skalaKojaStaje << "\n";
      ++count;
    }
  EXPECT_EQ(count, 0) << found.str();
}

INSTANTIATE_TEST_SUITE_P(SmallestScreens, TextFit, ::testing::Values(std::pair{720, 1280}, std::pair{1536, 2048}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
