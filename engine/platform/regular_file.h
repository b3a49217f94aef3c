#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

struct RegularFileRead {
  std::optional<std::string> bytes;
  std::string problem;  // why there are no bytes, e.g. "not a regular file"
};

// The whole of a regular file of at most maxBytes. FIFOs, devices and folders are refused
// without waiting on them (a FIFO with no writer would block open() forever), and a file
// that grows past the cap while it is read is refused too.
RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace engine
