#include <charconv>
#include <string>

#include "engine/grading/cube_file.h"

namespace engine {

namespace {

// The shortest text that reads back as the same float: a table rounded to six
// decimals grades a step differently where a value sits at a rounding edge of
// the packed grade, and a domain so rounded could come out narrower than the
// reader accepts.
void appendExactNumber(std::string& out, float value) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void appendTriple(std::string& out, const Vec3& v, void (*append)(std::string&, float)) {
  append(out, v.x);
  out += ' ';
  append(out, v.y);
  out += ' ';
  append(out, v.z);
  out += '\n';
}

}  // namespace

std::string writeCube(const Lut3D& lut, std::string_view title) {
  std::string out;
  out.reserve(64 + lut.entries().size() * 27);
  out += "TITLE \"";
  // The title is one quoted line: quotes and line breaks cannot be in it.
  for (char c : title) out += c == '"' || c == '\n' || c == '\r' ? ' ' : c;
  out += "\"\nLUT_3D_SIZE " + std::to_string(lut.size()) + "\n";
  if (!lut.hasUnitDomain()) {
    out += "DOMAIN_MIN ";
    appendTriple(out, lut.domainMin, appendExactNumber);
    out += "DOMAIN_MAX ";
    appendTriple(out, lut.domainMax, appendExactNumber);
  }
  for (const Vec3& entry : lut.entries()) appendTriple(out, entry, appendExactNumber);
  return out;
}

}  // namespace engine
