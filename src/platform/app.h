// Application services: opening addresses (behind the grown-ups' gate), the application
// identifier, internet reachability and the pointer cursor.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/parental_gate.h"

namespace bw {

class App : public Service {
 public:
  explicit App(Engine& engine) : engine_(engine), gate_(engine.config().seed) {}

  // Asks the parental gate first; only a passed gate opens the address with the platform (the
  // window's browser). Every call is in gate().records(), every opened address in opened_urls().
  void open_url(std::string_view address);
  const std::vector<std::string>& opened_urls() const { return opened_; }

  // The gate: its mode (fail until set), its records, and the one on screen. While it shows,
  // the pointer and the touches reach it instead of the game (platform/input.h).
  ParentalGate& gate() { return gate_; }
  const ParentalGate& gate() const { return gate_; }
  // A tap on the gate on screen (design-screen pixels); a pass opens its address.
  void gate_press(Vec2 screen) { gate_.press(screen); }
  void gate_release(Vec2 screen);
  // The window sets this; without one, addresses are only recorded.
  void set_url_opener(std::function<void(const std::string&)> opener) {
    opener_ = std::move(opener);
  }

  const std::string& application_id() const { return engine_.config().application_id; }
  const std::string& store_address() const { return engine_.config().store_address; }
  bool internet_reachable() const { return engine_.config().online; }
  void set_internet_reachable(bool online) { engine_.config().online = online; }

  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool visible) { cursor_visible_ = visible; }

 private:
  void finish(const GateRecord& record);

  Engine& engine_;
  ParentalGate gate_;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> opener_;
  bool cursor_visible_ = true;
};

}  // namespace bw
