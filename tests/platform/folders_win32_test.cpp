#include <gtest/gtest.h>

#include <filesystem>

#include "platform/folders.h"

// The desktop program finds its fonts beside itself; the folder is the running program's, also
// when the test was started by a relative path.
TEST(WindowsFolders, programFolderHoldsTheRunningProgram) {
    const std::filesystem::path folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::exists(folder / "test_platform.exe")) << folder.string();
}

// What the mechanic keeps is in his Documents, apart from the program's own data.
TEST(WindowsFolders, settingsFilesLiveInTheUsersFilesNotInTheApplicationData) {
    const std::filesystem::path files = userFilesFolder();
    EXPECT_EQ(files.filename(), "ORVEN");
    EXPECT_NE(files, dataFolder());
    EXPECT_EQ(std::filesystem::path(settingsFolder()).parent_path().parent_path(), files);
}
