/*
 * Checks how clip text becomes a clip and how bad text is refused. One test reads a clip that uses
 * the whole range of line types, one leaves out what has a default, and a table pairs each
 * malformed text with the message it must log. A refused text gives a null clip and exactly one
 * log line, with the file name and a line number counted from 1.
 */
#include <gtest/gtest.h>

#include "engine/animation/clip_parser.h"

using namespace engine;

namespace {

TEST(ClipParser, ReadsAWholeClip) {
  Log log{16, false};
  ClipPtr clip = parseClip(R"(# a title leaving to the right
clip naslov_na_desno
length 0.8
wrap ping-pong
curve position.x smooth
  0    0
  0.5  6   linear
  0.8  12
curve color.a constant on "Title/Shadow Text"
  0 1
event 0.4 Korak
event 0.2 Broj 3
event 0.3 Tekst "3"
)",
                           "Animations/x.clip", log);
  ASSERT_TRUE(clip) << log.recent().back();
  EXPECT_EQ(clip->name, "naslov_na_desno");
  EXPECT_FLOAT_EQ(clip->length, 0.8f);
  EXPECT_EQ(clip->wrap, WrapMode::PingPong);
  ASSERT_EQ(clip->curves.size(), 2u);
  // An empty path means the object that plays the clip.
  EXPECT_EQ(clip->curves[0].path, "");
  EXPECT_EQ(clip->curves[0].property, AnimatedProperty::PositionX);
  ASSERT_EQ(clip->curves[0].curve.keys().size(), 3u);
  // A tangent written after a key holds for that key alone; the third key has none and falls back
  // to the curve's smooth.
  EXPECT_EQ(clip->curves[0].curve.keys()[1].tangent, Tangent::Linear);
  EXPECT_EQ(clip->curves[0].curve.keys()[2].tangent, Tangent::Smooth);
  EXPECT_EQ(clip->curves[1].path, "Title/Shadow Text");
  EXPECT_EQ(clip->curves[1].curve.keys()[0].tangent, Tangent::Constant);
  ASSERT_EQ(clip->events.size(), 3u);  // in time order
  // The text lists the events at 0.4, 0.2 and 0.3, so the one at 0.2 comes first here. A bare 3 is
  // read as a number, while the quoted "3" below stays a string.
  EXPECT_EQ(clip->events[0].argument, MessageArg(3));
  EXPECT_EQ(clip->events[1].argument, MessageArg(std::string("3")));
  EXPECT_EQ(clip->events[2].method, "Korak");
  EXPECT_EQ(clip->events[2].argument, MessageArg());
}

TEST(ClipParser, DefaultsNameLengthAndWrap) {
  Log log{16, false};
  ClipPtr clip = parseClip("curve scale.y\n0 1\n1.5 2\nevent 2 Done\n", "Animations/grow.clip", log);
  ASSERT_TRUE(clip);
  // Taken from the file name, without its folder and extension.
  EXPECT_EQ(clip->name, "grow");
  // The last key is at 1.5 and the event at 2, so the event decides.
  EXPECT_FLOAT_EQ(clip->length, 2);  // the latest key or event
  EXPECT_EQ(clip->wrap, WrapMode::Once);
  EXPECT_TRUE(parseClip("", "empty.clip", log));  // nothing to play is still a clip, of length 0
}

struct Malformed {
  // The text to parse, and below it a part of the message it must log.
  const char* text;
  const char* logged;
};

TEST(ClipParser, RefusesAMalformedClipNamingFileAndLine) {
  const std::vector<Malformed> cases = {
      {"curve position.x\n0 0\nbogus 1\n", "t.clip:3: unknown line \"bogus\""},
      {"curve posiiton.x\n0 0\n", "t.clip:1: unknown property \"posiiton.x\""},
      {"curve position.x wobbly\n0 0\n", "t.clip:1: unknown tangent \"wobbly\""},
      {"curve position.x\n0 0\n0.5 x\n", "t.clip:3: key value \"x\" is not a number"},
      {"curve position.x\n0 0\n0.5 1\n0.5 2\n", "t.clip:4: keys must come in increasing time order"},
      {"\n0 1\n", "t.clip:2: a key before any curve line"},
      {"curve position.x\n-1 1\n", "t.clip:2: key time -1 is negative"},
      {"curve position.x\n0 1 2 3\n", "t.clip:2: expected \"TIME VALUE [TANGENT]\""},
      {"wrap loop\nwrap once\n", "t.clip:2: wrap is given twice"},
      {"wrap sometimes\n", "t.clip:1: unknown wrap mode \"sometimes\""},
      {"curve position.x\n0 0\ncurve position.x\n0 1\n", "t.clip:3: a second curve for position.x"},
      {"curve color.a on \"Label\n", "t.clip:1: a quote is not closed"},
      {"curve active\n0 1\n", "t.clip:1: active can only be animated on a child"},
      {"curve position.x on\n0 1\n", "t.clip:1: expected \"curve PROPERTY [TANGENT] [on PATH]\""},
      {"length 1\n\ncurve position.x\ncurve scale.x\n0 0\n", "t.clip:3: curve position.x has no keys"},
      {"length 1\ncurve position.x\n0 0\n2 1\n", "t.clip:2: a key of this curve lies after the clip's length"},
      {"length 1\nevent 1.5 Late\n", "t.clip:2: the event lies after the clip's length"},
      {"event soon Korak\n", "t.clip:1: event time \"soon\" is not a number"},
      {"length 1e99\n", "t.clip:1: length \"1e99\" is not a number"},
  };
  for (const Malformed& c : cases) {
    // A fresh log for each case, so the count of one below belongs to this text alone.
    Log log{16, false};
    EXPECT_FALSE(parseClip(c.text, "t.clip", log)) << c.text;
    // An assertion that ends the test, because the checks below read the first log line and need
    // it to exist.
    ASSERT_EQ(log.recent().size(), 1u) << c.text;
    EXPECT_NE(log.recent()[0].find(c.logged), std::string::npos) << log.recent()[0];
    EXPECT_NE(log.recent()[0].find("clip refused"), std::string::npos);
  }
}

}  // namespace
