/*
 * Drives the gate that puts a multiplication question between a request for an outside address and
 * its opening. Most tests set the gate's mode first, ask for an address through a menu button or
 * open_url, then tap keys at places taken from gate_layout. They judge the result by the addresses
 * opened and by the gate's records, which also hold the calls it turned away. The question on show
 * is read from its record, so the tests can work out a right or a wrong answer.
 */
#include "platform/parental_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "common/keys.h"
#include "platform/app.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

TEST(ParentalGate, EachQuestionIsNewWordsWithATwoDigitProduct) {
  Random random(7);
  GateQuestion previous = make_gate_question(random, nullptr);
  for (int i = 0; i < 200; ++i) {
    GateQuestion q = make_gate_question(random, &previous);
    // Only the question just before is compared, so a pair may come back later, and the same two
    // factors in the other order count as new.
    EXPECT_FALSE(q.a == previous.a && q.b == previous.b) << q.text;
    EXPECT_TRUE(std::none_of(q.text.begin(), q.text.end(), [](char c) { return std::isdigit(c); }))
        << q.text;
    EXPECT_NE(q.text.find(" times "), std::string::npos);
    EXPECT_GE(q.answer(), 10) << q.text;  // nothing to guess from counting fingers
    EXPECT_LT(q.answer(), 100) << q.text;
    previous = q;
  }
}

// What the finger does on the gate: the right answer, a wrong one, or the close button.
enum class Choice { right, wrong, close };

// Takes screen pixels. The press and the release each get a frame of their own, so the finger is
// seen going down before it comes up.
void tap_px(TestWorld& world, Vec2 screen) {
  world.press_px(screen);
  world.frames(1);
  world.release();
  world.frames(1);
}

// A digit's index in the key array is its own value; kGateOk and kGateErase index the same array.
Vec2 key_spot(int key) {
  return gate_layout(screen_size()).keys[static_cast<size_t>(key)].centre();
}

// Types `digits` on the pad, then OK.
void answer(TestWorld& world, const std::string& digits) {
  // '4' - '0' gives key 4, so the string may hold nothing but digits.
  for (char d : digits) tap_px(world, key_spot(d - '0'));
  tap_px(world, key_spot(kGateOk));
}

void choose(TestWorld& world, const GateRecord& r, Choice choice) {
  if (choice == Choice::close) return tap_px(world, gate_layout(screen_size()).close.centre());
  // A wrong answer is the right one plus one: 42 is typed as 43. The highest product, 99, becomes
  // 100, which still fits the three digits the pad takes. The text is built before the first tap,
  // so the record is not read again once the gate closes.
  answer(world, std::to_string(r.question.answer() + (choice == Choice::right ? 0 : 1)));
}

struct MenuCase {
  std::string button;
  Choice choice;
  // The full list expected after the answer, so an empty one means that nothing was opened.
  std::vector<std::string> opened;
  GateOutcome outcome;
};

class GateOnTheMenu : public ::testing::TestWithParam<MenuCase> {};

// The shipped main menu in a window: the button asks the gate, and only the right answer opens
// the address that the menu asked for.
TEST_P(GateOnTheMenu, OnlyTheRightAnswerOpensTheAddress) {
  const MenuCase& c = GetParam();
  EngineConfig config = TestWorld::default_config();
  // The share case expects an address made of these two values, the store address in front and the
  // id at its end, so both must be set before the world is built.
  config.application_id = "org.example.bunnies";
  config.store_address = "https://apps.example";
  TestWorld world(config);
  App& app = world.engine().service<App>();
  // This mode leaves the question on screen for the test to answer; the default refuses at once.
  app.gate().set_mode(GateMode::ask);
  world.load("MainMenu");
  world.seconds(0.5);
  ASSERT_TRUE(world.tap_ui(c.button));
  const GateRecord* shown = app.gate().showing();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(app.opened_urls().empty());  // nothing leaves before the answer
  choose(world, *shown, c.choice);
  EXPECT_EQ(app.gate().showing(), nullptr);
  EXPECT_EQ(app.opened_urls(), c.opened);
  ASSERT_EQ(app.gate().records().size(), 1u);
  EXPECT_EQ(app.gate().records()[0].outcome, c.outcome);
}

// Both the menu cases and the mode cases compare with this address.
const std::string kMoreGames = "https://bunnyworks.invalid/more-games";

// A wrong answer and the close button both open nothing but are recorded differently, and the
// difference matters: only a failure starts the lockout.
INSTANTIATE_TEST_SUITE_P(
    Answers, GateOnTheMenu,
    ::testing::Values(MenuCase{"MoreGamesBtn", Choice::right, {kMoreGames}, GateOutcome::passed},
                      MenuCase{"PrivacyBtn",
                               Choice::right,
                               {"https://bunnyworks.invalid/privacy"},
                               GateOutcome::passed},
                      MenuCase{"ShareBtn",
                               Choice::right,
                               {"https://apps.example/store/apps/details?id=org.example.bunnies"},
                               GateOutcome::passed},
                      MenuCase{"MoreGamesBtn", Choice::wrong, {}, GateOutcome::failed},
                      MenuCase{"PrivacyBtn", Choice::close, {}, GateOutcome::dismissed}));

