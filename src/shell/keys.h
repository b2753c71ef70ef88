// Every key of the persistent store, built in one place so no component spells one by hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bw::keys {

// Fixed keys.
inline constexpr std::string_view kSoundOff = "SoundOff";          // 1: the menu switch is off
inline constexpr std::string_view kSounds = "sounds";              // 1: the sound button is on
inline constexpr std::string_view kUnlockMarket = "UnlockMarket";  // 1: the market is open
inline constexpr std::string_view kSceneCounter = "SceneCounter";  // factory scene 7's cycle
inline constexpr std::string_view kCustomer = "customer";

// The value of a customer's "Item2" key when it bought one good only.
inline constexpr int32_t kNoSecondGood = 66;

// The own name of a level button, rewarded button or customer is its key.
inline std::string own(std::string_view object_name) { return std::string(object_name); }
// A customer's first and second good.
std::string item1(std::string_view customer_name);
std::string item2(std::string_view customer_name);
// "b-" + level: the level button of that level.
std::string level_button(int level);
// "customer" + id + "ItemCount", and that followed by i + "Index".
std::string customer_item_count(int customer_id);
std::string customer_item_index(int customer_id, int index);

}  // namespace bw::keys
