/*
 * Forwards a request through one replaceable function pointer; a later install overrides the
 * earlier, and null turns requests off.
 */
#include "common/links.h"

namespace bw {
namespace {
void (*g_show_interstitial)() = nullptr;
}

void request_interstitial() {
  if (g_show_interstitial) g_show_interstitial();
}

void set_interstitial_request(void (*show)()) { g_show_interstitial = show; }

}  // namespace bw
