// Tells the main thread when a network interface of this computer comes up, through the IP
// Helper's interface notifications (NotifyIpInterfaceChange). Those arrive on a system thread;
// each is checked there with GetIfEntry2 and handed on with Platform::defer.
//
// Wine (8.0) exports the same three functions, so the program loads there too, but its
// NotifyIpInterfaceChange is a stub that registers nothing (no handle) and never calls back:
// under Wine only the timed retries run. (Wine 8.0 lacks GetIpInterfaceEntry and
// NotifyNetworkConnectivityHintChange, which are therefore not used: an import Wine does not
// export would keep the program from loading there; NotifyAddrChange is a stub as well.)
//
// Threading: made, used and destroyed on the main thread. Lifetime: `on_up` is never called
// after destruction (the registration is cancelled, which waits for a running callback, and a
// deferred report checks that the watch is still alive). The platform outlives it.
#pragma once

#include <functional>
#include <memory>

namespace quillmere {

class Platform;

class NetworkWatch {
 public:
  NetworkWatch(Platform& platform, std::function<void()> on_up);
  ~NetworkWatch();
  NetworkWatch(const NetworkWatch&) = delete;
  NetworkWatch& operator=(const NetworkWatch&) = delete;

  struct Shared;  // between the main thread and the system's

 private:
  std::shared_ptr<Shared> shared_;
  std::weak_ptr<Shared>* context_ = nullptr;  // the registration's, freed after cancelling
  void* handle_ = nullptr;                    // the registration's HANDLE
};

}  // namespace quillmere
