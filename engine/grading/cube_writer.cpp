#include <charconv>
#include <string>

#include "engine/grading/cube_file.h"

namespace engine {

namespace {

void appendNumber(std::string& out, float value) {
  char digits[64];  // room for the widest float in fixed notation
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  out.append(digits, result.ptr);
}

void appendTriple(std::string& out, const Vec3& v) {
  appendNumber(out, v.x);
  out += ' ';
  appendNumber(out, v.y);
  out += ' ';
  appendNumber(out, v.z);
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
    appendTriple(out, lut.domainMin);
    out += "DOMAIN_MAX ";
    appendTriple(out, lut.domainMax);
  }
  for (const Vec3& entry : lut.entries()) appendTriple(out, entry);
  return out;
}

}  // namespace engine
