#include "ads/classes.h"

#include "platform/reflect.h"

namespace bw {

void register_ads_classes(Registry& registry) { (void)registry; }

}  // namespace bw
