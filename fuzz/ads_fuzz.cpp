// libFuzzer entry point for the --ads settings parser. Build: see fuzz/README.md.
#include "fuzz_check.h"
#include "robustness/robust_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bw::fuzz::quiet_log();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bw::fuzz::check(bw::robust::ads_settings(bw::fuzz::as_text(data, size)));
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned int seed) {
  return bw::fuzz::mutate(data, size, max_size, seed);
}
