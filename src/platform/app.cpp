#include "platform/app.h"

#include "platform/log.h"

namespace bw {

void App::open_url(std::string_view address) {
  opened_.emplace_back(address);
  if (opener_) opener_(opened_.back());
}

}  // namespace bw
