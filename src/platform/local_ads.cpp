/*
 * Simulates banners, interstitials, rewarded videos and video ads in memory, with outcomes drawn
 * from settings and a seeded random generator. The ad objects and LocalAds share one core, which
 * holds the clock, the call log, the single fullscreen slot and an inbox of timed events. Requests
 * change state and post events to the inbox; handlers run only inside pump(), which must be called
 * with the current time for loads to finish or screens to close by themselves. Ad objects refer to
 * the core weakly and do nothing once it is gone. The last part parses the settings from
 * "key=value" text separated by commas.
 */
#include "platform/local_ads.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <utility>

#include "platform/parse_whole.h"
#include "platform/random.h"

namespace bw {
namespace detail {

class LocalBanner;
class LocalRewardedVideo;

// A load moves idle to loading, then to loaded, or back to idle when it fails. Showing an
// interstitial or a rewarded video also returns it to idle, so each showing needs a fresh load.
enum class LoadState { idle, loading, loaded };

// An event waiting in the inbox. Events with equal `due` are delivered in order of `seq`, the
// order they were posted in.
struct Pending {
  double due;
  uint64_t seq;
  std::function<void()> deliver;
};

// What is on screen; the functions deliver its events and hold the ad alive until it closes.
struct Fullscreen {
  FullscreenKind kind = FullscreenKind::none;
  // Counts from 1 for shown ads, so the 0 of an empty slot matches no close timer.
  uint64_t number = 0;
  // Set by finish_video() when the video is watched to its end by hand; close_on_time() reads it
  // so that the finish is not delivered a second time.
  bool finished = false;
  std::function<void()> deliver_finish = nullptr;
  // Left null by ads that have no such event; leave_application() then posts nothing.
  std::function<void()> deliver_leave = nullptr;
  // Must be set for every ad presented: both ways of closing call it without a null test.
  std::function<void(bool finished)> deliver_close = nullptr;
};

// The state shared by LocalAds and its ads. LocalAds owns it; the ads hold weak pointers, since
// the core itself owns the rewarded video and a strong pointer back would keep both alive for
// good.
struct LocalAdsCore {
  explicit LocalAdsCore(LocalAdsSettings s)
      : settings(std::move(s)), random(settings.seed), online(settings.online) {}

  // Logs a call with the time of the latest pump, which is 0 before the first one.
  void record(std::string what, std::string args) {
    calls.push_back({std::move(what), std::move(args), now});
  }

  // Queues `deliver` for `delay` seconds after the latest pump's time. Even with a delay of 0 it
  // does not run here but in a later pump, so callers can finish changing their state before a
  // handler sees it.
  void post(double delay, std::function<void()> deliver) {
    // A real SDK calls back on threads of its own: its callbacks are handed to the frame thread
    // here, through this mutex-guarded inbox, and pump() delivers them.
    std::lock_guard lock(inbox_mutex);
    inbox.push_back({now + delay, next_seq++, std::move(deliver)});
  }

  // The outcome of a load finishing now: nothing when it fills, else the failure message.
  std::optional<std::string> load_failure() {
    // Tested when the load ends, not when it starts: going offline during the latency makes the
    // load fail.
    if (!online) return std::string(kNetworkErrorMessage);
    if (!settings.fail_message.empty()) return settings.fail_message;
    // The generator is used only when the rate decides: with fill off or a rate of 1 no number is
    // drawn and the random sequence stays where it was. With a rate of 0.25, a draw of 0.2 fills
    // and one of 0.3 does not.
    const bool filled =
        settings.fill && (settings.fill_rate >= 1 || random.value() < settings.fill_rate);
    if (!filled) return std::string(kNoFillMessage);
    return std::nullopt;
  }

