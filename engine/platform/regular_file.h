#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/byte_source.h"

namespace engine {

struct RegularFileRead {
  std::optional<std::string> bytes;
  std::string problem;  // why there are no bytes, e.g. "not a regular file"
};

// The whole of a regular file of at most maxBytes. FIFOs, devices and folders are refused
// without waiting on them (a FIFO with no writer would block open() forever), and a file
// that grows past the cap while it is read is refused too.
RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes);

struct RegularFileOpen {
  std::unique_ptr<ByteSource> file;
  std::size_t size = 0;  // when it was opened
  std::string problem;   // why there is no file
};

// The same regular file read in chunks: refused on opening as readRegularFile refuses
// it, and a read that takes it past maxBytes fails.
RegularFileOpen openRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace engine
