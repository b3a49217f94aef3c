// Writes a random driver script for the monkey soak: taps anywhere and on the colliders of
// a state dump, drags, several fingers at once, keys, pause and resume, native answers
// with odd arguments, clock jumps and screenshots. The same seed gives the same script.
// Usage: soak_script SEED COMMANDS WIDTH HEIGHT SCREENSHOT_FOLDER DUMP.json...
#include <charconv>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/protocol/protocol.h"
#include "hosts/headless/script_tokenizer.h"

namespace {

// Arguments a native side should never send, and some it does.
const std::vector<std::string> kOddArguments = {
    "",
    "0",
    "1",
    "-1",
    "2147483647",
    "-2147483648",
    "9223372036854775807",
    "-9223372036854775808",
    "99999999999999999999",
    "1e300",
    "nan",
    "#",
    "##",
    "3#",
    "2#com.whatsapp#",
    "#com.instagram.android",
    "file:///tmp/none.png",
    "/dev/zero",
    "/",
    "../../etc/passwd",
    "12/22/2026 10:00:00",
    "13/45/9999 99:99:99",
    "\xEF\xBB\xBF"
    "bom",
    "Ћирилица 日本語 🙂",
    "\x01\x02\x7f",
    "\\",
    "\"",
    std::string(5000, 'x'),
};

// A single generator feeds the choices made here, so adding, removing or reordering a draw changes
// the rest of the script for a given seed.
class ScriptWriter {
 public:
  ScriptWriter(std::uint32_t seed, int width, int height, std::vector<std::string> colliders)
      : random_(seed), width_(width), height_(height), colliders_(std::move(colliders)) {}

  // The returned text may hold several lines but has no newline at its end, because main() adds
  // one. The index matters only for naming screenshots.
  std::string command(int index, const std::string& shots) {
    // A weight's position is its case number, so a new weight in the middle shifts the cases after
    // it. The weights add up to 93, which makes a plain tap come up about 20 times in 93. The
    // thirteenth weight, index 12, lands in the default branch.
    switch (pick({20, 14, 9, 7, 8, 9, 4, 3, 10, 4, 1, 2, 2})) {
      case 0: return "tap " + x() + " " + y();
      // With no colliders any() would ask for a number between 0 and -1, which the distribution
      // does not accept, so a single frame stands in.
      case 1: return colliders_.empty() ? "frames 1" : "tap-object " + quote(any(colliders_)) + " if-active";
      case 2: return "drag " + x() + " " + y() + " " + x() + " " + y() + " " + std::to_string(between(1, 20));
      case 3: return fingers();
      case 4:
        // Three draws in four are nonzero and give a short key press; a zero gives a held key.
        return between(0, 3) ? "key " + any(kKeys) : "hold-key " + any(kKeys) + " " + std::to_string(between(1, 10));
      case 5: return "frames " + std::to_string(between(0, 30));
      // Dividing by 1000.0 keeps the fraction: a draw of 1234 is written as 1.234000.
      case 6: return "wait " + std::to_string(between(0, 3000) / 1000.0);
      // The flag flips before the word is chosen, so the two words strictly alternate, beginning
      // with pause.
      case 7: return paused_ = !paused_, paused_ ? "pause" : "resume";
      case 8: return nativeAnswer();
      case 9: return "advance-clock " + any(kClockJumps);
      case 10: return "clock " + any(kClocks);
      // Screenshots share four names in turn: index 5 writes soak-1.png, the same name as index 1.
      case 11: return "screenshot " + quote(shots + "/soak-" + std::to_string(index % 4) + ".png");
      // Three lines that count as one command, so a press made here is followed by its own
      // release.
      default: return "press " + x() + " " + y() + "\nmove " + x() + " " + y() + "\nrelease " + x() + " " + y();
    }
  }

 private:
  static inline const std::vector<std::string> kKeys = {"back", "space", "a", "z", "q"};
  static inline const std::vector<std::string> kClockJumps = {"1",        "59",          "3600", "86400", "-86400",
                                                              "31536000", "-3153600000", "1e15", "0.001"};
  static inline const std::vector<std::string> kClocks = {"2026-12-22T10:00:00Z", "1970-01-01T00:00:00Z",
                                                          "2038-01-19T03:14:08Z", "9999-12-31T23:59:59Z",
                                                          "0001-01-01T00:00:00Z", "2024-02-29T12:00:00+14:00"};

