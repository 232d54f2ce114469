/*
 * Checks that on POSIX the default history root is built from the XDG_DATA_HOME variable.
 */
#include <gtest/gtest.h>

#include "data/settingshistory.h"
#include "support/scopedenv.h"

namespace {

TEST(SettingsHistory, theDefaultRootFollowsXdgDataHome) {
    CScopedEnv data("XDG_DATA_HOME", "/some/data");
    EXPECT_EQ(CSettingsHistory::defaultRoot(), "/some/data/ORVEN/History");
}

}  // namespace
