/*
 * Writes a DateTime as text from a pattern and reads it back with the same pattern. Both
 * directions split the pattern with tokenizeDatePattern and handle the tokens from left to right.
 * Formatting appends each token to one output string, and an empty F fraction may take back a
 * point already written there. Parsing only gathers values in ParsedFields; assemble combines them
 * once the whole text has matched, because fields such as the hour and its AM/PM mark may come in
 * either order.
 */
#include "engine/platform/date_format.h"

#include <cstdlib>

#include "engine/platform/date_pattern.h"
#include "engine/platform/date_text_reader.h"

namespace engine {
namespace {

constexpr int kPivotYear = 2049;  // two-digit years read as 1950..2049

// Pads on the left but never cuts: 7 with two digits gives "07", while 2024 stays "2024". A
// negative value would get its zeros before the sign, so appendOffset passes magnitudes.
void appendNumber(std::string& out, long long value, int minimumDigits) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < minimumDigits) out.append(minimumDigits - digits.size(), '0');
  out += digits;
}

// The style is the run length of z. For 330 minutes, 1 gives "+5", 2 gives "+05" and 3 gives
// "+05:30". The sign is written apart from the magnitude, so -30 in style 3 gives "-00:30".
void appendOffset(std::string& out, int minutes, int style) {
  out += minutes < 0 ? '-' : '+';
  const int magnitude = std::abs(minutes);
  appendNumber(out, magnitude / 60, style == 1 ? 1 : 2);
  if (style >= 3) {
    out += ':';
    appendNumber(out, magnitude % 60, 2);
  }
}

// The first character of a designator, which may be a multi-byte UTF-8 sequence.
std::string_view firstCharacter(std::string_view text) {
  if (text.empty()) return text;
  // UTF-8 continuation bytes have 10 as their top two bits, so the view stops before the next lead
  // byte.
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return text.substr(0, length);
}

// Seven decimal digits of the fraction of a second, as in a 100 ns tick count.
std::string fractionDigits(const DateTime& value, int count) {
  std::string digits;
  // 45 ms becomes "0450000", of which two digits are "04": the fraction is cut, not rounded. The
  // tokenizer caps the count at seven.
  appendNumber(digits, value.millisecond() * 10000LL, 7);
  return digits.substr(0, count);
}

int offsetFor(const DateTime& value, const DateFormatOptions& options) {
  return value.kind() == DateTimeKind::Utc ? 0 : options.utcOffsetMinutes;
}

void formatToken(std::string& out, const DatePatternToken& token, const DateTime& value, const DateNames& names,
                 const DateFormatOptions& options) {
  const int count = token.count;
  switch (token.letter) {
    case 0: out += token.literal; break;
    // 2005 gives "5" for y, "05" for yy and "02005" for yyyyy.
    case 'y': appendNumber(out, count <= 2 ? value.year() % 100 : value.year(), count == 1 ? 1 : count); break;
    case 'M':
      if (count <= 2)
        appendNumber(out, value.month(), count);
      else
        out += (count == 3 ? names.abbreviatedMonths : names.months)[value.month() - 1];
      break;
    case 'd':
      // The day name arrays must follow the numeric order of DayOfWeek; parseToken casts the index
      // back the same way.
      if (count <= 2)
        appendNumber(out, value.day(), count);
      else
        out += (count == 3 ? names.abbreviatedDays : names.days)[static_cast<int>(value.dayOfWeek())];
      break;
    // Hour 0 gives 11 % 12 + 1 = 12 and hour 13 gives 24 % 12 + 1 = 1, so the result runs from 1
    // to 12.
    case 'h': appendNumber(out, (value.hour() + 11) % 12 + 1, std::min(count, 2)); break;
    case 'H': appendNumber(out, value.hour(), std::min(count, 2)); break;
    case 'm': appendNumber(out, value.minute(), std::min(count, 2)); break;
    case 's': appendNumber(out, value.second(), std::min(count, 2)); break;
    case 'f': out += fractionDigits(value, count); break;
    case 'F': {
      std::string digits = fractionDigits(value, count);
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      // An empty fraction takes its decimal point with it, so "ss.FFF" gives "05", not "05.".
      if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
      out += digits;
      break;
    }
    case 't': {
      const std::string& designator = value.hour() < 12 ? names.am : names.pm;
      out += count == 1 ? firstCharacter(designator) : std::string_view(designator);
      break;
    }
    case 'K':
      if (value.kind() == DateTimeKind::Utc)
        out += 'Z';
      else
        appendOffset(out, options.utcOffsetMinutes, 3);
      break;
    case 'z': appendOffset(out, offsetFor(value, options), std::min(count, 3)); break;
  }
}

