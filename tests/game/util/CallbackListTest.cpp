/*
 * Checks that a callback list may be edited from inside its own Raise: the address given to Add is
 * the key for Remove, a removed handler loses its turn at once, and an added one first runs in the
 * next raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/util/CallbackList.h"

namespace zanshin {
namespace {

TEST(CallbackList, HandlersComeAndGoByIdentityEvenWhileRaising) {
  CallbackList list;
  std::vector<std::string> calls;
  // The values are never read; only the addresses matter, as keys.
  int a = 0, b = 0, c = 0, d = 0;
  bool added = false;
  list.Add(&a, [&] {
    calls.push_back("a");
    list.Remove(&a);  // once only
  });
  list.Add(&b, [&] {
    calls.push_back("b");
    list.Remove(&c);  // a later handler, before its turn
    // Without the flag the second raise would add the handler for d again.
    if (!added) list.Add(&d, [&] { calls.push_back("d"); });
    added = true;
  });
  list.Add(&c, [&] { calls.push_back("c"); });
  list.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "c went before its turn; d waits for the next raise";
  calls.clear();
  list.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "d"}));
  list.Remove(&b);
  list.Remove(&d);
  EXPECT_TRUE(list.empty());
  calls.clear();
  list.Raise();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace zanshin
