// Names the window and web view this page runs in.
(function () {
  if ('metadata' in window.__SHELL_INTERNALS__) return;  // once per global object
  Object.defineProperty(window.__SHELL_INTERNALS__, 'metadata', {
    value: {
      currentWindow: { label: __TEMPLATE_window_label__ },
      currentWebview: { label: __TEMPLATE_webview_label__ },
    },
  });
})();
