// Runs in an executable without any resources: the program must cope with a missing icon.
#include "host/win32/default_icon_loader.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

TEST(DefaultIconLoaderWithoutResource, GivesNoIcon) { EXPECT_FALSE(load_default_window_icon()); }

}  // namespace
}  // namespace quillmere
