#include "host/webview_environment.h"

#include <fstream>
#include <map>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

Url proxy(std::string scheme, std::optional<std::string> host, std::optional<std::uint16_t> port) {
  Url url;
  url.scheme = std::move(scheme);
  url.host = std::move(host);
  url.port = port;
  return url;
}

TEST(BrowserArguments, MainWindowGetsDefaultsAndAutoplay) {
  EXPECT_EQ(browser_arguments(WindowPlan{}).value(),
            "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
            "--autoplay-policy=no-user-gesture-required");
}

TEST(BrowserArguments, AdditionalArgumentsReplaceEverything) {
  WindowPlan plan;
  plan.additional_browser_args = "--lang=de";
  plan.proxy_url = proxy("http", "proxy.example", 3128);
  EXPECT_EQ(browser_arguments(plan).value(), "--lang=de");
}

TEST(BrowserArguments, ProxyServerFollowsTheAutoplayArgument) {
  const std::string base =
      "--disable-features=msWebOOUI,msPdfOOUI,msSmartScreenProtection "
      "--autoplay-policy=no-user-gesture-required";
  struct Case {
    Url url;
    std::string expected;
  };
  const Case cases[] = {
      {proxy("http", "proxy.example", 3128), base + " --proxy-server=http://proxy.example:3128"},
      {proxy("http", "proxy.example", std::nullopt),
       base + " --proxy-server=http://proxy.example:80"},
      {proxy("socks5", "10.0.0.1", 1080), base + " --proxy-server=socks5://10.0.0.1:1080"},
  };
  for (const Case& c : cases) {
    WindowPlan plan;
    plan.proxy_url = c.url;
    EXPECT_EQ(browser_arguments(plan).value(), c.expected);
  }
}

TEST(BrowserArguments, UnusableProxyIsRefused) {
  for (const Url& url : {proxy("ftp", "proxy.example", 21), proxy("socks5", "h", std::nullopt),
                         proxy("http", std::nullopt, 80), proxy("http", "", 80)}) {
    WindowPlan plan;
    plan.proxy_url = url;
    auto arguments = browser_arguments(plan);
    ASSERT_FALSE(arguments.has_value());
    EXPECT_EQ(arguments.error().message, "Invalid proxy url");
  }
}

TEST(WebviewBackground, AlphaIsForcedOpaqueUnlessZero) {
  struct Case {
    std::optional<Rgba> colour;
    bool transparent;
    std::optional<Rgba> expected;
  };
  const Case cases[] = {
      {Rgba{16, 20, 36, 255}, false, Rgba{16, 20, 36, 255}},
      {Rgba{16, 20, 36, 128}, false, Rgba{16, 20, 36, 255}},
      {Rgba{16, 20, 36, 1}, false, Rgba{16, 20, 36, 255}},
      {Rgba{16, 20, 36, 0}, false, Rgba{16, 20, 36, 0}},
      {std::nullopt, false, std::nullopt},
      {Rgba{16, 20, 36, 255}, true, Rgba{0, 0, 0, 0}},
      {std::nullopt, true, Rgba{0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    WindowPlan plan;
    plan.background_color = c.colour;
    plan.transparent = c.transparent;
    EXPECT_EQ(webview_background(plan), c.expected);
  }
}

TEST(WebviewSettingsTable, MainWindow) {
  const WebviewSettings settings = webview_settings(WindowPlan{});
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

TEST(WebviewSettingsTable, FollowsTheDefinition) {
  WindowPlan plan;
  plan.zoom_hotkeys_enabled = true;
  plan.javascript_disabled = true;
  plan.user_agent = "Agent/1";
  plan.general_autofill_enabled = false;
  const WebviewSettings settings = webview_settings(plan);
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
  EXPECT_FALSE(automation_requested(nullptr));
}

TEST(LocaleName, FromPosixLocale) {
  const std::map<std::string, std::string> cases = {
      {"en_US.UTF-8", "en-US"},
      {"de_DE@euro", "de-DE"},
      {"fr", "fr"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"sr_RS.UTF-8@latin", "sr-RS"},
      {std::string(40, 'a'), std::string(32, 'a')},
  };
  for (const auto& [locale, name] : cases)
    EXPECT_EQ(locale_name_from_posix(locale), name) << locale;
}

TEST(LinuxDataHome, XdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data"},           {nullptr, "/home/u", "/home/u/.local/share"},
      {"", "/home/u", "/home/u/.local/share"}, {"relative/dir", "/home/u", "/home/u/.local/share"},
      {nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    auto lookup = [&](const char* name) -> const char* {
      return std::string_view(name) == "XDG_DATA_HOME" ? c.xdg
             : std::string_view(name) == "HOME"        ? c.home
                                                       : nullptr;
    };
    auto folder = linux_data_home(lookup);
    if (c.expected) {
      EXPECT_EQ(folder.value(), std::filesystem::path(*c.expected));
    } else {
      EXPECT_FALSE(folder.has_value());
    }
  }
}

TEST(ProfileFolder, JoinsTheIdentifierOrUsesTheDataDirectory) {
  const Result<std::filesystem::path> local = std::filesystem::path("/home/u/.local/share");
  EXPECT_EQ(resolve_profile_folder(WindowPlan{}, local, "org.quillmere.desk"),
            std::filesystem::path("/home/u/.local/share/org.quillmere.desk"));
  WindowPlan own;
  own.data_directory = "/srv/profile";
  EXPECT_EQ(resolve_profile_folder(own, local, "org.quillmere.desk"),
            std::filesystem::path("/srv/profile"));
  EXPECT_EQ(resolve_profile_folder(WindowPlan{}, fail("no home"), "org.quillmere.desk"),
            std::nullopt);
}

class ProfileFolderCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("qm_profile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

TEST_F(ProfileFolderCreation, CreatesMissingParentsAndKeepsAnExistingFolder) {
  const auto folder = root_ / "a" / "b" / "org.quillmere.desk";
  ASSERT_TRUE(create_profile_folder(folder).has_value());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::ofstream(folder / "Cookies") << "kept";
  ASSERT_TRUE(create_profile_folder(folder).has_value());
  EXPECT_TRUE(std::filesystem::exists(folder / "Cookies"));
}

TEST_F(ProfileFolderCreation, FailureIsTheOperatingSystemText) {
  std::ofstream(root_ / "file") << "x";
  auto created = create_profile_folder(root_ / "file" / "org.quillmere.desk");
  ASSERT_FALSE(created.has_value());
  EXPECT_EQ(created.error().message, std::make_error_code(std::errc::not_a_directory).message());
}

}  // namespace
}  // namespace quillmere