  // Starts a load unless one is under way or done; `owner` keeps the ad alive until its result.
  void start_load(std::shared_ptr<const void> owner, LoadState& state, Signal<>* loaded,
                  Signal<AdFailure>* failed) {
    if (state != LoadState::idle) return;
    state = LoadState::loading;
    // `state` and the signals are members of the ad, so the captured `owner` is what keeps these
    // references valid until delivery. The raw `this` holds because the event sits in the core's
    // own inbox and pump() keeps the core alive while delivering.
    post(settings.latency, [this, owner = std::move(owner), &state, loaded, failed] {
      if (auto failure = load_failure()) {
        // The state changes before the signal in both branches, so a failure handler can call
        // load() again at once and a loaded handler can call show().
        state = LoadState::idle;
        if (failed) failed->emit(AdFailure{*failure});
      } else {
        state = LoadState::loaded;
        if (loaded) loaded->emit();
      }
    });
  }

  // Puts `screen` in the one fullscreen slot, or returns false and changes nothing when an ad is
  // already there. The slot is taken at once, while the opening event waits for a pump.
  bool present(Fullscreen screen, std::function<void()> deliver_open) {
    if (fullscreen.kind != FullscreenKind::none) return false;
    screen.number = ++show_number;
    fullscreen = std::move(screen);
    // Posted before the close timer: with a display time of 0 both are due together, and the lower
    // sequence number makes the ad open before it closes.
    post(0, std::move(deliver_open));
    if (!settings.player_closes) {
      // The number ties the timer to this showing. If ad 1 is closed by hand and ad 2 opens before
      // ad 1's timer runs out, the timer finds 2 instead of 1 and leaves ad 2 up.
      post(settings.display_time, [this, number = fullscreen.number] { close_on_time(number); });
    }
    return true;
  }

  // Runs from the inbox when the display time is over, so it delivers the ad's events directly
  // instead of posting them.
  void close_on_time(uint64_t number) {
    if (fullscreen.number != number) return;  // closed early by hand
    // Running out the time counts as watching a rewarded video to its end. For a video ad it does
    // so only when the settings ask for a finished result, and for an interstitial it does not.
    const bool watch_now =
        !fullscreen.finished && (fullscreen.kind == FullscreenKind::rewarded_video ||
                                 (fullscreen.kind == FullscreenKind::video_ad &&
                                  settings.video_result == ShowResult::finished));
    // The slot is emptied before any handler runs, so a handler can show the next ad. The local
    // copy keeps the closing ad alive through its events.
    Fullscreen screen = std::exchange(fullscreen, {});
    // The finish goes first: a reward arrives before the closed event.
    if (watch_now && screen.deliver_finish) screen.deliver_finish();
    screen.deliver_close(screen.finished || watch_now);
  }

  // Declared before `random` and `online`, which are initialised from it; members are initialised
  // in order of declaration.
  LocalAdsSettings settings;
  Random random;
  bool online;
  double now = 0;
  bool video_initialized = false;
  int banners_created = 0;
  int interstitials_created = 0;
  uint64_t show_number = 0;
  std::vector<AdsCall> calls;
  // Weak, so a banner that nobody holds any more leaves the screen without a call.
  std::vector<std::weak_ptr<LocalBanner>> banners;
  // The one rewarded video, handed to every caller of rewarded_video().
  std::shared_ptr<LocalRewardedVideo> rewarded;
  Fullscreen fullscreen;

