// Named notifications: one handler per owner and name however often it is added, delivery in
// the order observers were added, and removal during a post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/NotificationCenter.h"

namespace velmora::test {

TEST(NotificationCenterTest, AddingTwiceKeepsOneHandlerAndPostsReachObserversInOrder) {
    NotificationCenter center;
    std::vector<std::string> seen;
    int a = 0, b = 0;
    EXPECT_TRUE(
        center.addObserver(&a, "show", [&](const Notification& n) { seen.push_back("a:" + n.name); }));
    EXPECT_FALSE(center.addObserver(&a, "show", [&](const Notification&) { seen.push_back("a again"); }));
    EXPECT_TRUE(center.addObserver(&b, "show", [&](const Notification& n) {
        seen.push_back("b:" + std::any_cast<std::string>(n.userInfo));
    }));
    center.post("show", nullptr, std::string("info"));
    center.post("other");
    EXPECT_EQ(seen, (std::vector<std::string>{"a:show", "b:info"}));
}

TEST(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalled) {
    NotificationCenter center;
    int a = 0, b = 0, calls = 0;
    center.addObserver(&a, "x", [&](const Notification&) {
        ++calls;
        center.removeObserver(&b);
    });
    center.addObserver(&b, "x", [&](const Notification&) { ++calls; });
    center.post("x");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(center.isObserving(&b, "x"));
    center.removeObserver(&a, "x");
    center.post("x");
    EXPECT_EQ(calls, 1);
}

}  // namespace velmora::test
