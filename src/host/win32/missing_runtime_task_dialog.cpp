/*
 * Shows the missing-runtime message as a task dialog and reacts to clicks on its link. The
 * constructor converts the texts to wide strings and fills config_ with pointers to them and to
 * the object itself. show() hands that configuration to Windows, which calls on_notification while
 * the dialog is up, so the object must stay where it is until show() returns.
 */
#include "host/win32/missing_runtime_task_dialog.h"

#include <shellapi.h>

#include <utility>

#include "base/win32/wide_text.h"
#include "host/win32/system_function.h"

namespace quillmere {

namespace {

using TaskDialogIndirectFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

}  // namespace

MissingRuntimeTaskDialog::MissingRuntimeTaskDialog(const MissingRuntimeDialog& dialog,
                                                   LinkOpener open_link)
    : title_(to_wide(dialog.title)),
      content_(to_wide(missing_runtime_content_markup(dialog))),
      link_(to_wide(dialog.link)),
      open_link_(std::move(open_link)) {
  config_.cbSize = sizeof(config_);
  config_.hwndParent = nullptr;
  config_.hInstance = nullptr;
  // Without TDF_ENABLE_HYPERLINKS the link markup would appear as plain text and no click would be
  // reported.
  config_.dwFlags = TDF_ENABLE_HYPERLINKS | TDF_ALLOW_DIALOG_CANCELLATION;
  config_.dwCommonButtons = TDCBF_OK_BUTTON;
  config_.pszWindowTitle = title_.c_str();
  config_.pszMainIcon = TD_ERROR_ICON;
  config_.pszMainInstruction = nullptr;
  config_.pszContent = content_.c_str();
  config_.pfCallback = on_notification;
  // Windows takes a plain function pointer as callback, so the object travels along here and comes
  // back as the self argument.
  config_.lpCallbackData = reinterpret_cast<LONG_PTR>(this);
}

void MissingRuntimeTaskDialog::show() {
  // Only version 6 of the common controls has the task dialog; the program's manifest asks
  // for it.
  auto task_dialog = system_function<TaskDialogIndirectFn>(L"comctl32.dll", "TaskDialogIndirect");
  if (task_dialog == nullptr) return;
  // The null outputs leave out which button was pressed: OK and cancelling lead to the same
  // result.
  task_dialog(&config_, nullptr, nullptr, nullptr);
}

void MissingRuntimeTaskDialog::open_with_shell(const std::wstring& address) {
  ShellExecuteW(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

HRESULT CALLBACK MissingRuntimeTaskDialog::on_notification(HWND, UINT notification, WPARAM,
                                                           LPARAM lparam, LONG_PTR self) {
  if (notification != TDN_HYPERLINK_CLICKED) return S_OK;
  auto* dialog = reinterpret_cast<MissingRuntimeTaskDialog*>(self);
  // For TDN_HYPERLINK_CLICKED, lparam points to the clicked link's target as wide text.
  const auto* address = reinterpret_cast<const wchar_t*>(lparam);
  // Only the download address is ever opened, whatever the markup's link says.
  if (address != nullptr && address == dialog->link_ && dialog->open_link_) {
    dialog->open_link_(dialog->link_);
  }
  return S_OK;  // the dialog stays open
}

}  // namespace quillmere
