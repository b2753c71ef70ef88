/*
 * Sends each address through the parental gate and opens it only on a pass. When the gate answers
 * at once, open_url finishes the request; when it waits, gate_release does so later. Both paths
 * meet in finish.
 */
#include "platform/app.h"

#include "platform/log.h"

namespace bw {

void App::open_url(std::string_view address) {
  const GateRecord& record = gate_.ask(address, engine_.clock().real_time());
  if (record.outcome == GateOutcome::waiting) {
    Log::info("parental gate: " + record.question.text + " before " + record.address);
    return;
  }
  finish(record);
}

void App::gate_release(Vec2 screen) {
  if (const GateRecord* record = gate_.release(screen, engine_.clock().real_time()))
    finish(*record);
}

void App::finish(const GateRecord& record) {
  Log::info("parental gate " + std::string(gate_outcome_name(record.outcome)) + ": " +
            record.address);
  if (record.outcome != GateOutcome::passed) return;
  opened_.push_back(record.address);
  if (opener_) opener_(opened_.back());
}

}  // namespace bw
