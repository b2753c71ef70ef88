/*
 * Checks that a store's base address and an application id are joined into one page address, with
 * the id percent-encoded.
 */
#include "shell/store_link.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct LinkCase {
  const char* store;
  const char* id;
  const char* address;
};

class StoreLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(StoreLink, PathThenTheIdQuery) {
  EXPECT_EQ(store_page_address(GetParam().store, GetParam().id), GetParam().address);
}

// A trailing slash on the store is not doubled, dots and underscores stay as they are, and a
// space, & and = become %20, %26 and %3D, so the id remains one query value.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLink,
    ::testing::Values(LinkCase{"https://store.invalid", "com.bunnyworks.game",
                               "https://store.invalid/store/apps/details?id=com.bunnyworks.game"},
                      LinkCase{"https://store.invalid/", "com.bunny_works.game2",
                               "https://store.invalid/store/apps/details?id=com.bunny_works.game2"},
                      LinkCase{"https://store.invalid", "a b&c=d",
                               "https://store.invalid/store/apps/details?id=a%20b%26c%3Dd"},
                      LinkCase{"", "x", "/store/apps/details?id=x"}));

}  // namespace
}  // namespace bw