  // Guards `inbox` and `next_seq`. Not held while handlers run, since they may post and the mutex
  // is not recursive.
  std::mutex inbox_mutex;
  std::vector<Pending> inbox;
  std::vector<Pending> due;  // pump's list, kept between frames so that it is not rebuilt
  uint64_t next_seq = 0;
};

}  // namespace detail

namespace {

using detail::Fullscreen;
using detail::LocalAdsCore;

std::string_view size_name(AdSize size) { return size == AdSize::smart ? "smart" : "standard"; }

std::string_view position_name(AdPosition position) {
  switch (position) {
    case AdPosition::top:
      return "top";
    case AdPosition::bottom:
      return "bottom";
    case AdPosition::top_left:
      return "top_left";
    case AdPosition::top_right:
      return "top_right";
    case AdPosition::bottom_left:
      return "bottom_left";
    case AdPosition::bottom_right:
      return "bottom_right";
  }
  return "?";
}

std::string flag(std::string_view name, bool on) { return std::string(name) + (on ? "=1" : "=0"); }

std::string request_args(const AdRequest& request) {
  return flag("child_directed", request.child_directed);
}

}  // namespace

namespace detail {

class LocalBanner final : public BannerView, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(std::weak_ptr<LocalAdsCore> core, int number, BannerOnScreen look)
      : core_(std::move(core)), number_(number), look_(std::move(look)) {}

  // Banners have no load events, so no signals are passed. The place counts as taken from here on,
  // before the load succeeds and even if it fails.
  void load(const AdRequest& request) override {
    auto core = core_.lock();
    if (!core) return;
    core->record("banner.load", name() + " " + request_args(request));
    requested_ = true;
    core->start_load(shared_from_this(), state_, nullptr, nullptr);
  }
  void hide() override {
    auto core = core_.lock();
    if (!core) return;
    core->record("banner.hide", name());
    // Nothing sets this back: a later load() does not bring a hidden banner into view.
    hidden_ = true;
  }

  bool on_screen() const { return state_ == LoadState::loaded && !hidden_; }
  bool holds_place() const { return requested_ && !hidden_; }
  const BannerOnScreen& look() const { return look_; }

 private:
  std::string name() const { return "banner=" + std::to_string(number_); }

  std::weak_ptr<LocalAdsCore> core_;
  int number_;
  BannerOnScreen look_;
  LoadState state_ = LoadState::idle;
  bool hidden_ = false;
  bool requested_ = false;
};

class LocalInterstitial final : public InterstitialAd,
                                public std::enable_shared_from_this<LocalInterstitial> {
 public:
  LocalInterstitial(std::weak_ptr<LocalAdsCore> core, int number)
      : core_(std::move(core)), number_(number) {}

  void load(const AdRequest& request) override {
    auto core = core_.lock();
    if (!core) return;
    core->record("interstitial.load", name() + " " + request_args(request));
    core->start_load(shared_from_this(), state_, &loaded_, &failed_to_load_);
  }
  bool is_loaded() const override { return state_ == LoadState::loaded; }

  void show() override {
    auto core = core_.lock();
    if (!core) return;
    bool shown = false;
    // Without a finished load nothing is shown, and only the log tells, with shown=0.
    if (state_ == LoadState::loaded) {
      // The events own the ad, so it lives until it has closed even if the caller drops it right
      // after show().
      auto self = shared_from_this();
      Fullscreen screen{
          .kind = FullscreenKind::interstitial,
          .deliver_leave = [self] { self->leaving_application_.emit(); },
          .deliver_close = [self](bool) { self->closed_.emit(); },
      };
      shown = core->present(std::move(screen), [self] { self->opening_.emit(); });
      // The loaded ad is used up only when it was really shown; when another ad holds the screen
      // it stays loaded for a later try.
      if (shown) state_ = LoadState::idle;
    }
    core->record("interstitial.show", name() + " " + flag("shown", shown));
  }

 private:
  std::string name() const { return "interstitial=" + std::to_string(number_); }

  std::weak_ptr<LocalAdsCore> core_;
  int number_;
  LoadState state_ = LoadState::idle;
};

class LocalRewardedVideo final : public RewardedVideo,
                                 public std::enable_shared_from_this<LocalRewardedVideo> {
 public:
  explicit LocalRewardedVideo(std::weak_ptr<LocalAdsCore> core) : core_(std::move(core)) {}

  void load(const AdRequest& request, std::string_view ad_unit_id) override {
    auto core = core_.lock();
    if (!core) return;
    core->record("rewarded.load", "unit=" + std::string(ad_unit_id) + " " + request_args(request));
    core->start_load(shared_from_this(), state_, &loaded_, &failed_to_load_);
  }
  bool is_loaded() const override { return state_ == LoadState::loaded; }

  void show() override {
    auto core = core_.lock();
    if (!core) return;
    bool shown = false;
    if (state_ == LoadState::loaded) {
      auto self = shared_from_this();
      // Copied into the finish event at show time, so the reward does not depend on the core when
      // it is delivered.
      Reward reward{core->settings.reward_type, core->settings.reward_amount};
      Fullscreen screen{
          .kind = FullscreenKind::rewarded_video,
          .deliver_finish = [self, reward] { self->rewarded_.emit(reward); },
          .deliver_leave = [self] { self->left_application_.emit(); },
          .deliver_close = [self](bool) { self->closed_.emit(); },
      };
      shown = core->present(std::move(screen), [self] {
        self->opening_.emit();
        self->started_.emit();
      });
      if (shown) state_ = LoadState::idle;
    }
    core->record("rewarded.show", flag("shown", shown));
  }

 private:
  std::weak_ptr<LocalAdsCore> core_;
  LoadState state_ = LoadState::idle;
};

}  // namespace detail

