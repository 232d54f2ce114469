/*
 * Checks that a remembered port text holding no number gives port 0, and that a text starting with
 * digits gives those digits.
 */
#include "link/uservalues.h"

#include <gtest/gtest.h>

#include "platform/userstore.h"
#include "support/scopedenv.h"

namespace {

TEST(UserValues, rememberedPortTextThatIsNoNumberCountsAsNone) {
    CPrivateHome home;
    CUserStore store;
    const CUserValues values;
    store.set("Last RS nr", "abc");
    EXPECT_EQ(values.lastPortNumber(), 0u);
    store.set("Last RS nr", "4x");
    EXPECT_EQ(values.lastPortNumber(), 4u);
}

}  // namespace
