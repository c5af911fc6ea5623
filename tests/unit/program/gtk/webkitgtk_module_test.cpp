/*
 * Checks where the program looks for its WebKitGTK module and what happens when that module is
 * absent, broken or built for another version. The path list is tested alone, as plain values. The
 * other tests hand WebkitGtkModule a candidate list, then read available() and load_error(), and
 * one goes on to create() to see the same reason reach the caller. Junk modules are written into a
 * folder that the fixture makes and removes around each test; real ones come from build-time
 * macros.
 */
#include "program/gtk/webkitgtk_module.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fakes/recording_platform.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// The second path hangs off the parent of the program's folder, whatever that folder is called:
// /work/build/linux gives /work/build/lib/quillmere, just as /usr/bin gives /usr/lib/quillmere.
TEST(WebkitGtkModuleCandidates, BesideTheProgramThenThePackageLibraryFolder) {
  struct Case {
    const char* folder;
    std::vector<fs::path> expected;
  };
  const Case cases[] = {
      {"/usr/bin",
       {"/usr/bin/quillmere-webkitgtk.so", "/usr/lib/quillmere/quillmere-webkitgtk.so"}},
      {"/opt/q/bin",
       {"/opt/q/bin/quillmere-webkitgtk.so", "/opt/q/lib/quillmere/quillmere-webkitgtk.so"}},
      {"/work/build/linux",
       {"/work/build/linux/quillmere-webkitgtk.so",
        "/work/build/lib/quillmere/quillmere-webkitgtk.so"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(webkitgtk_module_candidates(c.folder, "quillmere"), c.expected) << c.folder;
  }
}

class WebkitGtkModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so a junk module left by one test cannot turn up as a
    // candidate in another.
    folder_ =
        fs::temp_directory_path() /
        ("webkitgtk-module-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

struct NoWindowListener : NativeWindowListener {
  void on_close_requested() override {}
  void on_destroyed() override {}
  void on_resized(std::uint32_t, std::uint32_t, bool) override {}
  void on_moved(std::int32_t, std::int32_t) override {}
  void on_activation_changed(bool) override {}
  void on_focus_received() override {}
  void on_scale_changed(double, std::uint32_t, std::uint32_t) override {}
  void on_system_theme_changed(ColourScheme) override {}
};

struct NoListener : WebviewListener {
  void on_scheme_request(HttpRequest, std::shared_ptr<WebviewResponder>) override {}
  void on_web_message(std::string, std::string) override {}
  void on_close_requested() override {}
  void on_new_window_requested(std::string) override {}
  void on_drag(const DragEvent&) override {}
};

TEST_F(WebkitGtkModuleTest, MissingModuleIsAnUnavailableRuntimeWithTheReason) {
  // A relative path is never tried, even where it would name a module.
  WebkitGtkModule module({"quillmere-webkitgtk.so", folder_ / "quillmere-webkitgtk.so"});
  EXPECT_FALSE(module.available());
  // The message names the file once, then lists the candidates in search order, parted by spaces,
  // the relative one included.
  EXPECT_EQ(module.load_error(),
            "quillmere-webkitgtk.so was not found; looked for "
            "quillmere-webkitgtk.so " +
                (folder_ / "quillmere-webkitgtk.so").string());

  testing::RecordingPlatform platform;
  WindowDefinition definition;
  NoWindowListener window_listener;
  testing::RecordingNativeWindow window(platform, NativeWindowOptions{definition}, window_listener);
  NoListener listener;
  auto created = module.create(window, WebviewCreateOptions{}, listener, platform);
  // Has to stop the test here, since error() may be read only when there is no value.
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error().message,
            "WebKitGTK error: could not be loaded: " + module.load_error());
}

TEST_F(WebkitGtkModuleTest, RefusesWhatIsNotAModuleOfThisProgram) {
  const fs::path junk = folder_ / "quillmere-webkitgtk.so";
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // the module is opened.
  std::ofstream(junk) << "not a shared object";
  WebkitGtkModule not_elf({junk});
  EXPECT_FALSE(not_elf.available());
  EXPECT_NE(not_elf.load_error().find(junk.string()), std::string::npos) << not_elf.load_error();

  // This one is a loadable module with both entry points, but its version function returns
  // 0.0.0-elsewhere, so the version comparison alone must turn it down.
  WebkitGtkModule other({QUILLMERE_OTHER_VERSION_MODULE});
  EXPECT_FALSE(other.available());
  EXPECT_EQ(other.load_error(), std::string(QUILLMERE_OTHER_VERSION_MODULE) +
                                    " is from version 0.0.0-elsewhere, the program is " +
                                    QUILLMERE_MODULE_VERSION);
}

TEST_F(WebkitGtkModuleTest, LoadsTheFirstCandidateThatExists) {
  // The folder is still empty, so the first path is skipped as missing and the second is loaded.
  WebkitGtkModule module({folder_ / "quillmere-webkitgtk.so", QUILLMERE_WEBKITGTK_MODULE});
  EXPECT_TRUE(module.available());
  EXPECT_TRUE(module.load_error().empty());
  // A module that exists but fails to load ends the search: nothing further down is tried.
  const fs::path junk = folder_ / "quillmere-webkitgtk.so";
  std::ofstream(junk) << "not a shared object";
  WebkitGtkModule stops({junk, QUILLMERE_WEBKITGTK_MODULE});
  EXPECT_FALSE(stops.available());
}

}  // namespace
}  // namespace quillmere
