// Application services: opening addresses, the application identifier, internet
// reachability and the pointer cursor.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace bw {

class App : public Service {
 public:
  explicit App(Engine& engine) : engine_(engine) {}

  // Opens an address with the platform (the window's browser); recorded when headless.
  void open_url(std::string_view address);
  const std::vector<std::string>& opened_urls() const { return opened_; }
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
  Engine& engine_;
  std::vector<std::string> opened_;
  std::function<void(const std::string&)> opener_;
  bool cursor_visible_ = true;
};

}  // namespace bw