// Index of the longest name that the text starts with.
std::optional<int> readName(DateTextReader& reader, const std::string* names, int nameCount) {
  std::optional<int> best;
  for (int i = 0; i < nameCount; ++i) {
    // Each name is tried on a copy, so the real reader moves just once, past the longest match, or
    // not at all.
    DateTextReader probe = reader;
    if (!names[i].empty() && probe.consumeIgnoringCase(names[i]) && (!best || names[i].size() > names[*best].size()))
      best = i;
  }
  if (best) reader.consumeIgnoringCase(names[*best]);
  return best;
}

// Values collected from the text; the defaults stand for fields that the pattern lacks. The
// optional members also record whether their field was seen at all.
struct ParsedFields {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  std::optional<int> twelveHour;
  std::optional<bool> afternoon;
  std::optional<DayOfWeek> dayOfWeek;
  std::optional<int> offsetMinutes;
  bool utc = false;
};

bool readDesignator(DateTextReader& reader, const DateNames& names, int count, ParsedFields& fields) {
  const std::string_view am = count == 1 ? firstCharacter(names.am) : std::string_view(names.am);
  const std::string_view pm = count == 1 ? firstCharacter(names.pm) : std::string_view(names.pm);
  // Try the longer one first so that a designator that prefixes the other cannot shadow it.
  const bool amFirst = am.size() >= pm.size();
  // With amFirst the list is {false, true}, AM before PM; otherwise it is reversed.
  for (const bool afternoon : {!amFirst, amFirst}) {
    const std::string_view wanted = afternoon ? pm : am;
    if (!wanted.empty() && reader.consumeIgnoringCase(wanted)) {
      fields.afternoon = afternoon;
      return true;
    }
  }
  return false;
}

bool parseToken(DateTextReader& reader, const DatePatternToken& token, const DateNames& names, ParsedFields& fields) {
  const int count = token.count;
  const auto readField = [&](int& field, int minimumDigits, int maximumDigits) {
    const std::optional<int> number = reader.readNumber(minimumDigits, maximumDigits);
    if (number) field = *number;
    return number.has_value();
  };
  switch (token.letter) {
    case 0: return reader.consume(token.literal);
    case 'y':
      // yyy takes three or four digits, yyyy exactly four and yyyyy exactly five.
      if (count > 2) return readField(fields.year, count, std::max(count, 4));
      if (!readField(fields.year, count, 2)) return false;
      // 49 becomes 2049 and 50 becomes 1950.
      fields.year += fields.year <= kPivotYear % 100 ? 2000 : 1900;
      return true;
    case 'M': {
      if (count <= 2) return readField(fields.month, count, 2);
      const std::optional<int> index =
          readName(reader, (count == 3 ? names.abbreviatedMonths : names.months).data(), 12);
      if (index) fields.month = *index + 1;
      return index.has_value();
    }
    case 'd': {
      if (count <= 2) return readField(fields.day, count, 2);
      const std::optional<int> index = readName(reader, (count == 3 ? names.abbreviatedDays : names.days).data(), 7);
      if (index) fields.dayOfWeek = static_cast<DayOfWeek>(*index);
      return index.has_value();
    }
    case 'h': {
      int hour = 0;
      if (!readField(hour, std::min(count, 2), 2) || hour > 12) return false;
      fields.twelveHour = hour;
      return true;
    }
    case 'H': return readField(fields.hour, std::min(count, 2), 2);
    case 'm': return readField(fields.minute, std::min(count, 2), 2);
    case 's': return readField(fields.second, std::min(count, 2), 2);
    case 'f':
    case 'F': {
      // F passes a minimum of 0 and accepts the empty result when no digit follows, leaving the
      // milliseconds as they were.
      const std::optional<int> milliseconds = reader.readFractionMilliseconds(token.letter == 'f' ? count : 0, count);
      if (milliseconds) fields.millisecond = *milliseconds;
      return milliseconds || token.letter == 'F';
    }
    case 't': return readDesignator(reader, names, count, fields);
    case 'K':
      // K also matches nothing at all, in which case the value takes options.parsedKind. Once a
      // sign is there, though, a full offset must follow.
      if (reader.consume('Z') || reader.consume('z'))
        fields.utc = true;
      else if (reader.peek() == '+' || reader.peek() == '-')
        return (fields.offsetMinutes = reader.readUtcOffset()).has_value();
      return true;
    case 'z': return (fields.offsetMinutes = reader.readUtcOffset()).has_value();
  }
  return false;
}

