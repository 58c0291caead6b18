#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Listeners.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Three listeners A, B, C on one list; B does something to the list the first time it runs.
struct ThreeListeners {
  World world;
  GameObject& c_owner = world.create("C's owner");
  Listeners<int> list;
  std::string heard;
  Listeners<int>::Id a = 0, b = 0, c = 0;
  bool acted = false;

  explicit ThreeListeners(const std::function<void(ThreeListeners&)>& action) {
    a = list.add([this](int) { heard += "A"; });
    b = list.add([this, action](int) {
      heard += "B";
      if (acted) return;
      acted = true;
      action(*this);
    });
    c = list.add([this](int) { heard += "C"; }, &c_owner);
  }
  Listeners<int>::Id add_d() {
    return list.add([this](int) { heard += "D"; });
  }
  std::string call() {
    heard.clear();
    list.invoke(0);
    return heard;
  }
};

TEST(Listeners, ChangesDuringACallFollowTheOneRule) {
  struct Case {
    const char* what;
    std::function<void(ThreeListeners&)> action;
    const char* first_call;
    const char* second_call;
  };
  const Case cases[] = {
      {"removing a later one skips it at once", [](ThreeListeners& t) { t.list.remove(t.c); }, "AB", "AB"},
      {"removing an earlier one", [](ThreeListeners& t) { t.list.remove(t.a); }, "ABC", "BC"},
      {"removing itself", [](ThreeListeners& t) { t.list.remove(t.b); }, "ABC", "AC"},
      {"an added one waits for the next call", [](ThreeListeners& t) { t.add_d(); }, "ABC", "ABCD"},
      {"removing all", [](ThreeListeners& t) { t.list.remove_all(); }, "AB", ""},
      {"removing all, then adding", [](ThreeListeners& t) {
         t.list.remove_all();
         t.add_d();
       },
       "AB", "D"},
      {"adding, then removing what was added", [](ThreeListeners& t) { t.list.remove(t.add_d()); }, "ABC", "ABC"},
      {"a call from inside belongs to the running one",
       [](ThreeListeners& t) {
         t.add_d();
         t.list.invoke(1);
       },
       "ABABCC", "ABCD"},
      {"a call from inside leaves the list in place for the running one",
       [](ThreeListeners& t) {
         t.list.remove(t.a);
         t.list.invoke(1);
       },
       "ABBCC", "BC"},
      {"destroying a tied listener's object", [](ThreeListeners& t) { t.world.destroy_immediate(t.c_owner); }, "AB",
       "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ThreeListeners t(c.action);
    EXPECT_EQ(t.call(), c.first_call);
    EXPECT_EQ(t.call(), c.second_call);
    EXPECT_EQ(t.list.count(), std::string(c.second_call).size());
  }
}

TEST(Listeners, AListenerMayDestroyTheListItIsCalledFrom) {
  // As a button whose click destroys the button at once: the call stops, nothing else runs
  // and nothing freed is touched (the sanitizers would say).
  auto list = std::make_unique<Listeners<>>();
  std::vector<std::string> heard;
  bool nested = false;
  list->add([&] { heard.push_back("first"); });
  list->add([&] {
    heard.push_back("nests");
    if (nested) return;
    nested = true;
    list->invoke();  // torn down with the list, as is the call around it
  });
  list->add([&] {
    heard.push_back("destroys");
    list.reset();
  });
  list->add([&] { heard.push_back("never"); });
  list->invoke();
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "nests", "first", "nests", "destroys"}));
}

TEST(Listeners, IdsTiesAndCopies) {
  World world;
  GameObject& owner = world.create("owner");
  Listeners<const std::string&> list;
  std::string heard;
  EXPECT_EQ(list.add(nullptr), 0);  // nothing to call: not added
  EXPECT_FALSE(list.remove(0));
  const auto plain = list.add([&](const std::string& s) { heard += "plain " + s + ";"; });
  list.add([&](const std::string& s) { heard += "tied " + s + ";"; }, &owner);
  EXPECT_EQ(list.count(), 2u);

  // A copy keeps the listeners and their ids; the two lists then go their own ways.
  Listeners<const std::string&> copy(list);
  EXPECT_TRUE(copy.remove(plain));
  EXPECT_FALSE(copy.remove(plain));
  copy.invoke("copy");
  list.invoke("list");
  EXPECT_EQ(heard, "tied copy;plain list;tied list;");

  // A tied listener goes with its object, from every list it is on.
  world.destroy_immediate(owner);
  EXPECT_EQ(list.count(), 1u);
  EXPECT_TRUE(copy.empty());
  heard.clear();
  list.invoke("after");
  copy.invoke("after");
  EXPECT_EQ(heard, "plain after;");

  // Ids are not reused while their listener is on the list.
  const auto next = list.add([](const std::string&) {});
  EXPECT_NE(next, plain);
  EXPECT_TRUE(list.remove(plain));
  EXPECT_TRUE(list.remove(next));
  EXPECT_TRUE(list.empty());
}

}  // namespace
