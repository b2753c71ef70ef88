// Ties the class-level values of the ad classes to one engine.
#pragma once

#include "platform/engine.h"

namespace bw {

// The ad identifiers and the surviving manager with its ad objects are class-level: one copy
// per process. Tests run several engines in one process, one after the other, so the copy is
// tied to the engine that fills it: the first ad component of an engine creates this service,
// and when that engine goes the values are cleared, so the next engine starts as a fresh
// process does.
class AdClassValues : public Service {
 public:
  explicit AdClassValues(Engine&) {}
  ~AdClassValues() override;

  static void tie_to(Engine& engine) { engine.service<AdClassValues>(); }
};

}  // namespace bw
