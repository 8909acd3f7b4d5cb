// The rules of the window-less timer, on a recording timer service instead of system timers.
#include "widgets/controls/model/Timer.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Runs timers without any system timer: the service keeps the running ids in a set, and a test
// plays an expiry by passing an id to CTimer::TimerProc. The service registers itself with CTimer
// when built and withdraws when destroyed. Each test therefore declares it before its timers,
// which are then destroyed first, while it can still take their KillTimer.
class FakeTimerService : public CTimer::IService {
public:
    FakeTimerService() { CTimer::SetService(this); }
    ~FakeTimerService() override { CTimer::SetService(nullptr); }

    unsigned int SetTimer(unsigned int id, int intervalMs) override {
        // Zero means that no timer was made, which is why the ids start at 1.
        if (refuse)
            return 0;
        // A running id is used again, so a restart replaces its timer; an id that is not running
        // gets a new number.
        if (!running.count(id))
            id = nextId++;
        running.insert(id);
        lastInterval = intervalMs;
        return id;
    }
    void KillTimer(unsigned int id) override { running.erase(id); }

    std::set<unsigned int> running;
    unsigned int nextId = 1;
    int lastInterval = 0;
    bool refuse = false;
};

class CountingTimer : public CTimer {
public:
    void OnTimer() override { ++ticks; }
    int ticks = 0;
};

TEST(Timer, RepeatsUntilStopped) {
    FakeTimerService service;
    CountingTimer timer;
    EXPECT_EQ(timer.GetInterval(), 0);
    ASSERT_TRUE(timer.Start(250));
    EXPECT_EQ(timer.GetInterval(), 250);
    ASSERT_EQ(service.running.size(), 1u);
    const unsigned int id = *service.running.begin();
    CTimer::TimerProc(id);
    CTimer::TimerProc(id);
    EXPECT_EQ(timer.ticks, 2);
    timer.Stop();
    EXPECT_EQ(timer.GetInterval(), 0);
    EXPECT_TRUE(service.running.empty());
    CTimer::TimerProc(id); // a late expiry of a stopped timer reaches nobody
    EXPECT_EQ(timer.ticks, 2);
}

TEST(Timer, OneShotFiresOnceAndRestartsWithTheLastInterval) {
    FakeTimerService service;
    CountingTimer timer;
    EXPECT_FALSE(timer.Start(-1)); // no last interval yet
    EXPECT_FALSE(timer.Start(0));
    ASSERT_TRUE(timer.Start(40, true));
    const unsigned int id = *service.running.begin();
    CTimer::TimerProc(id);
    // The first expiry has already stopped the one-shot timer, so this one must not count.
    CTimer::TimerProc(id);
    EXPECT_EQ(timer.ticks, 1);
    EXPECT_EQ(timer.GetInterval(), 0);
    EXPECT_TRUE(service.running.empty());

    // -1 asks for the last interval, which survives the stop although GetInterval answers 0 by
    // then.
    ASSERT_TRUE(timer.Start(-1));
    EXPECT_EQ(timer.GetInterval(), 40);
    EXPECT_EQ(service.lastInterval, 40);
}

TEST(Timer, TwoTimersKeepTheirOwnIds) {
    FakeTimerService service;
    CountingTimer first, second;
    ASSERT_TRUE(first.Start(100));
    ASSERT_TRUE(second.Start(100)); // a new timer never takes over the first one's id
    ASSERT_EQ(service.running.size(), 2u);
    // The set is sorted and ids only rise, so its last entry belongs to the timer started second.
    CTimer::TimerProc(*service.running.rbegin());
    EXPECT_EQ(first.ticks, 0);
    EXPECT_EQ(second.ticks, 1);
    ASSERT_TRUE(first.Start(50)); // a restart keeps the id
    EXPECT_EQ(service.running.size(), 2u);
}

TEST(Timer, RefusedSystemTimerAnswersFalseAndDestructionStops) {
    FakeTimerService service;
    {
        // The inner block destroys the running timer while the service is still there to be asked.
        CountingTimer timer;
        service.refuse = true;
        EXPECT_FALSE(timer.Start(10));
        EXPECT_EQ(timer.GetInterval(), 0);
        service.refuse = false;
        ASSERT_TRUE(timer.Start(10));
    }
    EXPECT_TRUE(service.running.empty());
}

} // namespace
