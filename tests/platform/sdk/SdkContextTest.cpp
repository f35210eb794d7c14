// Each engine's SDK stand-ins are its own: engines side by side neither tick nor see each other's
// services, and an engine that ends leaves the process's fallback behind.

#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/InstalledApps.h"
#include "platform/sdk/ServiceTicks.h"

TEST(SdkContext, EnginesSideBySideKeepTheirOwnServices) {
    int ticksA = 0, ticksB = 0;
    {
        engine::Engine a;
        engine::ServiceTicks::Add([&](float) { ++ticksA; });
        engine::InstalledApps::SetInstalled({"com.example.a"});
        engine::AndroidBridge& bridgeA = engine::AndroidBridge::Current();
        {
            engine::Engine b;   // current from here until a frame of the other
            engine::ServiceTicks::Add([&](float) { ++ticksB; });
            EXPECT_FALSE(engine::InstalledApps::IsInstalled("com.example.a"));
            EXPECT_NE(&engine::AndroidBridge::Current(), &bridgeA);
            a.Frame(0.02f);
            EXPECT_EQ(ticksA, 1);
            EXPECT_EQ(ticksB, 0);
            EXPECT_TRUE(engine::InstalledApps::IsInstalled("com.example.a"));
            b.Frame(0.02f);
            b.Frame(0.02f);
            EXPECT_EQ(ticksA, 1);
            EXPECT_EQ(ticksB, 2);
        }
        a.Frame(0.02f);
        EXPECT_EQ(ticksA, 2);
        EXPECT_EQ(&engine::AndroidBridge::Current(), &bridgeA);
    }
    EXPECT_FALSE(engine::InstalledApps::IsInstalled("com.example.a"));   // the fallback's list
}
