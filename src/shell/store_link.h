// The address of this game's page in the app store.
#pragma once

#include <string>
#include <string_view>

namespace bw {

// `store` (the store's scheme and host) + "/store/apps/details?id=" + `application_id`.
// Characters of the id that cannot stand in a query are percent-encoded; package names
// (letters, digits, '.', '_') pass unchanged.
std::string store_page_address(std::string_view store, std::string_view application_id);

}  // namespace bw
