// The page's URL query as `play` options: scene, seed, gate, ads, step, store, quiet and
// replay, with the
// defaults of the desktop window (with_player_defaults). Names the game does not know are left
// to the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/runner.h"

namespace bw {

// The store's folder, kept in the browser's storage by the page.
inline constexpr const char* kStoreFolder = "/store";

struct PageOptions {
  PlayOptions play;
  bool fixed_step = false;      // one fixed frame per call of the page, whatever the time
  bool replay_on_page = false;  // the script's pointer and touches go to the page to send
};

// The options of `query` ("a=1&b=two", percent-encoded); nothing after setting `error` to what is
// wrong, naming the parameter.
std::optional<PageOptions> parse_page_options(std::string_view query, std::string& error);

// `text` with %XX and '+' decoded as in a URL query.
std::string url_decode(std::string_view text);

}  // namespace bw
