/*
 * Reads the page's query string into play options. The query is cut at '&' and '=' first and each
 * part decoded afterwards, so an encoded "%26" or "%3D" stays part of its value. Unknown names are
 * ignored and a repeated name takes its last value; a bad value fills `error` and gives no options
 * at all.
 */
#include "web/page_options.h"

#include "platform/log.h"
#include "platform/parse_whole.h"

namespace bw {

namespace {

// -1 marks a character that is no hex digit, which url_decode tests before using the value.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string url_decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // "%41" becomes 4 * 16 + 1 = 65, an 'A'. A '%' without two hex digits after it stays as
    // written, so "100%" passes unchanged. Output is not decoded again: "%2B" gives a plus sign,
    // not a space.
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
               hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<PageOptions> parse_page_options(std::string_view query, std::string& error) {
  PageOptions o;
  o.play.prefs = std::string(kStoreFolder) + "/prefs.sqlite";
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (item.empty()) continue;
    // An item without '=' is a name with an empty value, so a bare "step" is refused below.
    const size_t eq = item.find('=');
    const std::string name = url_decode(item.substr(0, eq));
    const std::string value =
        eq == std::string_view::npos ? std::string() : url_decode(item.substr(eq + 1));
    if (name == "scene") {
      o.play.scene = value;
    } else if (name == "seed") {
      const std::optional<uint64_t> seed = parse_whole<uint64_t>(value);
      if (!seed) {
        error = "seed " + in_quotes(value) + ": write a whole number from 0 to " +
                "18446744073709551615";
        return std::nullopt;
      }
      o.play.seed = *seed;
    } else if (name == "gate") {
      o.play.gate = value;  // checked with the other play options
    } else if (name == "ads") {
      o.play.ads = value;
    } else if (name == "step") {
      if (value != "0" && value != "1") {
        error = "step '" + printable(value) + "': write 1 for fixed steps, 0 for real time";
        return std::nullopt;
      }
      o.fixed_step = value == "1";
    } else if (name == "quiet") {
      // Unlike "step", any value other than 1 means off and is no error.
      o.play.quiet_per_frame = value == "1";
    } else if (name == "replay") {
      if (value != "page" && value != "game") {
        error = "replay '" + printable(value) +
                "': write page (the page sends the script's touches) or game";
        return std::nullopt;
      }
      o.replay_on_page = value == "page";
    } else if (name == "store") {
      if (value != "memory") {
        error = "store '" + printable(value) + "': write memory for a store that is not kept";
        return std::nullopt;
      }
      // SQLite's name for a database held in memory, in place of the file set at the top.
      o.play.prefs = ":memory:";
    }
  }
  // Checked after the loop, so "replay" and "step" may come in either order.
  if (o.replay_on_page && !o.fixed_step) {
    error = "replay=page needs step=1: the page sends each frame's touches before it runs";
    return std::nullopt;
  }
  o.play = with_player_defaults(o.play);
  return o;
}

}  // namespace bw
