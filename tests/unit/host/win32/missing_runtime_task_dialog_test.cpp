/*
 * Checks the configuration of the task dialog shown when the WebView2 Runtime is missing, without
 * opening it. The tests read the configuration struct directly and call its callback by hand, and
 * a recording opener collects the addresses that would have been opened.
 */
#include "host/win32/missing_runtime_task_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere {
namespace {

// Must stay equal to the link in the dialog's text, character for character, since the callback
// compares against it.
constexpr const wchar_t* kDownloadPage =
    L"https://developer.microsoft.com/en-us/microsoft-edge/webview2/";

class MissingRuntimeTaskDialogTest : public ::testing::Test {
 protected:
  // The opener captures this and reaches the list declared after it, which works because it is
  // called after the fixture is fully built.
  MissingRuntimeTaskDialog dialog{
      kMissingRuntimeDialog, [this](const std::wstring& address) { opened.push_back(address); }};
  std::vector<std::wstring> opened;

  // Calls the callback the way Windows does: the link travels in the LPARAM and the dialog's own
  // pointer in lpCallbackData. Without that pointer the static callback could not find its object.
  HRESULT notify(UINT notification, const wchar_t* link) {
    const TASKDIALOGCONFIG& config = dialog.config();
    return config.pfCallback(nullptr, notification, 0, reinterpret_cast<LPARAM>(link),
                             config.lpCallbackData);
  }
};

TEST_F(MissingRuntimeTaskDialogTest, IsAnErrorDialogOwnedByNoWindowWithOneOkButton) {
  const TASKDIALOGCONFIG& config = dialog.config();
  EXPECT_EQ(config.cbSize, sizeof(TASKDIALOGCONFIG));
  EXPECT_EQ(config.hwndParent, nullptr);
  EXPECT_STREQ(config.pszWindowTitle, L"Error");
  EXPECT_EQ(config.pszMainIcon, TD_ERROR_ICON);
  EXPECT_EQ(config.pszMainInstruction, nullptr);
  EXPECT_EQ(config.dwCommonButtons, TDCBF_OK_BUTTON);
  EXPECT_EQ(config.cButtons, 0u);
  EXPECT_EQ(config.pButtons, nullptr);
}

TEST_F(MissingRuntimeTaskDialogTest, EnablesHyperlinksAndLetsEscapeDismissIt) {
  const TASKDIALOGCONFIG& config = dialog.config();
  // Masking with the flag lets other flags be set without failing the test.
  EXPECT_EQ(config.dwFlags & TDF_ENABLE_HYPERLINKS, TDF_ENABLE_HYPERLINKS);
  EXPECT_EQ(config.dwFlags & TDF_ALLOW_DIALOG_CANCELLATION, TDF_ALLOW_DIALOG_CANCELLATION);
}

TEST_F(MissingRuntimeTaskDialogTest, ContentIsTheThreeParagraphsWithTheLink) {
  EXPECT_STREQ(dialog.config().pszContent,
               L"Could not find the WebView2 Runtime.\n\n"
               L"Make sure it is installed or download it from "
               L"<a href=\"https://developer.microsoft.com/en-us/microsoft-edge/webview2/\">"
               L"https://developer.microsoft.com/en-us/microsoft-edge/webview2/</a>\n\n"
               L"You may have it installed on another user account, but it is not available for "
               L"this one.");
}

TEST_F(MissingRuntimeTaskDialogTest, AClickOnTheLinkOpensTheDownloadPageAndTheDialogStays) {
  EXPECT_EQ(notify(TDN_HYPERLINK_CLICKED, kDownloadPage), S_OK);
  EXPECT_EQ(opened, std::vector<std::wstring>{kDownloadPage});
}

TEST_F(MissingRuntimeTaskDialogTest, OnlyTheKnownAddressIsEverOpened) {
  // The third address lacks just the final slash, which shows that the match is exact and not by
  // prefix or host.
  for (const wchar_t* link :
       {L"https://example.com/", L"file:///C:/Windows/System32/calc.exe",
        L"https://developer.microsoft.com/en-us/microsoft-edge/webview2", L""}) {
    EXPECT_EQ(notify(TDN_HYPERLINK_CLICKED, link), S_OK);
  }
  // A null link must be handled before any comparison reads it.
  EXPECT_EQ(notify(TDN_HYPERLINK_CLICKED, nullptr), S_OK);
  // Other notifications carry no link.
  EXPECT_EQ(notify(TDN_BUTTON_CLICKED, kDownloadPage), S_OK);
  // The button notification carried the right address and still opened nothing, so the
  // notification code is checked as well as the link.
  EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace quillmere
