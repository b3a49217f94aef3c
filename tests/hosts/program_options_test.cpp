/*
 * Checks how parseCommandLine() turns arguments into an action with either filled options or a
 * reason for refusal, and how chooseHost() picks the desktop or headless host. Parsing is tested
 * from plain argument lists without the program's name. The host choice is tested with an
 * environment lookup built from a map, so the real display of the machine plays no part.
 */
#include "hosts/common/program_options.h"

#include <gtest/gtest.h>

#include <map>

#include "hosts/common/host_choice.h"

namespace hosts {
namespace {

CommandLine parse(std::vector<std::string> arguments) { return parseCommandLine(arguments); }

TEST(ProgramOptions, DefaultsWithoutArguments) {
  // An option that was not given stays an empty optional or an empty string, so a host can tell it
  // from a given value and apply its own default.
  CommandLine line = parse({});
  ASSERT_EQ(line.action, CommandLine::Action::Run);
  EXPECT_FALSE(line.options.headless);
  EXPECT_FALSE(line.options.scriptPath);
  EXPECT_EQ(line.options.screenWidth, 1080);
  EXPECT_EQ(line.options.screenHeight, 1920);
  EXPECT_EQ(line.options.camera, "") << "each host has its own default";
  EXPECT_EQ(line.options.fps, 60);
  EXPECT_FALSE(line.options.seed) << "each host has its own default";
  EXPECT_FALSE(line.options.clock);
  EXPECT_FALSE(line.options.utcOffsetMinutes);
  EXPECT_FALSE(line.options.verbose);
}

TEST(ProgramOptions, ReadsEveryOptionInBothForms) {
  // Mixes "--name value" with "--name=value". The lone "-" after --script is a value, not an
  // option, and "--" ends the options, so "--b.png" is taken as a picture.
  CommandLine line =
      parse({"--headless", "--script", "-", "--screen=720x1280", "--data-dir", "/tmp/d",
             "--camera=synthetic:back@1920x1080r90,front", "--clock", "2026-12-22T10:00:00Z", "--tz=-05:30", "--seed",
             "42", "--fps=30", "--verbose", "--test-scene=result", "a.png", "--", "--b.png"});
  ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
  const ProgramOptions& o = line.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scriptPath, "-");
  EXPECT_EQ(o.screenWidth, 720);
  EXPECT_EQ(o.screenHeight, 1280);
  EXPECT_EQ(o.dataDirectory, "/tmp/d");
  EXPECT_EQ(o.camera, "synthetic:back@1920x1080r90,front");
  ASSERT_TRUE(o.clock);
  EXPECT_EQ(o.clock->hour(), 10);
  EXPECT_EQ(o.clock->kind(), engine::DateTimeKind::Utc);
  // The sign covers the minutes too: -(5 * 60 + 30) = -330.
  EXPECT_EQ(o.utcOffsetMinutes, -330);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.fps, 30);
  EXPECT_TRUE(o.verbose);
  EXPECT_TRUE(o.resultTestScene);
  EXPECT_EQ(o.pictures, (std::vector<std::string>{"a.png", "--b.png"}));
}

TEST(ProgramOptions, HelpAndVersionWinOverTheRest) {
  // The unknown --bogus would be refused on its own, but --help wins even though it does not come
  // last.
  EXPECT_EQ(parse({"--screen", "1x1", "--help", "--bogus"}).action, CommandLine::Action::ShowHelp);
  EXPECT_EQ(parse({"--version"}).action, CommandLine::Action::ShowVersion);
  EXPECT_NE(helpText("vistora").find("--camera SOURCE"), std::string::npos);
  EXPECT_TRUE(helpText("vistora").starts_with(usageLine("vistora")));
  EXPECT_TRUE(versionText().starts_with("vistora "));
}

TEST(ProgramOptions, RefusesBadValuesWithAReason) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // In 8192x4097 each side is within its limit, but the product, 33562624, exceeds 16777216
  // pixels. The seed 4294967296 is 2^32, one more than 32 unsigned bits can hold. --headless takes
  // no value, so "=yes" makes it unrecognized, and the message names it without the value.
  const Case cases[] = {
      {{"--screen", "0x5"},
       "invalid --screen '0x5': expected WIDTHxHEIGHT, each from 1 to 8192 pixels and 16777216 pixels in all"},
      {{"--screen", "16384x16384"}, "invalid --screen '16384x16384'"},
      {{"--screen", "8192x4097"}, "invalid --screen '8192x4097'"},
      {{"--screen=720"}, "invalid --screen '720'"},
      {{"--screen", "720x1280x3"}, "invalid --screen"},
      {{"--screen", "99999x10"}, "invalid --screen"},
      {{"--tz", "25:00"}, "invalid --tz '25:00'"},
      {{"--tz", "+19:00"}, "invalid --tz"},
      {{"--clock", "yesterday"}, "invalid --clock 'yesterday'"},
      {{"--seed", "-1"}, "invalid --seed '-1'"},
      {{"--seed", "4294967296"}, "invalid --seed"},
      {{"--fps", "0"}, "invalid --fps '0'"},
      {{"--fps", "60.5"}, "invalid --fps"},
      {{"--data-dir="}, "invalid --data-dir: the value is empty"},
      {{"--test-scene", "gallery"}, "invalid --test-scene 'gallery'"},
      {{"--script"}, "option '--script' requires an argument"},
      {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
      {{"--headless=yes"}, "unrecognized option '--headless'"},
  };
  for (const Case& c : cases) {
    CommandLine line = parse(c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Refuse) << c.arguments.front();
    // Compares only the beginning, so most cases leave out the explanation that follows; the first
    // case spells it out for --screen.
    EXPECT_TRUE(line.error.starts_with(c.error)) << line.error;
  }
}

TEST(HostChoice, DesktopOnlyWithADisplayAndWithoutHeadless) {
  // The returned lookup holds its own copy of the map, so it does not depend on how long the
  // caller's temporary lives.
  auto environment = [](const std::map<std::string, std::string>& variables) -> engine::EnvironmentLookup {
    return [variables](const std::string& name) -> std::optional<std::string> {
      auto found = variables.find(name);
      if (found == variables.end()) return std::nullopt;
      return found->second;
    };
  };
  EXPECT_EQ(chooseHost(false, environment({})), HostKind::Headless);
  // A variable that is set but empty counts as no display.
  EXPECT_EQ(chooseHost(false, environment({{"DISPLAY", ""}})), HostKind::Headless);
  EXPECT_EQ(chooseHost(false, environment({{"DISPLAY", ":0"}})), HostKind::Desktop);
  EXPECT_EQ(chooseHost(false, environment({{"WAYLAND_DISPLAY", "wayland-0"}})), HostKind::Desktop);
  // The explicit headless request wins over a display that is present.
  EXPECT_EQ(chooseHost(true, environment({{"DISPLAY", ":0"}})), HostKind::Headless);
}

}  // namespace
}  // namespace hosts
