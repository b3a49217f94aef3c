/*
 * Turns the text of a clip file into an immutable clip, or into one log line and a null pointer.
 * Each line is split into tokens and passed to a reader, which collects curves, keys and events in
 * file order. Checks that need the whole file, such as the length, wait until the last line is
 * read. Every complaint is thrown as a ClipError and caught in one place, so the first one ends
 * the parse and no partial clip gets out.
 */
#include "engine/animation/clip_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/assets/asset_cache.h"

namespace engine {
namespace {

// The flag keeps quoted text apart from bare words: a quoted 12 is never read as a number.
struct Token {
  std::string text;
  bool quoted = false;
};

// A line's complaint; caught once and turned into the log line.
struct ClipError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Splits on spaces, tabs and carriage returns, so files with Windows line ends read the same. A #
// starts a comment except inside quotes, which may also hold spaces; there is no escape for a
// quote within quotes.
std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) throw ClipError("a quote is not closed");
      tokens.push_back({std::string(line.substr(i + 1, end - i - 1)), true});
      i = end + 1;
    } else {
      // A bare word also ends at # or a quote, so walk#fast gives the single token walk.
      std::size_t end = line.find_first_of(" \t\r#\"", i);
      if (end == std::string_view::npos) end = line.size();
      tokens.push_back({std::string(line.substr(i, end - i)), false});
      i = end;
    }
  }
  return tokens;
}

// The whole token must be a number: 1.5 passes, 1.5s does not. from_chars accepts inf and nan,
// hence the test for a finite value.
std::optional<float> number(const Token& t) {
  if (t.quoted) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
  if (ec != std::errc() || end != t.text.data() + t.text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

float timeIn(const Token& t, std::string_view what) {
  std::optional<float> v = number(t);
  if (!v) throw ClipError(std::string(what) + " " + inQuotes(t.text) + " is not a number");
  if (*v < 0) throw ClipError(std::string(what) + " " + t.text + " is negative");
  return *v;
}

std::optional<Tangent> parseTangent(std::string_view s) {
  if (s == "constant") return Tangent::Constant;
  if (s == "linear") return Tangent::Linear;
  if (s == "smooth") return Tangent::Smooth;
  return std::nullopt;
}

Tangent tangentIn(const Token& t) {
  if (auto tangent = parseTangent(t.text)) return *tangent;
  throw ClipError("unknown tangent " + inQuotes(t.text) + " (constant, linear or smooth)");
}

// The limits count the keyword too: "length 2" is two tokens.
void expectCount(const std::vector<Token>& tokens, std::size_t least, std::size_t most, std::string_view usage) {
  if (tokens.size() < least || tokens.size() > most) throw ClipError("expected \"" + std::string(usage) + "\"");
}

// A bare 12 becomes an int; a quoted 12, or a bare 1.5, where from_chars stops at the dot, stays
// text.
MessageArg eventArgument(const Token& t) {
  int value = 0;
  auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), value);
  if (!t.quoted && ec == std::errc() && end == t.text.data() + t.text.size()) return value;
  return t.text;
}

// Cuts at the first dot of the file name: clips/walk.v2.clip gives walk. Without a dot the whole
// file name is kept.
std::string stemOf(const std::string& source) {
  std::size_t slash = source.find_last_of('/');
  std::string file = slash == std::string::npos ? source : source.substr(slash + 1);
  return file.substr(0, file.find('.'));
}

// The curve being read, with the line that opened it for later complaints.
struct OpenCurve {
  std::string path;
  AnimatedProperty property;
  Tangent tangent;
  std::vector<Keyframe> keys;
  int line;
};

// Holds the state of one parse: read() takes the lines in order, then finish() moves the contents
// out, so a reader serves for one clip.
class ClipReader {
 public:
  explicit ClipReader(const std::string& source) { clip_.name = stemOf(source); }

  void read(const std::vector<Token>& t, int line) {
    const std::string& word = t[0].text;
    // A key line has no keyword, so a bare number in first place marks it. The token list must not
    // be empty, which parseClip() makes sure of.
    if (number(t[0])) return key(t);
    if (word == "clip") {
      expectCount(t, 2, 2, "clip NAME");
      once(seenName_, "clip");
      clip_.name = t[1].text;
    } else if (word == "length") {
      expectCount(t, 2, 2, "length SECONDS");
      once(seenLength_, "length");
      length_ = timeIn(t[1], "length");
    } else if (word == "wrap") {
      expectCount(t, 2, 2, "wrap once|loop|ping-pong|clamp-forever");
      once(seenWrap_, "wrap");
      auto wrap = parseWrapMode(t[1].text);
      if (!wrap)
        throw ClipError("unknown wrap mode " + inQuotes(t[1].text) + " (once, loop, ping-pong or clamp-forever)");
      clip_.wrap = *wrap;
    } else if (word == "curve") {
      curve(t, line);
    } else if (word == "event") {
      expectCount(t, 3, 4, "event TIME METHOD [ARGUMENT]");
      events_.push_back(
          {{timeIn(t[1], "event time"), t[2].text, t.size() == 4 ? eventArgument(t[3]) : MessageArg{}}, line});
    } else {
      throw ClipError("unknown line " + inQuotes(word) + " (clip, length, wrap, curve, event or a key)");
    }
  }

