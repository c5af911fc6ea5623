// Our drop target as OLE drives it: the dragged files' paths in UTF-8, positions relative to
// the container in physical pixels, every report accepted as a copy.
#include "host/webview/webview2/file_drop_target.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "fakes/win32/file_list_data.h"

namespace quillmere {
namespace {

TEST(FileDropTarget, ReportsPathsAndContainerPositionsAndAcceptsACopy) {
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  const HWND parent = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 100, 50, 400, 300, nullptr,
                                      nullptr, nullptr, nullptr);
  const HWND container = CreateWindowExW(0, L"STATIC", L"container", WS_CHILD | WS_VISIBLE, 10, 20,
                                         300, 200, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(container, nullptr);
  POINT origin{0, 0};
  ClientToScreen(container, &origin);

  std::vector<DragEvent> events;
  auto* target =
      new FileDropTarget(container, [&](const DragEvent& event) { events.push_back(event); });
  target->register_on(container);
  // The container now has our target: registering another one is refused.
  EXPECT_EQ(RegisterDragDrop(container, target), DRAGDROP_E_ALREADYREGISTERED);

  FileListData data({L"C:\\Zo\u00EB\u4E2D\\notes.txt", L"C:\\b.png"});
  DWORD effect = DROPEFFECT_MOVE;
  EXPECT_EQ(target->DragEnter(&data, 0, POINTL{origin.x + 5, origin.y + 7}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  effect = DROPEFFECT_NONE;
  EXPECT_EQ(target->DragOver(0, POINTL{origin.x + 6, origin.y + 8}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(target->DragLeave(), S_OK);
  effect = DROPEFFECT_NONE;
  EXPECT_EQ(target->Drop(&data, 0, POINTL{origin.x + 30, origin.y + 40}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));

  ASSERT_EQ(events.size(), 4U);
  const std::vector<std::string> paths{"C:\\Zo\xC3\xAB\xE4\xB8\xAD\\notes.txt", "C:\\b.png"};
  EXPECT_EQ(events[0].kind, DragEvent::Kind::kEnter);
  EXPECT_EQ(events[0].paths, paths);
  EXPECT_EQ(events[0].x, 5);
  EXPECT_EQ(events[0].y, 7);
  EXPECT_EQ(events[1].kind, DragEvent::Kind::kOver);
  EXPECT_TRUE(events[1].paths.empty());
  EXPECT_EQ(events[1].x, 6);
  EXPECT_EQ(events[1].y, 8);
  EXPECT_EQ(events[2].kind, DragEvent::Kind::kLeave);
  EXPECT_EQ(events[3].kind, DragEvent::Kind::kDrop);
  EXPECT_EQ(events[3].paths, paths);
  EXPECT_EQ(events[3].x, 30);
  EXPECT_EQ(events[3].y, 40);

  // Revoked, the container has no target, and nothing more is reported.
  target->revoke();
  EXPECT_EQ(RevokeDragDrop(container), DRAGDROP_E_NOTREGISTERED);
  target->DragLeave();
  EXPECT_EQ(events.size(), 4U);
  target->Release();
  DestroyWindow(parent);
  OleUninitialize();
}

}  // namespace
}  // namespace quillmere