using detail::LocalBanner;
using detail::LocalInterstitial;
using detail::LocalRewardedVideo;

LocalAds::LocalAds(LocalAdsSettings settings)
    : core_(std::make_shared<detail::LocalAdsCore>(std::move(settings))) {
  // Made after the core, because it needs a weak pointer to it.
  core_->rewarded = std::make_shared<LocalRewardedVideo>(core_);
}

LocalAds::~LocalAds() = default;

// Sets the clock, takes the events that are due out of the inbox and runs them in order of time,
// then of posting. What a handler posts goes to the inbox and waits for another pump.
void LocalAds::pump(double now_seconds) {
  constexpr double kTolerance = 1e-9;  // frame times are products of the step; allow rounding
  // Holds the core until the end, in case a handler destroys this LocalAds; below, only `core` is
  // used, not `core_`.
  std::shared_ptr<detail::LocalAdsCore> core = core_;
  core->now = now_seconds;
  // Taken out while delivering: a handler that pumps again gets a list of its own.
  std::vector<detail::Pending> due = std::move(core->due);
  {
    std::lock_guard lock(core->inbox_mutex);
    // Not a stable partition (it would allocate): the due ones are sorted below, and the
    // order of those that wait does not matter.
    auto first_due = std::partition(core->inbox.begin(), core->inbox.end(),
                                    [&](auto& p) { return p.due > now_seconds + kTolerance; });
    due.assign(std::make_move_iterator(first_due), std::make_move_iterator(core->inbox.end()));
    core->inbox.erase(first_due, core->inbox.end());
  }
  // No two events share a sequence number, so the order is fully determined although std::sort is
  // not stable.
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& pending : due) pending.deliver();
  due.clear();
  // Gives the emptied list back with its capacity for the next frame.
  core->due = std::move(due);
}

bool LocalAds::online() const { return core_->online; }
// Takes effect on loads that end later and on is_ready(). An ad already loaded stays loaded and
// can still be shown.
void LocalAds::set_online(bool online) { core_->online = online; }

FullscreenKind LocalAds::fullscreen_kind() const { return core_->fullscreen.kind; }
bool LocalAds::fullscreen_finished() const { return core_->fullscreen.finished; }

std::vector<BannerOnScreen> LocalAds::banners_on_screen() const {
  std::vector<BannerOnScreen> out;
  banners_on_screen(out);
  return out;
}

void LocalAds::banners_on_screen(std::vector<BannerOnScreen>& out) const {
  out.clear();
  for (const auto& weak : core_->banners) {
    if (auto banner = weak.lock(); banner && banner->on_screen()) out.push_back(banner->look());
  }
}