  // Checks what only the whole clip shows; returns the line at fault, if any.
  ClipPtr finish(int& faultLine) {
    // Comes first because the loops below call back() on each curve's keys, which needs at least
    // one key. The line is set before the throw, so the log names the curve and not the end of the
    // file.
    for (const OpenCurve& c : curves_) {
      faultLine = c.line;
      if (c.keys.empty()) throw ClipError("curve " + std::string(propertyName(c.property)) + " has no keys");
    }
    float end = 0;
    for (const OpenCurve& c : curves_) end = std::max(end, c.keys.back().time);
    for (const auto& [event, line] : events_) end = std::max(end, event.time);
    // Checked only now because the length line may follow the curves and events. Without one, the
    // latest key or event sets the length: keys ending at 1.5 and 2 with an event at 2.5 give 2.5.
    // A key exactly at a given length is allowed.
    if (seenLength_) {
      for (const OpenCurve& c : curves_) {
        faultLine = c.line;
        if (c.keys.back().time > length_) throw ClipError("a key of this curve lies after the clip's length");
      }
      for (const auto& [event, line] : events_) {
        faultLine = line;
        if (event.time > length_) throw ClipError("the event lies after the clip's length");
      }
    }
    clip_.length = seenLength_ ? length_ : end;
    for (OpenCurve& c : curves_) clip_.curves.push_back({c.path, c.property, AnimationCurve(std::move(c.keys))});
    // The sort is stable, so events at the same time keep their order in the file.
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.first.time < b.first.time; });
    for (auto& [event, line] : events_) clip_.events.push_back(std::move(event));
    return std::make_shared<const AnimationClip>(std::move(clip_));
  }

 private:
  static void once(bool& seen, std::string_view what) {
    if (seen) throw ClipError(std::string(what) + " is given twice");
    seen = true;
  }

  // curve PROPERTY [TANGENT] [on PATH]
  void curve(const std::vector<Token>& t, int line) {
    const char* usage = "curve PROPERTY [TANGENT] [on PATH]";
    if (t.size() < 2) throw ClipError(std::string("expected \"") + usage + "\"");
    auto property = parseProperty(t[1].text);
    if (!property)
      throw ClipError("unknown property " + inQuotes(t[1].text) +
                      " (position.x, rotation.z, scale.y, color.a, active and the like)");
    std::size_t next = 2;
    Tangent tangent = Tangent::Smooth;
    // The word "on" is ruled out first, or it would be refused as an unknown tangent.
    if (next < t.size() && t[next].text != "on") tangent = tangentIn(t[next++]);
    std::string path;
    if (next < t.size()) {
      // For "curve scale.x linear on Shadow" the tangent moves next to 3, and 3 + 2 equals the
      // five tokens. A missing path or a surplus word breaks the equality.
      if (t[next].text != "on" || next + 2 != t.size()) throw ClipError(std::string("expected \"") + usage + "\"");
      path = t[next + 1].text;
    }
    if (*property == AnimatedProperty::Active && path.empty())
      throw ClipError("active can only be animated on a child: switching the animated object off would stop the clip");
    for (const OpenCurve& c : curves_)
      if (c.path == path && c.property == *property)
        throw ClipError("a second curve for " + std::string(propertyName(*property)) +
                        (path.empty() ? "" : " on " + path));
    curves_.push_back({path, *property, tangent, {}, line});
  }

  // TIME VALUE [TANGENT]
  void key(const std::vector<Token>& t) {
    expectCount(t, 2, 3, "TIME VALUE [TANGENT]");
    if (curves_.empty()) throw ClipError("a key before any curve line");
    // Keys belong to the curve line opened last.
    OpenCurve& c = curves_.back();
    float time = timeIn(t[0], "key time");
    std::optional<float> value = number(t[1]);
    if (!value) throw ClipError("key value " + inQuotes(t[1].text) + " is not a number");
    // Strictly rising times keep the curve's binary search valid and the time difference its
    // slopes are divided by above zero.
    if (!c.keys.empty() && time <= c.keys.back().time) throw ClipError("keys must come in increasing time order");
    // A tangent given on a key counts for that key alone; later keys fall back to the curve's own.
    Tangent tangent = t.size() == 3 ? tangentIn(t[2]) : c.tangent;
    c.keys.push_back({time, *value, tangent});
  }

  AnimationClip clip_;
  std::vector<OpenCurve> curves_;
  // Each event keeps its line number until finish(), which may have to name it in a complaint.
  std::vector<std::pair<ClipEvent, int>> events_;
  float length_ = 0;
  bool seenName_ = false, seenLength_ = false, seenWrap_ = false;
};

}  // namespace

ClipPtr parseClip(std::string_view text, const std::string& source, Log& log) {
  ClipReader reader(source);
  int lineNumber = 0;
  try {
    std::size_t start = 0;
    // The last line needs no newline: end becomes the text's size and start then passes it, which
    // ends the loop. Empty text is read as one blank line and gives a clip without curves and of
    // length 0.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++lineNumber;
      std::vector<Token> tokens = tokenize(text.substr(start, end - start));
      if (!tokens.empty()) reader.read(tokens, lineNumber);
      start = end + 1;
    }
    // Passed by reference, so finish() can swap the last line's number for the one at fault before
    // the handler logs it.
    return reader.finish(lineNumber);
  } catch (const ClipError& e) {
    log.warning(source + ":" + std::to_string(lineNumber) + ": " + e.what() + "; clip refused");
    return nullptr;
  }
}

// The asset name doubles as the source, so it appears in the log lines and supplies the clip's
// name when the file gives none.
ClipPtr loadClip(AssetCache& assets, Log& log, const std::string& name) {
  std::optional<std::string> text = assets.text(name);
  return text ? parseClip(*text, name, log) : nullptr;
}

}  // namespace engine
