// Handles to scene objects and components: ids into two process-wide pools of targets. A handle
// to something destroyed reads as null; zero is the null handle.
#pragma once

#include "platform/slot_pool.h"

namespace bw {

class SceneObject;
class Component;

using ObjectId = Id<SceneObject>;
using ComponentId = Id<Component>;
using ObjectHandles = SlotPool<SceneObject, void*>;
using ComponentHandles = SlotPool<Component, void*>;

ObjectHandles& object_handles();
ComponentHandles& component_handles();

}  // namespace bw
