/*
 * Hands the request to the function stored in the session, if set.
 */
#include "common/links.h"

#include "common/session.h"

namespace bw {

void request_interstitial(Engine& engine) {
  if (auto show = session(engine).ads.show_interstitial) show(engine);
}

}  // namespace bw