// Unlike banners_on_screen(), includes banners still loading or failed, and marks in `loaded`
// which ones can be seen.
void LocalAds::banner_places(std::vector<BannerOnScreen>& out) const {
  out.clear();
  for (const auto& weak : core_->banners) {
    if (auto banner = weak.lock(); banner && banner->holds_place()) {
      out.push_back(banner->look());
      out.back().loaded = banner->on_screen();
    }
  }
}

// Closing by hand frees the slot at once, but the closed event waits for a pump. A video counts as
// finished only if finish_video() came first; its event was posted earlier, so it is also
// delivered earlier.
void LocalAds::close_fullscreen() {
  if (core_->fullscreen.kind == FullscreenKind::none) return;
  Fullscreen screen = std::exchange(core_->fullscreen, {});
  core_->post(0, [screen = std::move(screen)] { screen.deliver_close(screen.finished); });
}

// Marks the video as watched but leaves it on screen. A second call, or a call during an
// interstitial, does nothing.
void LocalAds::finish_video() {
  Fullscreen& screen = core_->fullscreen;
  const bool video =
      screen.kind == FullscreenKind::rewarded_video || screen.kind == FullscreenKind::video_ad;
  if (!video || screen.finished) return;
  screen.finished = true;
  if (screen.deliver_finish) core_->post(0, screen.deliver_finish);
}

void LocalAds::leave_application() {
  // Posts a copy and leaves the ad on screen, so the player can leave several times during one
  // showing. An empty slot has no such function.
  if (core_->fullscreen.deliver_leave) core_->post(0, core_->fullscreen.deliver_leave);
}

const std::vector<AdsCall>& LocalAds::calls() const { return core_->calls; }

int LocalAds::count(std::string_view what) const {
  return static_cast<int>(std::count_if(core_->calls.begin(), core_->calls.end(),
                                        [&](auto& c) { return c.what == what; }));
}

// The latest call named `what`, or null. The pointer leads into the log's vector, so it must not
// be used after another call is recorded or the log is cleared.
const AdsCall* LocalAds::last(std::string_view what) const {
  auto it = std::find_if(core_->calls.rbegin(), core_->calls.rend(),
                         [&](auto& c) { return c.what == what; });
  return it == core_->calls.rend() ? nullptr : &*it;
}

void LocalAds::clear_calls() { core_->calls.clear(); }

void LocalAds::initialize(std::string_view app_id) {
  core_->record("initialize", "app=" + std::string(app_id));
}

std::shared_ptr<BannerView> LocalAds::create_banner(std::string_view ad_unit_id, AdSize size,
                                                    AdPosition position) {
  const int number = ++core_->banners_created;
  core_->record("banner.create", "banner=" + std::to_string(number) +
                                     " unit=" + std::string(ad_unit_id) +
                                     " size=" + std::string(size_name(size)) +
                                     " position=" + std::string(position_name(position)));
  auto banner = std::make_shared<LocalBanner>(
      core_, number, BannerOnScreen{std::string(ad_unit_id), size, position});
  // Dropped banners are cleared out here, which keeps the list from growing with every banner
  // made. Their numbers are not used again.
  std::erase_if(core_->banners, [](const auto& weak) { return weak.expired(); });
  core_->banners.push_back(banner);
  return banner;
}

std::shared_ptr<InterstitialAd> LocalAds::create_interstitial(std::string_view ad_unit_id) {
  const int number = ++core_->interstitials_created;
  core_->record("interstitial.create",
                "interstitial=" + std::to_string(number) + " unit=" + std::string(ad_unit_id));
  return std::make_shared<LocalInterstitial>(core_, number);
}

std::shared_ptr<RewardedVideo> LocalAds::rewarded_video() { return core_->rewarded; }

void LocalAds::initialize(std::string_view game_id, bool test_mode) {
  core_->record("video.initialize",
                "game=" + std::string(game_id) + " " + flag("test_mode", test_mode));
  core_->video_initialized = true;
}

