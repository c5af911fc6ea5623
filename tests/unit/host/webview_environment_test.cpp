/*
 * Checks the functions that turn a WindowDefinition into browser arguments, a background colour,
 * web view settings and a profile folder, plus the one that reads the automation switch. Most
 * tests build a definition, change a few fields, call one function and compare the returned value,
 * so they need no running browser and share nothing. The folder creation tests are the exception:
 * they work on the real file system, inside a temporary directory that their fixture makes before
 * each test and removes afterwards.
 */
#include "host/webview_environment.h"

#include <fstream>

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>

#include "base/win32/wide_text.h"
#else
#include <sys/stat.h>
#endif

#include "fakes/test_paths.h"

namespace quillmere {
namespace {

// Host and port stay optional so that a case can tell an absent host from an empty one, and a
// missing port from a given one.
Url proxy(std::string scheme, std::optional<std::string> host, std::optional<std::uint16_t> port) {
  Url url;
  url.scheme = std::move(scheme);
  url.host = std::move(host);
  url.port = port;
  return url;
}

TEST(BrowserArguments, MainWindowGetsDefaultsAndAutoplay) {
  const BrowserArguments arguments = browser_arguments(WindowDefinition{}).value();
  EXPECT_EQ(arguments.text,
            "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
            "--autoplay-policy=no-user-gesture-required");
  EXPECT_TRUE(arguments.autoplay_without_gesture);
  EXPECT_EQ(arguments.proxy, std::nullopt);
}

// Caller-supplied arguments win outright. The proxy set here is valid, yet it appears neither in
// the text nor as a value, and the autoplay flag is false because the default autoplay argument
// has gone too.
TEST(BrowserArguments, AdditionalArgumentsReplaceEverything) {
  WindowDefinition definition;
  definition.additional_browser_args = "--lang=de";
  definition.proxy_url = proxy("http", "proxy.example", 3128);
  EXPECT_EQ(browser_arguments(definition).value(),
            (BrowserArguments{"--lang=de", false, std::nullopt}));
}

TEST(BrowserArguments, ProxyServerFollowsTheAutoplayArgument) {
  const std::string base =
      "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
      "--autoplay-policy=no-user-gesture-required";
  struct Case {
    Url url;
    std::string expected_text;
    ProxyServer expected_proxy;
  };
  // An http URL without a port gets 80, and that number must appear both in the argument text and
  // in the ProxyServer value. The socks5 row names its port because that scheme has no default, as
  // UnusableProxyIsRefused shows.
  const Case cases[] = {
      {proxy("http", "proxy.example", 3128),
       base + " --proxy-server=http://proxy.example:3128",
       {"http", "proxy.example", 3128}},
      {proxy("http", "proxy.example", std::nullopt),
       base + " --proxy-server=http://proxy.example:80",
       {"http", "proxy.example", 80}},
      {proxy("socks5", "10.0.0.1", 1080),
       base + " --proxy-server=socks5://10.0.0.1:1080",
       {"socks5", "10.0.0.1", 1080}},
  };
  for (const Case& c : cases) {
    WindowDefinition definition;
    definition.proxy_url = c.url;
    const BrowserArguments arguments = browser_arguments(definition).value();
    EXPECT_EQ(arguments.text, c.expected_text);
    EXPECT_EQ(arguments.proxy, c.expected_proxy) << "the same proxy, as values";
    EXPECT_TRUE(arguments.autoplay_without_gesture);
  }
}

// Four separate reasons lead to the same message: a scheme other than the supported ones, socks5
// without a port, no host at all, and a host that is present but empty. The whole call fails; the
// proxy is not silently dropped from otherwise good arguments.
TEST(BrowserArguments, UnusableProxyIsRefused) {
  for (const Url& url : {proxy("ftp", "proxy.example", 21), proxy("socks5", "h", std::nullopt),
                         proxy("http", std::nullopt, 80), proxy("http", "", 80)}) {
    WindowDefinition definition;
    definition.proxy_url = url;
    auto arguments = browser_arguments(definition);
    // Stops the test here on an unexpected success, since the next line reads the error, which
    // exists only in a failed result.
    ASSERT_FALSE(arguments.has_value());
    EXPECT_EQ(arguments.error().message, "Invalid proxy url");
  }
}

// Alpha is treated as on or off: 128 and even 1 become 255, while 0 stays 0. Transparency
// overrides the colour and gives all zeros, even when no colour is set. No colour and no
// transparency gives no value, which differs from a transparent colour. Version 6.1 is the special
// case; the 6.2 row pins the boundary by expecting the same result as on 10.0.
TEST(WebviewBackground, AlphaIsForcedOpaqueUnlessZero) {
  const OsVersion windows_7{6, 1, 7601};
  const OsVersion windows_10{10, 0, 19045};
  struct Case {
    std::optional<Colour> colour;
    bool transparent;
    OsVersion os;
    std::optional<Colour> expected;
  };
  const Case cases[] = {
      {Colour{16, 20, 36, 255}, false, windows_10, Colour{16, 20, 36, 255}},
      {Colour{16, 20, 36, 128}, false, windows_10, Colour{16, 20, 36, 255}},
      {Colour{16, 20, 36, 1}, false, windows_10, Colour{16, 20, 36, 255}},
      {Colour{16, 20, 36, 0}, false, windows_10, Colour{16, 20, 36, 0}},
      {std::nullopt, false, windows_10, std::nullopt},
      {Colour{16, 20, 36, 255}, true, windows_10, Colour{0, 0, 0, 0}},
      {std::nullopt, true, windows_10, Colour{0, 0, 0, 0}},
      {Colour{16, 20, 36, 0}, false, OsVersion{}, Colour{16, 20, 36, 0}},
      // Windows 7: a colour is always opaque, and transparency is left to the runtime.
      {Colour{16, 20, 36, 0}, false, windows_7, Colour{16, 20, 36, 255}},
      {Colour{16, 20, 36, 255}, true, windows_7, std::nullopt},
      {Colour{16, 20, 36, 255}, true, OsVersion{6, 2, 9200}, Colour{0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    WindowDefinition definition;
    definition.background_color = c.colour;
    definition.transparent = c.transparent;
    EXPECT_EQ(webview_background(definition, c.os), c.expected)
        << c.os.major << "." << c.os.minor << " transparent=" << c.transparent;
  }
}

TEST(WebviewSettingsTable, MainWindow) {
  const WebviewSettings settings = webview_settings(WindowDefinition{});
  EXPECT_FALSE(settings.status_bar);
  EXPECT_TRUE(settings.default_context_menus);
  EXPECT_FALSE(settings.zoom_control);
  EXPECT_FALSE(settings.developer_tools);
  EXPECT_TRUE(settings.scripts);
  EXPECT_EQ(settings.user_agent, std::nullopt);
  EXPECT_TRUE(settings.browser_accelerator_keys);
  EXPECT_TRUE(settings.general_autofill);
  EXPECT_FALSE(settings.pinch_zoom);
  EXPECT_FALSE(settings.swipe_navigation);
  EXPECT_TRUE(settings.non_client_region_support);
}

// The zoom hotkeys field drives two settings, zoom control and pinch zoom. The script field has
// the opposite sense to its setting, so true in the definition must come out as false. Developer
// tools stay off, as none of these fields enables them.
TEST(WebviewSettingsTable, FollowsTheDefinition) {
  WindowDefinition definition;
  definition.zoom_hotkeys_enabled = true;
  definition.javascript_disabled = true;
  definition.user_agent = "Agent/1";
  definition.general_autofill_enabled = false;
  const WebviewSettings settings = webview_settings(definition);
  EXPECT_TRUE(settings.zoom_control);
  EXPECT_TRUE(settings.pinch_zoom);
  EXPECT_FALSE(settings.scripts);
  EXPECT_EQ(settings.user_agent, "Agent/1");
  EXPECT_FALSE(settings.general_autofill);
  EXPECT_FALSE(settings.developer_tools);
}

TEST(Automation, OnlyExactTrue) {
  EXPECT_TRUE(automation_requested("true"));
  EXPECT_FALSE(automation_requested("TRUE"));
  EXPECT_FALSE(automation_requested("1"));
  EXPECT_FALSE(automation_requested(std::nullopt));
}

// The folder is the local data directory joined with the identifier, unless the definition names
// its own directory, which is then used as it stands, without the identifier appended. The local
// directory arrives as a Result, so a failed lookup can be passed straight in; with no directory
// of its own to fall back on, the definition then gets no folder.
TEST(ProfileFolder, JoinsTheIdentifierOrUsesTheDataDirectory) {
  const Result<FilePath> local = FilePath("/home/u/.local/share");
  EXPECT_EQ(resolve_profile_folder(WindowDefinition{}, local, "org.quillmere.desk"),
            FilePath("/home/u/.local/share" + std::string(1, FilePath::kSeparator) +
                     "org.quillmere.desk"));
  WindowDefinition own;
  own.data_directory = "/srv/profile";
  EXPECT_EQ(resolve_profile_folder(own, local, "org.quillmere.desk"), FilePath("/srv/profile"));
  // The definition's text is UTF-8, whatever the system's narrow encoding is.
  own.data_directory = "/srv/Zo\xc3\xab\xe4\xb8\xad";
  EXPECT_EQ(resolve_profile_folder(own, local, "org.quillmere.desk"),
            FilePath("/srv/Zo\xc3\xab\xe4\xb8\xad"));
  EXPECT_EQ(resolve_profile_folder(WindowDefinition{}, fail("no home"), "org.quillmere.desk"),
            std::nullopt);
}

class ProfileFolderCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests of this fixture out of each other's directories.
    root_ = std::filesystem::temp_directory_path() /
            ("qm_profile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left under the same name; a path that does
    // not exist is no error here.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

// Creation must be repeatable: the second call meets an existing folder, has to succeed, and must
// leave its contents alone.
TEST_F(ProfileFolderCreation, CreatesMissingParentsAndKeepsAnExistingFolder) {
  const auto folder = root_ / "a" / "b" / "org.quillmere.desk";
  ASSERT_TRUE(create_profile_folder(to_file_path(folder)).has_value());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // second call.
  std::ofstream(folder / "Cookies") << "kept";
  ASSERT_TRUE(create_profile_folder(to_file_path(folder)).has_value());
  EXPECT_TRUE(std::filesystem::exists(folder / "Cookies"));
}

#ifndef _WIN32
// Only the last folder is private. With a umask of 022, a parent made with the usual 0777 ends up
// as 0755, while the profile folder itself must be 0700.
TEST_F(ProfileFolderCreation, OnlyItsUserMayEnterIt) {
  const auto mode = [](const std::filesystem::path& path) {
    // The mask also covers the set-id and sticky bits, so the comparisons below require those to
    // be clear as well.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
  };
  using std::filesystem::perms;
  // The umask belongs to the whole process. Fixing it makes the parent's expected mode independent
  // of the environment the test runs in.
  const mode_t old_umask = ::umask(022);
  const auto made = root_ / "share" / "org.quillmere.desk";
  ASSERT_TRUE(create_profile_folder(to_file_path(made)).has_value());
  EXPECT_EQ(mode(made), perms::owner_all);
  EXPECT_EQ(mode(root_ / "share"), perms::owner_all | perms::group_read | perms::group_exec |
                                       perms::others_read | perms::others_exec);
  // One made earlier with the usual umask loses group and other access.
  const auto earlier = root_ / "earlier";
  std::filesystem::create_directory(earlier);
  // Setting permissions explicitly bypasses the umask, so the folder really starts as 0775 and the
  // call has group and other access to take away.
  std::filesystem::permissions(
      earlier, perms::owner_all | perms::group_all | perms::others_read | perms::others_exec);
  ASSERT_TRUE(create_profile_folder(to_file_path(earlier)).has_value());
  EXPECT_EQ(mode(earlier), perms::owner_all);
  ::umask(old_umask);
}
#endif

TEST_F(ProfileFolderCreation, FailureIsTheOperatingSystemText) {
  // A regular file stands where a parent directory is needed, so creation fails whatever rights
  // the user has.
  std::ofstream(root_ / "file") << "x";
  auto created = create_profile_folder(to_file_path(root_ / "file" / "org.quillmere.desk"));
  ASSERT_FALSE(created.has_value());
#ifdef _WIN32
  EXPECT_EQ(created.error().message, system_message(ERROR_PATH_NOT_FOUND));
#else
  EXPECT_EQ(created.error().message, std::make_error_code(std::errc::not_a_directory).message());
#endif
}

}  // namespace
}  // namespace quillmere
