#pragma once

#include <map>
#include <optional>
#include <utility>

#include "host/webview/webview.h"

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;

namespace quillmere {

// WebKitGTK 4.1 as the web view runtime. One web context per profile folder (and private
// mode) holds the persisted data and serves the schemes for every web view that uses it.
class WebkitGtkRuntime : public WebviewRuntime {
 public:
  WebkitGtkRuntime() = default;
  ~WebkitGtkRuntime() override;
  WebkitGtkRuntime(const WebkitGtkRuntime&) = delete;
  WebkitGtkRuntime& operator=(const WebkitGtkRuntime&) = delete;

  // WebKitGTK is linked into the program, so it is always there.
  bool available() override { return true; }
  // Synchronous: nothing is dispatched while it runs, so `platform` is not needed.
  Result<std::unique_ptr<Webview>> create(NativeWindow& window, const WebviewCreateOptions& options,
                                          WebviewListener& listener, Platform& platform) override;

 private:
  using ContextKey = std::pair<std::optional<FilePath>, bool>;
  WebKitWebContext* context_for(const WebviewCreateOptions& options);
  static void on_scheme_request(WebKitURISchemeRequest* request, void* self);

  std::map<ContextKey, WebKitWebContext*> contexts_;
};

}  // namespace quillmere
