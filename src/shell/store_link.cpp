#include "shell/store_link.h"

#include <cstdio>

namespace bw {

namespace {

bool unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string store_page_address(std::string_view store, std::string_view application_id) {
  // A host written with a trailing slash must not double the path's first one.
  while (!store.empty() && store.back() == '/') store.remove_suffix(1);
  std::string address(store);
  address += "/store/apps/details?id=";
  for (char c : application_id) {
    if (unreserved(c)) {
      address += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      address += escaped;
    }
  }
  return address;
}

}  // namespace bw
