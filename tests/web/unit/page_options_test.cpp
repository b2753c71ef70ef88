/*
 * Checks how a page's query string becomes PageOptions. parse_page_options fills in defaults for
 * names that are absent, decodes the values that are given, and on a bad one returns nothing and
 * puts the reason in error. url_decode is also tested directly.
 */
#include "web/page_options.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(PageOptions, AnEmptyQueryPlaysAsTheWindowDoes) {
  std::string error;
  const std::optional<PageOptions> o = parse_page_options("", error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->play.scene, "MainMenu");
  EXPECT_EQ(o->play.gate, "ask");
  EXPECT_EQ(o->play.ads, "player=1");
  // No seed was given, so only its presence is checked, not its value.
  EXPECT_TRUE(o->play.seed.has_value());
  EXPECT_TRUE(o->play.log_seed);
  EXPECT_EQ(o->play.prefs, "/store/prefs.sqlite");
  EXPECT_FALSE(o->fixed_step);
  EXPECT_FALSE(o->replay_on_page);
}

TEST(PageOptions, EveryNameTheGameReadsIsTakenDecoded) {
  std::string error;
  // The seed is 2^64 - 1, the largest that fits. %53 is an S and %3D an equals sign inside the ads
  // value, and the empty piece between the two ampersands is passed over.
  const std::optional<PageOptions> o = parse_page_options(
      "scene=Market%53cene&seed=18446744073709551615&gate=pass&ads=interstitial%3D2&step=1"
      "&store=memory&quiet=1&replay=page&bench=1&&script=x.txt",
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->play.scene, "MarketScene");
  EXPECT_EQ(o->play.seed, 18446744073709551615u);
  EXPECT_EQ(o->play.gate, "pass");
  EXPECT_EQ(o->play.ads, "player=1,interstitial=2");
  EXPECT_EQ(o->play.prefs, ":memory:");
  EXPECT_TRUE(o->play.quiet_per_frame);
  EXPECT_TRUE(o->fixed_step);
  EXPECT_TRUE(o->replay_on_page);
  EXPECT_TRUE(o->play.script.empty());  // the page's own names are left to it
}

TEST(PageOptions, AdsThatNameThePlayerKeepIt) {
  std::string error;
  const std::optional<PageOptions> o =
      parse_page_options("ads=player%3D0%2Cinterstitial%3D1", error);
  ASSERT_TRUE(o) << error;
  // The default player=1 is put in front only when the ads don't name the player themselves.
  EXPECT_EQ(o->play.ads, "player=0,interstitial=1");
}

TEST(PageOptions, BadValuesAreRefusedNamingTheParameter) {
  // The third seed is one past the largest 64-bit value and must be refused, not wrapped to 0. The
  // tab case also sets step=1, so the replay value is the only thing wrong with it.
  const struct {
    const char* query;
    const char* says;
  } cases[] = {
      {"seed=abc", "seed 'abc'"},
      {"seed=-1", "seed '-1'"},
      {"seed=18446744073709551616", "seed '18446744073709551616'"},
      {"step=2", "step '2'"},
      {"store=disk", "store 'disk'"},
      {"replay=tab&step=1", "replay 'tab'"},
      {"replay=page", "replay=page needs step=1"},
      {"seed=%01", "seed '\\x01'"},  // outside text is shown safely
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_page_options(c.query, error)) << c.query;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.query << ": " << error;
  }
}

TEST(PageOptions, UrlDecodingKeepsWhatIsNotAnEscape) {
  EXPECT_EQ(url_decode("a+b%20c"), "a b c");
  EXPECT_EQ(url_decode("100%"), "100%");
  // An escape needs two hex digits: zz has none and the final 4 stands alone, so both stay as
  // written.
  EXPECT_EQ(url_decode("%zz%4"), "%zz%4");
  EXPECT_EQ(url_decode("%e2%82%ac"), "\xe2\x82\xac");
}

}  // namespace
}  // namespace bw