// Video ads have no load step: they are ready once initialised and while online, whatever the
// placement.
bool LocalAds::is_ready(std::string_view) const {
  return core_->video_initialized && core_->online;
}

void LocalAds::show(std::string_view placement) {
  static_cast<void>(show(placement, ResultHandler{}));
}

// Reports one result through `on_result`, in a later pump and not during this call: failed when
// the ad cannot be shown, otherwise finished or skipped when it closes. The posted functions share
// the signal, so it outlives this call.
Subscription LocalAds::show(std::string_view placement, ResultHandler on_result) {
  auto result = std::make_shared<Signal<ShowResult>>();
  Subscription token;
  if (on_result) token = result->subscribe(std::move(on_result));
  bool shown = false;
  if (is_ready(placement) && core_->settings.video_result != ShowResult::failed) {
    Fullscreen screen{
        .kind = FullscreenKind::video_ad,
        .deliver_close =
            [result](bool finished) {
              result->emit(finished ? ShowResult::finished : ShowResult::skipped);
            },
    };
    // Fails when another ad is on screen, which is then reported as a failed result. The opening
    // event is empty, since video ads report only their end.
    shown = core_->present(std::move(screen), [] {});
  }
  if (!shown) core_->post(0, [result] { result->emit(ShowResult::failed); });
  core_->record("video.show", "placement=" + std::string(placement) + " " +
                                  flag("callback", static_cast<bool>(token.attached())) + " " +
                                  flag("shown", shown));
  return token;
}