  // Both ends are included, and low must not be above high.
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::size_t pick(std::initializer_list<double> weights) {
    std::discrete_distribution<std::size_t> choice(weights);
    return choice(random_);
  }
  // The list must not be empty, and the reference returned points into it, so it is valid only as
  // long as the list is.
  template <class List>
  const std::string& any(const List& list) {
    return list[static_cast<std::size_t>(between(0, static_cast<int>(list.size()) - 1))];
  }
  // Mostly on the screen, now and then just off it.
  std::string coordinate(int size) { return std::to_string(between(-size / 20, size + size / 20)); }
  // A width of 1000 gives -50 to 1050. Below 20 the margin divides down to zero, but the size
  // itself can still be drawn, which is one past the last pixel.
  std::string x() { return coordinate(width_); }
  std::string y() { return coordinate(height_); }
  static std::string quote(const std::string& text) { return hosts::quoteScriptToken(text); }

  // Ids restart at 0 in each gesture, so a finger left down by an earlier one can be sent down
  // again. All fingers go down before the first frame, which makes them overlap. One finger in six
  // stays unlifted.
  std::string fingers() {
    const int count = between(2, 5);
    std::string lines;
    for (int id = 0; id < count; ++id) lines += "touch " + std::to_string(id) + " down " + x() + " " + y() + "\n";
    lines += "frames 1\n";
    for (int id = 0; id < count; ++id) lines += "touch " + std::to_string(id) + " move " + x() + " " + y() + "\n";
    lines += "frames 1\n";
    // Now and then a finger is never lifted, as when the app is left mid-gesture.
    for (int id = 0; id < count; ++id)
      if (between(0, 5)) lines += "touch " + std::to_string(id) + " up " + x() + " " + y() + "\n";
    return lines + "frames 1";
  }

  // The callback names are copied into a vector of strings because any() returns a string
  // reference. That reference is used only while the local vector lives.
  std::string nativeAnswer() {
    std::vector<std::string> methods(std::begin(protocol::callback::kAll), std::end(protocol::callback::kAll));
    const std::string& method = any(methods);
    // One answer in five carries no argument at all, which differs from sending an empty quoted
    // one.
    if (between(0, 4) == 0) return "native " + method;
    return "native " + method + " " + quote(any(kOddArguments));
  }

  std::mt19937 random_;
  int width_, height_;
  std::vector<std::string> colliders_;
  // This follows the words written to the script, not the state of the app, and assumes the app
  // starts unpaused.
  bool paused_ = false;
};

// Names are appended without removing duplicates, so an object found in two dumps is twice as
// likely to be tapped. A dump that can't be opened or parsed adds nothing.
void addCollidersOf(const std::string& dumpPath, std::vector<std::string>& objects) {
  std::ifstream file(dumpPath);
  // The final false turns off exceptions, so bad JSON comes back as a discarded value.
  const nlohmann::json dump = nlohmann::json::parse(file, nullptr, false);
  if (dump.is_discarded() || !dump.contains("components")) return;
  for (const auto& collider : dump["components"].value("BoxCollider", nlohmann::json::array()))
    if (collider.contains("object")) objects.push_back(collider["object"].get<std::string>());
}

// The whole text must be a decimal number of zero or more. "12x" stops early, an empty text has no
// digits and a too large value reports an error, so all three give nullopt.
std::optional<long long> number(const char* text) {
  long long value = 0;
  const std::string_view view(text);
  auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc() || end != view.data() + view.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  // Five arguments plus the program name are required; the dumps after them are optional.
  const bool enough = argc >= 6;
  const auto seed = enough ? number(argv[1]) : std::nullopt;
  const auto commands = enough ? number(argv[2]) : std::nullopt;
  const auto width = enough ? number(argv[3]) : std::nullopt;
  const auto height = enough ? number(argv[4]) : std::nullopt;
  if (!seed || !commands || !width || !height || *width < 1 || *height < 1) {
    std::cerr << "usage: soak_script SEED COMMANDS WIDTH HEIGHT SCREENSHOT_FOLDER DUMP.json...\n";
    return 2;
  }
  std::vector<std::string> colliders;
  for (int i = 6; i < argc; ++i) addCollidersOf(argv[i], colliders);
  // The seed is reduced to 32 bits, so 4294967297 gives the same script as 1.
  ScriptWriter writer(static_cast<std::uint32_t>(*seed), static_cast<int>(*width), static_cast<int>(*height),
                      std::move(colliders));
  for (long long i = 0; i < *commands; ++i) std::cout << writer.command(int(i), argv[5]) << "\n";
  // The last toggle may have been a pause, so the script ends by resuming and running two more
  // frames.
  std::cout << "resume\nframes 2\n";
  return 0;
}
