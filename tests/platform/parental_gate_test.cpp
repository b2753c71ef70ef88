/*
 * Checks the arithmetic question that stands between a request to open an address and the opening
 * itself, first as a generated value and then inside a running TestWorld. The gate's mode picks
 * the path: in ask mode a question stays up until a tap on an answer or on the close button
 * settles it, while pass and fail settle it without showing anything. A request leaves a record
 * with its outcome, and opened_urls lists the addresses that got through, so the tests read the
 * two together. The mode has to be set before the request, which acts on it at once.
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

TEST(ParentalGate, EachQuestionIsNewWordsWithOneRightAnswerAmongThree) {
  Random random(7);
  // With nullptr there is no earlier question to differ from.
  GateQuestion previous = make_gate_question(random, nullptr);
  for (int i = 0; i < 200; ++i) {
    GateQuestion q = make_gate_question(random, &previous);
    // Just the same ordered pair is refused: after 3 times 4, a 4 times 3 would still count as
    // new.
    EXPECT_FALSE(q.a == previous.a && q.b == previous.b) << q.text;
    EXPECT_TRUE(std::none_of(q.text.begin(), q.text.end(), [](char c) { return std::isdigit(c); }))
        << q.text;
    EXPECT_NE(q.text.find(" times "), std::string::npos);
    EXPECT_EQ(q.answers[static_cast<size_t>(q.correct)], q.a * q.b);
    EXPECT_EQ(std::count(q.answers.begin(), q.answers.end(), q.a * q.b), 1) << q.text;
    // The count above rules out a second right answer, and these three lines rule out equal wrong
    // ones: 12, 15, 15 would pass the count but fail here.
    EXPECT_NE(q.answers[0], q.answers[1]);
    EXPECT_NE(q.answers[1], q.answers[2]);
    EXPECT_NE(q.answers[0], q.answers[2]);
    EXPECT_GE(q.a * q.b, 9);  // a large answer, nothing to guess from counting fingers
    // Each question is compared with its direct predecessor, so an older pair may come back after
    // a gap.
    previous = q;
  }
}

// What the finger does on the gate: the right answer, a wrong one, or the close button.
enum class Choice { right, wrong, close };

// Finds the pixel to tap for a choice from the layout and the question's own correct index. The
// wrong answer is the next one round: with correct at 2, (2 + 1) % 3 gives 0, so the index stays
// within the three answers.
Vec2 spot_of(const GateRecord& r, Choice choice) {
  const GateLayout l = gate_layout(screen_size());
  if (choice == Choice::close) return l.close.centre();
  const int right = r.question.correct;
  const int index = choice == Choice::right ? right : (right + 1) % 3;
  return l.answers[static_cast<size_t>(index)].centre();
}

// Press and release get a frame each, so the gate meets them as two steps, the way a real tap
// arrives.
void tap_px(TestWorld& world, Vec2 screen) {
  world.press_px(screen);
  world.frames(1);
  world.release();
  world.frames(1);
}

// One tap on a menu button and what must follow. An empty opened list means that no address may
// leave the app.
struct MenuCase {
  std::string button;
  Choice choice;
  std::vector<std::string> opened;
  GateOutcome outcome;
};

class GateOnTheMenu : public ::testing::TestWithParam<MenuCase> {};

// The shipped main menu in a window: the button asks the gate, and only the right answer opens
// the address that the menu asked for.
TEST_P(GateOnTheMenu, OnlyTheRightAnswerOpensTheAddress) {
  const MenuCase& c = GetParam();
  // The ShareBtn case expects an address put together from the store address and the application
  // id, so both are fixed here, before the world is built from the config.
  EngineConfig config = TestWorld::default_config();
  config.application_id = "org.example.bunnies";
  config.store_address = "https://apps.example";
  TestWorld world(config);
  App& app = world.engine().service<App>();
  app.gate().set_mode(GateMode::ask);
  world.load("MainMenu");
  world.seconds(0.5);
  ASSERT_TRUE(world.tap_ui(c.button));
  const GateRecord* shown = app.gate().showing();
  // Stops the test here if no question is up, because the next steps dereference shown.
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(app.opened_urls().empty());  // nothing leaves before the answer
  tap_px(world, spot_of(*shown, c.choice));
  EXPECT_EQ(app.gate().showing(), nullptr);
  EXPECT_EQ(app.opened_urls(), c.opened);
  ASSERT_EQ(app.gate().records().size(), 1u);
  EXPECT_EQ(app.gate().records()[0].outcome, c.outcome);
}

const std::string kMoreGames = "https://bunnyworks.invalid/more-games";

// A wrong answer and the close button both open nothing; the recorded outcome, failed or
// dismissed, is what tells them apart.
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
  // Kept in pixels for tap_px; touch_begin takes a world point, hence the to_world below.
  const Vec2 sound_switch = world.spot("VolumBtn");  // outside the gate's card
  tap_px(world, sound_switch);
  world.touch_begin(0, world.to_world(sound_switch));
  world.frames(1);
  // Finger 0 is down at this moment, yet the game's input reports no touches: the gate holds back
  // fingers as well as the pointer.
  EXPECT_EQ(world.engine().service<Input>().touch_count(), 0);
  world.touch_end(0);
  world.frames(1);
  // The key was not even written, so neither the tap nor the touch reached the sound switch.
  EXPECT_FALSE(world.prefs().has(keys::kSoundOff));
  EXPECT_NE(app.gate().showing(), nullptr);  // a tap beside the answers answers nothing

  tap_px(world, gate_layout(screen_size()).close.centre());
  ASSERT_EQ(app.gate().showing(), nullptr);
  tap_px(world, sound_switch);  // the same tap, now the game's
  // Proves that the spot was right all along, and that the gate alone kept the setting unwritten
  // before.
  EXPECT_EQ(world.prefs().get(keys::kSoundOff), 1);
}

// Calls open_url directly, with no scene loaded. The second call neither replaces nor queues
// behind the first question; it gets a busy record of its own.
TEST(ParentalGate, ASecondQuestionIsNewAndACallWhileItShowsIsBusy) {
  TestWorld world;
  App& app = world.engine().service<App>();
  app.gate().set_mode(GateMode::ask);
  app.open_url("https://a.invalid");
  app.open_url("https://b.invalid");
  ASSERT_EQ(app.gate().records().size(), 2u);
  EXPECT_EQ(app.gate().records()[1].outcome, GateOutcome::busy);
  EXPECT_EQ(app.gate().showing()->address, "https://a.invalid");
  // A copy, not a reference, because the question on show is replaced once the third address is
  // asked for.
  const GateQuestion first = app.gate().showing()->question;
  tap_px(world, gate_layout(screen_size()).close.centre());
  app.open_url("https://c.invalid");
  const GateQuestion& next = app.gate().showing()->question;
  EXPECT_FALSE(next.a == first.a && next.b == first.b);
  EXPECT_TRUE(app.opened_urls().empty());
}

// The press lands on the right answer and the release on its neighbour. Deciding by the press
// alone would open the address, and deciding by the release alone would close the gate as failed;
// the test expects neither.
TEST(ParentalGate, APressThatSlidesOffItsAnswerAnswersNothing) {
  TestWorld world;
  App& app = world.engine().service<App>();
  app.gate().set_mode(GateMode::ask);
  world.load("MainMenu");
  world.seconds(0.5);
  app.open_url("https://a.invalid");
  const GateLayout l = gate_layout(screen_size());
  const int right = app.gate().showing()->question.correct;
  world.press_px(l.answers[static_cast<size_t>(right)].centre());
  world.frames(1);
  world.move_px(l.answers[static_cast<size_t>((right + 1) % 3)].centre());
  world.frames(1);
  world.release();
  world.frames(1);
  EXPECT_NE(app.gate().showing(), nullptr);
  EXPECT_TRUE(app.opened_urls().empty());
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
  // The question was settled inside the tap, so nothing is left on the screen to answer.
  EXPECT_EQ(app.gate().showing(), nullptr);
  EXPECT_EQ(app.opened_urls(), c.opened);
  ASSERT_EQ(app.gate().records().size(), 1u);
  EXPECT_EQ(app.gate().records()[0].outcome, c.outcome);
  EXPECT_EQ(app.gate().records()[0].address, kMoreGames);
  EXPECT_FALSE(app.gate().records()[0].question.text.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GateModes,
    ::testing::Values(ModeCase{GateMode::pass, {kMoreGames}, GateOutcome::passed},
                      ModeCase{GateMode::fail, {}, GateOutcome::failed}));

// No set_mode call here: the mode is whatever a fresh TestWorld starts with.
TEST(ParentalGate, TheDefaultIsToFail) {
  TestWorld world;
  world.engine().service<App>().open_url("https://a.invalid");
  EXPECT_TRUE(world.engine().service<App>().opened_urls().empty());
}

}  // namespace
}  // namespace bw::test
