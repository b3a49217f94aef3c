#pragma once
#include <string>

#include "engine/core/log.h"

namespace hosts {

// Appends one analytics event to a local log file, "<time>\t<name>" a line;
// nothing is sent anywhere. Control characters in the name become spaces so
// a name cannot forge a line. False after a logged failure.
bool appendEvent(const std::string& file, const std::string& time, const std::string& name, engine::Log& log);

}  // namespace hosts
