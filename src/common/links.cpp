#include "common/links.h"

namespace bw {
namespace {
void (*g_show_interstitial)(Engine&) = nullptr;
}

void request_interstitial(Engine& engine) {
  if (g_show_interstitial) g_show_interstitial(engine);
}

void set_interstitial_request(void (*show)(Engine&)) { g_show_interstitial = show; }

}  // namespace bw
