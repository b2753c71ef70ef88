/*
 * Builds store keys by chained appends on a Key, which holds its text in place until an append
 * would pass kInline. Customer 3 with index 0 gives "customer3ItemCount0Index".
 */
#include "common/keys.h"

#include <charconv>
#include <cstring>

namespace bw::keys {

Key& Key::append(std::string_view text) {
  // Once the text has moved to the heap it stays there; inline_ and size_ are no longer updated.
  if (!long_.empty()) {
    long_.append(text);
  } else if (size_ + text.size() <= kInline) {
    std::memcpy(inline_ + size_, text.data(), text.size());
    size_ += text.size();
  } else {
    // With 40 characters held, 8 more still fit in place, while 10 more move all 50 here.
    long_.reserve(size_ + text.size());
    long_.assign(inline_, size_).append(text);
  }
  return *this;
}

Key& Key::append(int number) {
  // The longest int takes 11 characters, and to_chars adds no terminator.
  char digits[12];  // "-2147483648"
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

Key own(std::string_view object_name) { return Key().append(object_name); }

Key item1(std::string_view customer_name) { return Key().append(customer_name).append("Item1"); }

Key item2(std::string_view customer_name) { return Key().append(customer_name).append("Item2"); }

Key level_button(int level) { return Key().append("b-").append(level); }

Key customer_item_count(int customer_id) {
  return Key().append(kCustomer).append(customer_id).append("ItemCount");
}

Key customer_item_index(int customer_id, int index) {
  return customer_item_count(customer_id).append(index).append("Index");
}

}  // namespace bw::keys