std::optional<DateTime> assemble(ParsedFields fields, const DateFormatOptions& options) {
  if (fields.twelveHour) {
    // 12 AM gives 12 % 12 = 0, 12 PM gives 0 + 12 = 12 and 3 PM gives 15. Without a mark the hour
    // is taken as read.
    fields.hour = fields.afternoon ? *fields.twelveHour % 12 + (*fields.afternoon ? 12 : 0) : *fields.twelveHour;
  } else if (fields.afternoon && *fields.afternoon != (fields.hour >= 12)) {
    // A 24-hour value carries its own half of the day, so a mark that disagrees, such as 14 with
    // AM, is refused.
    return std::nullopt;
  }
  // For text with a zone, Local is just a starting kind; the steps below turn the reading into
  // UTC.
  const DateTimeKind kind = fields.utc || fields.offsetMinutes ? DateTimeKind::Local : options.parsedKind;
  std::optional<DateTime> value = DateTime::fromCalendar(fields.year, fields.month, fields.day, fields.hour,
                                                         fields.minute, fields.second, fields.millisecond, kind);
  // The weekday is checked before any shift to UTC, because it belongs to the date as written:
  // "Tuesday, 01 January 2024" is refused, that day being a Monday.
  if (!value || (fields.dayOfWeek && value->dayOfWeek() != *fields.dayOfWeek)) return std::nullopt;
  if (fields.utc) return value->withKind(DateTimeKind::Utc);
  if (fields.offsetMinutes) return value->toUtc(*fields.offsetMinutes);
  return value;
}

}  // namespace

const DateNames& DateNames::invariant() {
  static const DateNames names{
      {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
       "December"},
      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
      {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
      "AM",
      "PM",
  };
  return names;
}

std::string formatDateTime(const DateTime& value, std::string_view pattern, const DateFormatOptions& options) {
  const DateNames& names = options.names ? *options.names : DateNames::invariant();
  std::string out;
  for (const DatePatternToken& token : tokenizeDatePattern(pattern)) formatToken(out, token, value, names, options);
  return out;
}

std::optional<DateTime> parseDateTime(std::string_view text, std::string_view pattern,
                                      const DateFormatOptions& options) {
  const DateNames& names = options.names ? *options.names : DateNames::invariant();
  const std::vector<DatePatternToken> tokens = tokenizeDatePattern(pattern);
  DateTextReader reader(text);
  ParsedFields fields;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const DatePatternToken& token = tokens[i];
    // Mirrors the formatter dropping the decimal point of an empty "F" fraction.
    const bool pointBeforeOptionalFraction = token.letter == 0 && !token.literal.empty() &&
                                             token.literal.back() == '.' && i + 1 < tokens.size() &&
                                             tokens[i + 1].letter == 'F';
    if (pointBeforeOptionalFraction) {
      if (reader.consume(token.literal)) continue;
      // For "ss.FFF" and the text "05" the literal shrinks to nothing, which matches, and the F
      // token is skipped.
      if (!reader.consume(std::string_view(token.literal).substr(0, token.literal.size() - 1))) return std::nullopt;
      ++i;  // no point, so no fraction either
      continue;
    }
    if (!parseToken(reader, token, names, fields)) return std::nullopt;
  }
  // Left-over text means no match, even when each token was satisfied.
  if (!reader.atEnd()) return std::nullopt;
  return assemble(fields, options);
}

}  // namespace engine