namespace {

// Strips spaces and tabs at both ends and returns a view into `text`. For "  a b " the first kept
// index is 2 and the last 4, so three characters remain: "a b".
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool parse_bool(std::string_view v, bool& out) {
  // The comma operator sets `out` and then returns true for success; the next line likewise
  // returns true when the value read is false. Otherwise `out` is left alone.
  if (v == "1" || v == "true") return out = true, true;
  if (v == "0" || v == "false") return out = false, true;
  return false;
}

bool parse_number(std::string_view v, double& out) {
  const std::optional<double> value = parse_whole<double>(v);
  // Infinity and NaN are refused here, so the range tests of the callers need not deal with them.
  if (!value || !std::isfinite(*value)) return false;
  out = *value;
  return true;
}

bool parse_seconds(std::string_view v, double& out) {
  double value = 0;
  if (!parse_number(v, value) || value < 0) return false;
  out = value;
  return true;
}

// One setting: its name, the wording of a valid value for the error message, and the function that
// parses and stores it, returning false for a bad value.
struct SettingKey {
  std::string_view name;
  std::string_view expected;
  bool (*apply)(std::string_view value, LocalAdsSettings& s);
};

// A new setting needs only an entry here: the lookup and the list of known names both read this
// table. The lambdas capture nothing, so they convert to plain function pointers.
constexpr SettingKey kSettingKeys[] = {
    {"fill", "0 or 1",
     [](std::string_view v, LocalAdsSettings& s) { return parse_bool(v, s.fill); }},
    {"fill_rate", "a number from 0 to 1",
     [](std::string_view v, LocalAdsSettings& s) {
       double rate = 0;
       if (!parse_number(v, rate) || rate < 0 || rate > 1) return false;
       s.fill_rate = rate;
       return true;
     }},
    {"latency", "seconds, 0 or more",
     [](std::string_view v, LocalAdsSettings& s) { return parse_seconds(v, s.latency); }},
    {"fail", "a failure message",
     [](std::string_view v, LocalAdsSettings& s) {
       // Stored before the test for emptiness; a refused value makes the parse return nothing, so
       // these settings are dropped.
       s.fail_message = v;
       return !v.empty();
     }},
    {"online", "0 or 1",
     [](std::string_view v, LocalAdsSettings& s) { return parse_bool(v, s.online); }},
    {"video", "finished, skipped or failed",
     [](std::string_view v, LocalAdsSettings& s) {
       if (v == "finished")
         s.video_result = ShowResult::finished;
       else if (v == "skipped")
         s.video_result = ShowResult::skipped;
       else if (v == "failed")
         s.video_result = ShowResult::failed;
       else
         return false;
       return true;
     }},
    {"display", "seconds, 0 or more",
     [](std::string_view v, LocalAdsSettings& s) { return parse_seconds(v, s.display_time); }},
    {"player", "0 or 1",
     [](std::string_view v, LocalAdsSettings& s) { return parse_bool(v, s.player_closes); }},
    {"reward_type", "a reward name",
     [](std::string_view v, LocalAdsSettings& s) {
       s.reward_type = v;
       return !v.empty();
     }},
    {"reward_amount", "a number",
     [](std::string_view v, LocalAdsSettings& s) { return parse_number(v, s.reward_amount); }},
    {"seed", "a whole number, 0 or more",
     [](std::string_view v, LocalAdsSettings& s) {
       const std::optional<uint64_t> seed = parse_whole<uint64_t>(v);
       if (seed) s.seed = *seed;
       return seed.has_value();
     }},
};

std::string known_keys() {
  std::string out;
  for (const auto& key : kSettingKeys) out += (out.empty() ? "" : ", ") + std::string(key.name);
  return out;
}

// Lets callers report and return in one statement; `error` may be null when the message is not
// wanted.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Parses one "name=value" entry into `settings`. The views kept in `seen` point into the text
// being parsed and are valid only as long as it is.
bool apply_entry(std::string_view entry, LocalAdsSettings& settings,
                 std::vector<std::string_view>& seen, std::string* error) {
  entry = trim(entry);
  if (entry.empty()) return fail(error, "ads settings: empty entry (two commas in a row?)");
  const auto eq = entry.find('=');
  // Without a '=' this takes the whole entry, so an unknown name is reported as unknown before its
  // missing value is noticed.
  const std::string_view name = trim(entry.substr(0, eq));
  const auto key = std::find_if(std::begin(kSettingKeys), std::end(kSettingKeys),
                                [&](const SettingKey& k) { return k.name == name; });
  if (key == std::end(kSettingKeys)) {
    return fail(error,
                "ads setting '" + std::string(name) + "' is unknown (known: " + known_keys() + ")");
  }
  if (eq == std::string_view::npos) {
    return fail(error, "ads setting '" + std::string(name) + "' has no value (write " +
                           std::string(name) + "=...)");
  }
  if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
    return fail(error, "ads setting '" + std::string(name) + "' is given twice");
  }
  seen.push_back(name);
  // Only the first '=' divides the entry: "fail=a=b" gives the message "a=b". A value cannot hold
  // a comma, since the text is split at commas first.
  const std::string_view value = trim(entry.substr(eq + 1));
  if (!key->apply(value, settings)) {
    return fail(error, "ads setting '" + std::string(name) + "' has a bad value '" +
                           std::string(value) + "' (expected " + std::string(key->expected) + ")");
  }
  return true;
}

}  // namespace

// Blank text gives the default settings, and settings not named keep their defaults. The first bad
// entry ends the parse with nothing returned, so half-read settings do not get out.
std::optional<LocalAdsSettings> parse_ads_settings(std::string_view text, std::string* error) {
  LocalAdsSettings settings;
  if (trim(text).empty()) return settings;
  std::vector<std::string_view> seen;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // For the last entry `comma` is npos; the count is then far too large and substr cuts it to
    // the end of the text.
    if (!apply_entry(text.substr(start, comma - start), settings, seen, error)) {
      return std::nullopt;
    }
    if (comma == std::string_view::npos) return settings;
    // After a trailing comma this equals the text's length. The next entry is then empty and is
    // reported as an error: "fill=1," is refused.
    start = comma + 1;
  }
}

}  // namespace bw
