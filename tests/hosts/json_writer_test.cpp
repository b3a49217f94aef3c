/*
 * Fixes the exact text that jsonQuoted() and JsonWriter produce. The first test covers string
 * escaping, including bytes that are not valid UTF-8; the second writes one nested document and
 * compares all of it, so the layout counts as much as the values.
 */
#include "hosts/common/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hosts {
namespace {

TEST(JsonWriter, EscapesEveryStringSafely) {
  struct Case {
    std::string input;
    std::string json;
  };
  // Invalid bytes become U+FFFD, written as ef bf bd. The overlong slash gives one for each of its
  // two bytes, but the cut-off pair e2 82 gives a single one, and an x after it is kept.
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"quote \" and \\ backslash", R"("quote \" and \\ backslash")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
      {"Zdravo, \xd0\x9c\xd0\xb8\xd1\x80 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\"Zdravo, \xd0\x9c\xd0\xb8\xd1\x80 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      {"a\xff"
       "b",
       "\"a\xef\xbf\xbd"
       "b\""},                                                                       // a byte that never starts UTF-8
      {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                                  // overlong slash
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},                  // a surrogate
      {"\xf4\x90\x80\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // above U+10FFFF
      {"\xe2\x82", "\"\xef\xbf\xbd\""},                                              // cut short: one replacement
      {"\xe2\x82x", "\"\xef\xbf\xbdx\""},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonQuoted(c.input), c.json) << c.json;
}

TEST(JsonWriter, WritesNestedValuesOneMemberALine) {
  JsonWriter json;
  json.beginObject();
  json.key("frame");
  json.value(std::int64_t{12});
  json.key("time");
  // The float must keep its own short form: widened to double first, it would read
  // 0.10000000149011612.
  json.value(0.1f);
  json.key("precise");
  json.value(0.1);
  json.key("bad");
  // JSON has no NaN, so null takes its place.
  json.value(std::nan(""));
  json.key("position");
  // `true` keeps the array on one line; the "list" array below, begun without it, gets a line for
  // each element.
  json.beginArray(true);
  json.value(1.5);
  json.value(-2.0);
  json.value(0.0);
  json.endArray();
  json.key("empty");
  json.beginObject();
  json.endObject();
  json.key("list");
  json.beginArray();
  json.value("a");
  json.value(true);
  json.null();
  json.endArray();
  json.endObject();
  EXPECT_EQ(json.text(), R"({
  "frame": 12,
  "time": 0.1,
  "precise": 0.1,
  "bad": null,
  "position": [1.5, -2, 0],
  "empty": {},
  "list": [
    "a",
    true,
    null
  ]
})");
}

}  // namespace
}  // namespace hosts
