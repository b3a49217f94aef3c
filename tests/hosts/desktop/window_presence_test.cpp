/*
 * Feeds SDL window events to a WindowPresence and checks when the app counts as being in the
 * background. update() takes one event and tells whether that state changed, and inBackground()
 * gives the state itself, so the tests cover both the final state and the reports on the way.
 */
#include "hosts/desktop/window_presence.h"

#include <gtest/gtest.h>

#include <vector>

namespace hosts {
namespace {

TEST(WindowPresence, MinimisingHidingAndLosingFocusGoToTheBackground) {
  struct Case {
    const char* name;
    std::vector<SDL_WindowEventID> events;
    bool inBackground;
  };
  // The order of the events matters. Gaining focus does not undo minimising, but a restore ends
  // the background even after a focus loss with no gain following it.
  const Case cases[] = {
      {"just opened", {}, false},
      {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true},
      {"minimised, restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false},
      {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, true},
      {"focus lost, gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
      {"minimised with focus, restored without it",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED},
       false},
      {"minimised, focus back before the window", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}, true},
      {"hidden", {SDL_WINDOWEVENT_HIDDEN}, true},
      {"hidden, shown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false},
      {"minimised, maximised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED}, false},
      {"moved and resized", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED}, false},
  };
  for (const Case& c : cases) {
    WindowPresence presence;
    for (SDL_WindowEventID id : c.events) {
      // Everything but the event id stays zero, so the outcome rests on the id alone.
      SDL_WindowEvent event{};
      event.event = id;
      presence.update(event);
    }
    EXPECT_EQ(presence.inBackground(), c.inBackground) << c.name;
  }
}

TEST(WindowPresence, ReportsOnlyTheChanges) {
  WindowPresence presence;
  auto update = [&](SDL_WindowEventID id) {
    SDL_WindowEvent event{};
    event.event = id;
    return presence.update(event);
  };
  EXPECT_TRUE(update(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(update(SDL_WINDOWEVENT_FOCUS_LOST)) << "already in the background";
  EXPECT_TRUE(update(SDL_WINDOWEVENT_RESTORED));
  // The restore has already brought the app back, so gaining focus is no further change.
  EXPECT_FALSE(update(SDL_WINDOWEVENT_FOCUS_GAINED));
}

}  // namespace
}  // namespace hosts
