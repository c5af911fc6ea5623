// Message port of the WebView2 layer: hands call texts to the host. The port and its method
// are taken now, before any page script can replace them, since the texts carry the invoke
// key.
(function () {
  if ('ipc' in window) return;  // once per global object
  const apply = Reflect.apply;
  const port = window.chrome && window.chrome.webview;
  const post = port ? port.postMessage : undefined;
  Object.defineProperty(window, 'ipc', {
    value: Object.freeze({
      postMessage: (message) => {
        // A document without the port (some frames) cannot send.
        if (typeof post !== 'function') throw new TypeError('no message port in this document');
        return apply(post, port, [message]);
      },
    }),
  });
})();