TEST(ParentalGate, TheGameGetsNoInputWhileTheGateShows) {
  TestWorld world;
  App& app = world.engine().service<App>();
  app.gate().set_mode(GateMode::ask);
  world.load("MainMenu");
  world.seconds(0.5);
  ASSERT_TRUE(world.tap_ui("MoreGamesBtn"));
  ASSERT_NE(app.gate().showing(), nullptr);
  const Vec2 sound_switch = world.spot("VolumBtn");  // outside the gate's card
  tap_px(world, sound_switch);
  world.touch_begin(0, world.to_world(sound_switch));
  world.frames(1);
  // Read while the finger is still down, so zero means the touch was withheld and not that it had
  // ended.
  EXPECT_EQ(world.engine().service<Input>().touch_count(), 0);
  world.touch_end(0);
  world.frames(1);
  // The key must be absent altogether, as a tap that reached the switch would have written it.
  EXPECT_FALSE(world.prefs().has(keys::kSoundOff));
  EXPECT_NE(app.gate().showing(), nullptr);  // a tap beside the answers answers nothing

  tap_px(world, gate_layout(screen_size()).close.centre());
  ASSERT_EQ(app.gate().showing(), nullptr);
  tap_px(world, sound_switch);  // the same tap, now the game's
  // Shows that the spot was right all along, so the missing key above was the gate's doing.
  EXPECT_EQ(world.prefs().get(keys::kSoundOff), 1);
}

TEST(ParentalGate, ASecondQuestionIsNewAndACallWhileItShowsIsBusy) {
  TestWorld world;
  App& app = world.engine().service<App>();
  app.gate().set_mode(GateMode::ask);
  app.open_url("https://a.invalid");
  app.open_url("https://b.invalid");
  ASSERT_EQ(app.gate().records().size(), 2u);
  // The second call gets a record but does not replace the question already up.
  EXPECT_EQ(app.gate().records()[1].outcome, GateOutcome::busy);
  EXPECT_EQ(app.gate().showing()->address, "https://a.invalid");
  // A copy, because it is compared after its own question has been closed and another put.
  const GateQuestion first = app.gate().showing()->question;
  tap_px(world, gate_layout(screen_size()).close.centre());
  app.open_url("https://c.invalid");
  const GateQuestion& next = app.gate().showing()->question;
  EXPECT_FALSE(next.a == first.a && next.b == first.b);
  EXPECT_TRUE(app.opened_urls().empty());
}

TEST(ParentalGate, APressThatSlidesOffItsKeyTypesNothing) {
  TestWorld world;
  App& app = world.engine().service<App>();
  app.gate().set_mode(GateMode::ask);
  app.open_url("https://a.invalid");
  world.press_px(key_spot(4));
  world.frames(1);
  world.move_px(key_spot(5));
  world.frames(1);
  world.release();
  world.frames(1);
  // The press began on 4 and ended on 5, and neither digit may be typed.
  EXPECT_EQ(app.gate().entry(), "");
  tap_px(world, key_spot(4));
  tap_px(world, key_spot(2));
  tap_px(world, key_spot(kGateErase));
  tap_px(world, key_spot(7));
  EXPECT_EQ(app.gate().entry(), "47");
  // The first 1 turns 47 into 471 and the other two are dropped. A full entry does not submit
  // itself, so the gate must still be showing afterwards.
  for (int i = 0; i < 3; ++i) tap_px(world, key_spot(1));
  EXPECT_EQ(app.gate().entry(), "471");  // room for three digits, no more
  EXPECT_NE(app.gate().showing(), nullptr);
}

TEST(ParentalGate, AWrongAnswerShutsTheGateForAFewSeconds) {
  TestWorld world;
  App& app = world.engine().service<App>();
  app.gate().set_mode(GateMode::ask);
  app.open_url("https://a.invalid");
  choose(world, *app.gate().showing(), Choice::wrong);
  ASSERT_EQ(app.gate().records().back().outcome, GateOutcome::failed);
  // Stops half a second short of the lockout's end; the 0.6 seconds further down carry the clock
  // 0.1 past it.
  world.seconds(ParentalGate::kLockoutSeconds - 0.5);
  app.open_url("https://a.invalid");
  // A call during the lockout is still recorded, though no question is put.
  EXPECT_EQ(app.gate().records().back().outcome, GateOutcome::locked);
  EXPECT_EQ(app.gate().showing(), nullptr);
  world.seconds(0.6);
  app.open_url("https://a.invalid");
  ASSERT_NE(app.gate().showing(), nullptr);
  choose(world, *app.gate().showing(), Choice::right);
  EXPECT_EQ(app.opened_urls(), std::vector<std::string>{"https://a.invalid"});
  // A dismissal shuts nothing.
  app.open_url("https://b.invalid");
  choose(world, *app.gate().showing(), Choice::close);
  app.open_url("https://b.invalid");
  EXPECT_NE(app.gate().showing(), nullptr);
}

