#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

namespace hosts::testing {

// A display for the window tests. A private Xvfb when one is installed: no
// window manager moves, covers or resizes the window there, and nothing pops
// up on the developer's desktop. Else the session's own $DISPLAY.
class TestDisplay {
 public:
  // Nothing, and why, when there is no display to test on.
  static std::unique_ptr<TestDisplay> open(std::string& whyNot);
  ~TestDisplay();  // stops the Xvfb it started
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

 private:
  TestDisplay() = default;
  pid_t server_ = -1;
};

}  // namespace hosts::testing
