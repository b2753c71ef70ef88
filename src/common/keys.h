// Every key of the persistent store, built in one place so no component spells one by hand.
#pragma once

#include <cstddef>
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

// A built key, read as a std::string_view. It is built in place, without the heap, when it fits
// in kInline bytes; a longer one (object names are scene data) moves whole to the heap and is
// never cut short.
class Key {
 public:
  static constexpr std::size_t kInline = 48;

  Key& append(std::string_view text);
  Key& append(int number);

  std::string_view view() const { return long_.empty() ? std::string_view(inline_, size_) : long_; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }

 private:
  char inline_[kInline] = {};
  std::size_t size_ = 0;
  std::string long_;  // the whole key once it outgrew inline_
};

// The own name of a level button, rewarded button or customer is its key.
Key own(std::string_view object_name);
// A customer's first and second good.
Key item1(std::string_view customer_name);
Key item2(std::string_view customer_name);
// "b-" + level: the level button of that level.
Key level_button(int level);
// "customer" + id + "ItemCount", and that followed by i + "Index".
Key customer_item_count(int customer_id);
Key customer_item_index(int customer_id, int index);

}  // namespace bw::keys
