#include "host/webview/webview2/network_watch.h"

// clang-format off
#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <netioapi.h>
// clang-format on

#include <utility>

#include "host/platform.h"

namespace quillmere {

// What the system thread needs: the way to the main thread, and whether the watch still
// lives once a report gets there.
struct NetworkWatch::Shared {
  Platform& platform;
  std::function<void()> on_up;
  bool alive = true;  // main thread only
};

namespace {

// A system thread. A change on an interface that is up and has its medium connected counts as a
// network that may be back (as GLib's "network-changed" with the network available does on
// Linux); the callback's row carries only the interface's key, so the state is read.
void CALLBACK on_interface_change(PVOID context, PMIB_IPINTERFACE_ROW row,
                                  MIB_NOTIFICATION_TYPE type) {
  if (row == nullptr || type == MibDeleteInstance) return;
  MIB_IF_ROW2 interface_row{};
  interface_row.InterfaceLuid = row->InterfaceLuid;
  interface_row.InterfaceIndex = row->InterfaceIndex;
  if (GetIfEntry2(&interface_row) != NO_ERROR) return;
  // The loopback interface is always up and reaches no service.
  if (interface_row.Type == IF_TYPE_SOFTWARE_LOOPBACK ||
      interface_row.OperStatus != IfOperStatusUp ||
      interface_row.MediaConnectState != MediaConnectStateConnected) {
    return;
  }
  // The registration holds a weak reference: the watch may be going away meanwhile.
  auto* weak = static_cast<std::weak_ptr<NetworkWatch::Shared>*>(context);
  if (auto shared = weak->lock()) {
    shared->platform.defer([shared] {
      if (shared->alive) shared->on_up();
    });
  }
}

}  // namespace

NetworkWatch::NetworkWatch(Platform& platform, std::function<void()> on_up)
    : shared_(std::make_shared<Shared>(Shared{platform, std::move(on_up)})) {
  auto* weak = new std::weak_ptr<Shared>(shared_);
  if (NotifyIpInterfaceChange(AF_UNSPEC, &on_interface_change, weak, FALSE, &handle_) != NO_ERROR ||
      handle_ == nullptr) {
    handle_ = nullptr;
    delete weak;
    return;
  }
  context_ = weak;
}

NetworkWatch::~NetworkWatch() {
  shared_->alive = false;
  // Waits for a callback that is running; none comes after it.
  if (handle_ != nullptr) CancelMibChangeNotify2(handle_);
  delete context_;
}

}  // namespace quillmere
