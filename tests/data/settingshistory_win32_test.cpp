#include <gtest/gtest.h>

#include <cstdlib>

#include "data/settingshistory.h"
#include "platform/userstore.h"

namespace {

// Where a Windows user looks: the history below the local application data, the per-user
// store below the roaming one.
TEST(SettingsHistory, theDefaultRootIsBelowTheLocalApplicationData) {
    const char* local = std::getenv("LOCALAPPDATA");
    const char* roaming = std::getenv("APPDATA");
    ASSERT_TRUE(local != nullptr && roaming != nullptr);
    EXPECT_EQ(CSettingsHistory::defaultRoot(), std::filesystem::path(local) / "ORVEN" / "History");
    EXPECT_EQ(CUserStore::defaultPath(), std::filesystem::path(roaming) / "ORVEN" / "ORVEN.conf");
}

}  // namespace
