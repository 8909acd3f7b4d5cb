// Which application object is the current one while several exist and end in any order.
#include "core/app/AppCore.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

namespace {

TEST(CurrentAppTest, TheNewestLivingObjectIsCurrentWhateverOrderTheyEndIn) {
    ASSERT_EQ(AfxGetAppCore(), nullptr);
    // Three objects made in order 0, 1, 2 and ended in each order: after each end the current
    // object is the newest one still living, and none once all have ended.
    const std::array<int, 3> orders[] = {{2, 1, 0}, {0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& order : orders) {
        std::array<std::optional<CAppCore>, 3> apps;
        for (auto& app : apps)
            app.emplace();
        EXPECT_EQ(AfxGetAppCore(), &*apps[2]);
        for (int ended : order) {
            apps[ended].reset();
            CAppCore* newest = nullptr;
            for (auto& app : apps)
                if (app)
                    newest = &*app;
            EXPECT_EQ(AfxGetAppCore(), newest) << "ending " << order[0] << order[1] << order[2];
        }
    }
    // One made after an older one ended out of turn is current, and the older one again after it.
    auto first = std::make_unique<CAppCore>();
    auto second = std::make_unique<CAppCore>();
    first.reset();
    {
        CAppCore third;
        EXPECT_EQ(AfxGetAppCore(), &third);
    }
    EXPECT_EQ(AfxGetAppCore(), second.get());
    second.reset();
    EXPECT_EQ(AfxGetAppCore(), nullptr);
}

} // namespace
