// Runs in an executable that carries the program's resources, icon group 32512 included.
#include "host/win32/default_icon_loader.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "fixtures/icon_32_pixels.h"

namespace quillmere {
namespace {

TEST(DefaultIconLoader, LoadsTheLargeIconFromTheProgramsIconGroup) {
  ASSERT_EQ(GetSystemMetrics(SM_CXICON), 32) << "this test expects the usual large-icon size";
  ASSERT_EQ(GetSystemMetrics(SM_CYICON), 32);

  // The 32 px image of the group is taken unscaled.
  auto icon = load_default_window_icon();
  ASSERT_TRUE(icon);
  testing_fixtures::expect_icon_32_pixels(*icon);
}

}  // namespace
}  // namespace quillmere
