#pragma once
#include <stdexcept>

namespace hosts {

// A command that cannot be carried out; the driver reports it as the
// script line's error and stops.
class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hosts
