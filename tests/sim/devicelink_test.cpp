// The link to the simulator's device: made where nothing is or over a stale link of an earlier
// run, never over anything else, and removed only while it is still ours.
#include "sim/devicelink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scopedenv.h"

namespace {

namespace fs = std::filesystem;

class DeviceLinkTest : public ::testing::Test {
  protected:
    // Each test works inside its own temporary directory; at builds paths in it and targetOf reads
    // where a link points.
    std::string at(const char* name) const { return (dir.path() / name).string(); }
    static std::string targetOf(const std::string& path) { return fs::read_symlink(path).string(); }

    CTempDir dir;
    CDeviceLink link;
    std::string error;
};

TEST_F(DeviceLinkTest, aLinkIsMadeWhereNothingIsAndRemovedAgain) {
    const std::string path = at("port");
    ASSERT_TRUE(link.create(path, "/dev/pts/7", error)) << error;
    EXPECT_EQ(targetOf(path), "/dev/pts/7");
    EXPECT_EQ(link.path(), path);
    link.remove();
    // symlink_status looks at the link itself, so a dangling link left behind would still count as
    // existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST_F(DeviceLinkTest, aStaleLinkToAVanishedPseudoTerminalIsReplaced) {
    const std::string path = at("port");
    // A dangling link into /dev/pts counts as stale and may be overwritten.
    fs::create_symlink("/dev/pts/999999", path);
    ASSERT_TRUE(link.create(path, "/dev/pts/7", error)) << error;
    EXPECT_EQ(targetOf(path), "/dev/pts/7");
    // Nothing of the replacement is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(DeviceLinkTest, anythingElseAtThePathIsRefusedAndLeftAlone) {
    const std::string file = at("file");
    std::ofstream(file) << "keep me";
    const std::string liveLink = at("live");
    fs::create_symlink(file, liveLink);  // points to something that exists
    const std::string otherLink = at("other");
    fs::create_symlink("/nowhere/at/all", otherLink);  // dangling, but not a terminal's
    const std::string folder = at("folder");
    fs::create_directory(folder);

    // Each of the four kinds of entry must be refused with an error that names its path, and must
    // stay as it was.
    for (const std::string& path : {file, liveLink, otherLink, folder}) {
        SCOPED_TRACE(path);
        // Cleared so that each search finds only this attempt's message.
        error.clear();
        EXPECT_FALSE(link.create(path, "/dev/pts/7", error));
        EXPECT_NE(error.find(path), std::string::npos);
    }
    EXPECT_EQ(targetOf(liveLink), file);
    EXPECT_EQ(targetOf(otherLink), "/nowhere/at/all");
    std::string content;
    std::getline(std::ifstream(file), content);
    EXPECT_EQ(content, "keep me");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(DeviceLinkTest, aPathTakenOverByOthersMeanwhileIsNotRemoved) {
    const std::string path = at("port");
    ASSERT_TRUE(link.create(path, "/dev/pts/7", error)) << error;
    // Someone else replaces the link after create; remove must leave the new one in place because
    // it no longer points where ours did.
    fs::remove(path);
    fs::create_symlink("/dev/pts/8", path);  // another simulator's now
    link.remove();
    EXPECT_EQ(targetOf(path), "/dev/pts/8");
}

TEST_F(DeviceLinkTest, theLinkGoesWithItsOwner) {
    const std::string path = at("port");
    {
        CDeviceLink scoped;
        // The link is removed when the owning object goes out of scope, with no call to remove.
        ASSERT_TRUE(scoped.create(path, "/dev/pts/7", error)) << error;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST_F(DeviceLinkTest, aLinkInAFolderThatDoesNotExistFailsWithTheReason) {
    const std::string path = at("missing/port");
    EXPECT_FALSE(link.create(path, "/dev/pts/7", error));
    EXPECT_NE(error.find(path), std::string::npos);
    // A failed create records no path.
    EXPECT_TRUE(link.path().empty());
}

}  // namespace
