#pragma once

// The missing-runtime dialog as a Windows task dialog, owned by no window: the title, the
// error icon, the three paragraphs with the download link, one OK button; Escape and the
// close box dismiss it. A click on the link opens the download address and the dialog stays.
//
// Threading: main thread. Lifetime: config() points into this object.

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>

#include "host/missing_runtime_dialog.h"

namespace quillmere {

class MissingRuntimeTaskDialog {
 public:
  // Opens an address with the shell's default action.
  using LinkOpener = std::function<void(const std::wstring& address)>;

  explicit MissingRuntimeTaskDialog(const MissingRuntimeDialog& dialog,
                                    LinkOpener open_link = open_with_shell);
  MissingRuntimeTaskDialog(const MissingRuntimeTaskDialog&) = delete;
  MissingRuntimeTaskDialog& operator=(const MissingRuntimeTaskDialog&) = delete;

  const TASKDIALOGCONFIG& config() const { return config_; }

  // Blocks until the user dismisses the dialog. A dialog that cannot be shown (no task
  // dialog in this Windows' common controls) is skipped silently.
  void show();

  static void open_with_shell(const std::wstring& address);

 private:
  static HRESULT CALLBACK on_notification(HWND dialog, UINT notification, WPARAM wparam,
                                          LPARAM lparam, LONG_PTR self);

  std::wstring title_;
  std::wstring content_;
  std::wstring link_;
  LinkOpener open_link_;
  TASKDIALOGCONFIG config_{};
};

}  // namespace quillmere
