#include "platform/slot_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace bw {
namespace {

struct Apples;
struct Pears;
using ApplePool = SlotPool<Apples, int>;

template <class Pool, class Key>
concept Looks = requires(Pool& pool, Key id) {
  pool.get(id);
};

// Ids of one pool are no ids of another.
static_assert(!std::is_convertible_v<Id<Apples>, Id<Pears>>);
static_assert(!std::is_constructible_v<Id<Pears>, Id<Apples>>);
static_assert(Looks<ApplePool, Id<Apples>>);
static_assert(!Looks<ApplePool, Id<Pears>>);
static_assert(!Looks<ApplePool, uint32_t>);

struct Step {
  char op;  // 'a' adds `value` under `name`, 'r' removes the id last added under `name`
  std::string name;
  int value = 0;
  uint32_t slot = 0;  // 'a': the slot and generation the new id must have
  uint32_t generation = 0;
  bool removed = false;  // 'r': whether remove reports that it removed something
};

// After every step each id handed out so far reads as its value while live and as null once
// removed (the zeroed id always), and a free slot's own generation names nothing.
TEST(SlotPool, IdsReadAsTheirValueUntilRemovedAndSlotsComeBackWithANewGeneration) {
  const Step steps[] = {
      {'a', "x", 10, 1, 0},      {'a', "y", 20, 2, 0},
      {'r', "x", 0, 0, 0, true}, {'r', "x", 0, 0, 0, false},  // stale: nothing to remove
      {'a', "z", 30, 1, 1},                                   // x's slot again, a generation on
      {'r', "y", 0, 0, 0, true}, {'r', "z", 0, 0, 0, true},
      {'a', "w", 40, 1, 2},  // the last freed slot first
      {'a', "v", 50, 2, 1},
  };
  struct Issued {
    Id<Apples> id;
    int value;
    bool gone = false;
  };
  ApplePool pool;
  std::map<std::string, Id<Apples>> latest;
  std::vector<Issued> issued;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(1, step.op) + " " + step.name);
    if (step.op == 'a') {
      const Id<Apples> id = pool.add(step.value);
      EXPECT_EQ(id.slot, step.slot);
      EXPECT_EQ(id.generation, step.generation);
      latest[step.name] = id;
      issued.push_back({id, step.value});
    } else {
      EXPECT_EQ(pool.remove(latest[step.name]), step.removed);
      for (Issued& i : issued)
        if (i.id == latest[step.name]) i.gone = true;
    }
    size_t live = 0;
    for (const Issued& i : issued) {
      EXPECT_EQ(pool.contains(i.id), !i.gone) << "slot " << i.id.slot << " gen " << i.id.generation;
      const int* got = pool.get(i.id);
      if (i.gone) {
        EXPECT_EQ(got, nullptr);
      } else {
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(*got, i.value);
        ++live;
      }
    }
    EXPECT_EQ(pool.size(), live);
    // A free slot's current generation names nothing.
    for (uint32_t slot = 1; slot < pool.slot_count(); ++slot) {
      const Id<Apples> now = pool.id_at(slot);
      const bool used = std::any_of(issued.begin(), issued.end(),
                                    [&](const Issued& i) { return i.id == now && !i.gone; });
      EXPECT_EQ(pool.contains(now), used) << "slot " << slot;
    }
    EXPECT_FALSE(pool.contains(Id<Apples>{}));
    EXPECT_EQ(pool.get(Id<Apples>{}), nullptr);
    EXPECT_EQ(pool.get(Id<Apples>{pool.slot_count(), 0}), nullptr);
  }
  EXPECT_FALSE(pool.remove(Id<Apples>{}));
}

// Owners that pack ids into fewer bits get generations that wrap at that width.
TEST(SlotPool, GenerationsWrapAtTheirWidth) {
  SlotPool<Pears, NoPayload, 2> pool;
  const uint32_t expected[] = {0, 1, 2, 3, 0, 1};
  for (uint32_t generation : expected) {
    const Id<Pears> id = pool.add();
    EXPECT_EQ(id.slot, 1u);
    EXPECT_EQ(id.generation, generation);
    EXPECT_TRUE(pool.remove(id));
    EXPECT_FALSE(pool.contains(id));
  }
}

}  // namespace
}  // namespace bw
