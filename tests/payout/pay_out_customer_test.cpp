/*
 * Checks how customers prepare themselves from the stored keys when the pay-out scene loads. A
 * customer whose own key is not 1 is removed; a served one puts the pictures and tags of its
 * purchases on its good objects, and bad goods numbers or a missing picture remove it with a
 * warning. The keys must be written before the fixture loads, and the result is read one frame
 * later. The last test follows two customers with one good each through the queue.
 */
#include "payout/pay_out_customer.h"

#include <gtest/gtest.h>

#include "payout_support.h"

namespace bw::test {
namespace {

TEST_F(PayOutTest, CustomersNotServedInTheMarketAreRemovedAtLoad) {
  world.prefs().set("Customer1", 0);
  // Only exactly 1 means served: a 2 is turned away just like a 0 or an absent key.
  world.prefs().set("Customer2", 2);
  serve("Customer3", 4);
  // Customer4 has no key at all.
  load();
  world.frames(1);
  ASSERT_EQ(world.get("Customers").child_count(), 1);
  EXPECT_EQ(world.get("Customers").child(0)->name(), "Customer3");
  EXPECT_EQ(world.prefs().get("Customer1"), 0) << "an unserved customer's keys stay as they were";
  EXPECT_EQ(world.prefs().get("Customer2"), 2);
}

TEST_F(PayOutTest, ACustomerIsDressedWithTheGoodsItBought) {
  struct Case {
    int32_t good1, good2;
    const char *tag1, *tag2;
  };
  // The goods cover both ends, 1 and 20, and the border between the tags, 5 and 6, in either
  // order. In the last case 66 stands for no second good.
  const Case cases[] = {{1, 20, "Choco", "Baskit"},
                        {5, 6, "Choco", "Baskit"},
                        {6, 5, "Baskit", "Choco"},
                        {12, 66, "Baskit", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.good1) + "/" + std::to_string(c.good2));
    TestWorld w;
    w.prefs().set("Customer1", 1);
    w.prefs().set("Customer1Item1", c.good1);
    // Without a second good the key is left out altogether, so the customer has to cope with its
    // absence.
    if (c.good2 != 66) w.prefs().set("Customer1Item2", c.good2);
    w.load_fixture_as("PayOutTest", "PayOutScene");
    w.frames(1);
    SceneObject& customer = w.get("Customer1");
    const auto& pictures = w.get("PayOutManager").get_component<PayOutManager>()->_ItemSprt;
    // A failed ASSERT_NE returns from this lambda only, so the checks after the call still run.
    auto check = [&](int index, int32_t goods, const char* tag) {
      SceneObject* g = customer.child(index);
      ASSERT_NE(g, nullptr);
      auto* image = g->get_component<UIImage>();
      EXPECT_TRUE(image->enabled());
      EXPECT_EQ(image->sprite, pictures[static_cast<size_t>(goods - 1)]);
      EXPECT_EQ(g->tag(), tag);
    };
    check(1, c.good1, c.tag1);
    if (c.tag2) {
      EXPECT_EQ(customer.child_count(), 5);
      check(2, c.good2, c.tag2);
    } else {
      EXPECT_EQ(customer.child_count(), 4) << "one good: the second good object is removed";
      EXPECT_EQ(customer.find_child("Good2"), nullptr);
    }
  }
}

// Goods numbers outside 1..20 (a key of 1 written by another component of the same name, or a
// damaged store) would index the pictures out of range: such a customer is not served.
TEST_F(PayOutTest, ACustomerWithoutValidGoodsNumbersIsNotServed) {
  struct Case {
    int32_t good1;
    std::optional<int32_t> good2;
    const char* warning;
  };
  const Case cases[] = {
      {0,
       {},
       "PayOutCustomer 'Customer1': 'Customer1Item1' holds 0, not a goods number from 1 "
       "to 20; the customer is not served"},
      {21, {}, "'Customer1Item1' holds 21"},
      {-4, 3, "'Customer1Item1' holds -4"},
      {3, 0, "'Customer1Item2' holds 0"},
      {3, 67, "'Customer1Item2' holds 67"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    TestWorld w;
    w.prefs().set("Customer1", 1);
    // A first good of 0 is not written, so that case tests an absent key, which the warning
    // reports as holding 0. A second good of 0 is an optional with a value and is written.
    if (c.good1) w.prefs().set("Customer1Item1", c.good1);
    if (c.good2) w.prefs().set("Customer1Item2", *c.good2);
    w.load_fixture_as("PayOutTest", "PayOutScene");
    w.frames(1);
    EXPECT_EQ(w.find("Customer1"), nullptr);
    bool warned = false;
    // The text is searched for as a part, so the first case can pin the full wording while the
    // others give just the key and its number.
    for (const LogEntry& e : Log::captured())
      warned |= e.level == LogLevel::warning && e.text.find(c.warning) != std::string::npos;
    EXPECT_TRUE(warned);
    w.seconds(0.2);
    EXPECT_TRUE(w.logged("Scene Complete")) << "the queue is empty";
    EXPECT_EQ(w.prefs().get("Customer1"), 1) << "its keys are left for what wrote them";
  }
}

TEST_F(PayOutTest, AGoodsNumberWithoutAPictureIsNotServed) {
  serve("Customer1", 15);
  serve("Customer3", 2);
  load();
  // The list is cut after the load and before the first frame, in time for the check. Good 15
  // needs index 14, which is gone; good 2 needs index 1, which remains.
  manager()._ItemSprt.resize(10);
  world.frames(1);
  EXPECT_EQ(world.find("Customer1"), nullptr);
  EXPECT_TRUE(world.logged(
      "PayOutCustomer 'Customer1': no picture for goods number 15; the customer is not served"));
  EXPECT_NE(world.find("Customer3"), nullptr);
}

// With one good each, every customer stops at the counter until its good leaves the scanner.
TEST_F(PayOutTest, OneGoodCustomersEachStopAtTheCounter) {
  serve("Customer1", 7);
  serve("Customer2", 8);
  load();
  world.seconds(2.2);
  ASSERT_GE(pay_out_good(good("Customer1", 1), "Swtich1"), 3);
  world.seconds(1.4 + 2.1 + 2.1);  // close, walk out, the next one walks in
  EXPECT_EQ(world.log_count("Call next"), 1);
  // Position 0 is the counter stop after a customer with one good; after one with two goods the
  // next walks on to 332.
  EXPECT_NEAR(local_x("Customer2"), 0, 1e-3);
  world.seconds(3);
  EXPECT_NEAR(local_x("Customer2"), 0, 1e-3) << "waits for its good";
}

}  // namespace
}  // namespace bw::test