// The menu's buttons lie where they were when the gate came up: a child who goes on tapping
// them, or anywhere on the card, does not get through.
TEST(ParentalGate, NoMenuControlLiesOverTheOkKeyOrTheCloseButton) {
  TestWorld world;
  world.load("MainMenu");
  world.seconds(0.5);
  // The gate need not be open here, as its layout follows from the screen size alone.
  const GateLayout l = gate_layout(screen_size());
  for (const char* name :
       {"PlayBtn", "MoreGamesBtn", "ShareBtn", "PrivacyBtn", "VolumBtn", "SoundBtn"}) {
    // The two corners of the control, low and high, in the same pixels as the layout.
    const Vec2 low = world.spot(name, {0, 0}), high = world.spot(name, {1, 1});
    for (const GateRect& r : {l.keys[kGateOk], l.close}) {
      // Two rectangles are apart when a gap parts them on at least one axis. The comparisons are
      // strict, so edges that just touch count as an overlap.
      const bool apart =
          high.x < r.x || low.x > r.x + r.width || high.y < r.y || low.y > r.y + r.height;
      EXPECT_TRUE(apart) << name << " lies over the key at " << r.x << " " << r.y;
    }
  }
}

TEST(ParentalGate, ARandomTapperPassesFarLessThanOnceInAHundredTries) {
  TestWorld world;
  App& app = world.engine().service<App>();
  app.gate().set_mode(GateMode::ask);
  // With a pause in force, the call after a failure would be locked and the check for a shown
  // question would stop the test.
  app.gate().set_lockout(0);  // the pass rate, not the pause, is under test
  Random random(2027);
  const GateRect card = gate_layout(screen_size()).card;
  constexpr int kTries = 3000;
  for (int i = 0; i < kTries; ++i) {
    app.open_url("https://a.invalid");
    ASSERT_NE(app.gate().showing(), nullptr);
    // One try is as many random taps as it takes to end the question, by an answer or by the close
    // button.
    while (app.gate().showing())
      tap_px(world,
             {card.x + random.range(0.0f, card.width), card.y + random.range(0.0f, card.height)});
  }
  int passed = 0, failed = 0;
  for (const GateRecord& r : app.gate().records()) {
    passed += r.outcome == GateOutcome::passed;
    failed += r.outcome == GateOutcome::failed;
  }
  // For 3000 tries the limit is 15 passes, half of one in a hundred.
  EXPECT_LE(passed, kTries / 100 / 2) << passed << " of " << kTries << " passed";
  // More than 750 wrong answers are needed, or the low pass count could merely mean that most
  // tries were closed unanswered.
  EXPECT_GT(failed, kTries / 4);  // the taps did answer, mostly wrongly
  EXPECT_EQ(static_cast<int>(app.opened_urls().size()), passed);
}

struct ModeCase {
  GateMode mode;
  std::vector<std::string> opened;
  GateOutcome outcome;
};

class GateModes : public ::testing::TestWithParam<ModeCase> {};

// Headless runs answer the gate from their setting; a question is still put and recorded.
TEST_P(GateModes, TheSettingAnswers) {
  const ModeCase& c = GetParam();
  TestWorld world;
  App& app = world.engine().service<App>();
  app.gate().set_mode(c.mode);
  world.load("MainMenu");
  world.seconds(0.5);
  ASSERT_TRUE(world.tap_ui("MoreGamesBtn"));
  EXPECT_EQ(app.gate().showing(), nullptr);
  EXPECT_EQ(app.opened_urls(), c.opened);
  ASSERT_EQ(app.gate().records().size(), 1u);
  EXPECT_EQ(app.gate().records()[0].outcome, c.outcome);
  // The address is recorded in the failing case too, where it is never opened.
  EXPECT_EQ(app.gate().records()[0].address, kMoreGames);
  EXPECT_FALSE(app.gate().records()[0].question.text.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GateModes,
    ::testing::Values(ModeCase{GateMode::pass, {kMoreGames}, GateOutcome::passed},
                      ModeCase{GateMode::fail, {}, GateOutcome::failed}));

// No mode is set here. The other tests that ask for an address set one first, since without it the
// request is refused.
TEST(ParentalGate, TheDefaultIsToFail) {
  TestWorld world;
  world.engine().service<App>().open_url("https://a.invalid");
  EXPECT_TRUE(world.engine().service<App>().opened_urls().empty());
}

}  // namespace
}  // namespace bw::test
