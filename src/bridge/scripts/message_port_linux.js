// Message port of the WebKitGTK layer: hands call texts to the host. The handler and its
// method are taken now, before any page script can replace them, since the texts carry the
// invoke key. WebKitGTK does not tell the host which frame posted a text, and the host takes
// every text as the main document's: a child frame's texts are refused here instead.
(function () {
  if ('ipc' in window) return;  // once per global object
  const apply = Reflect.apply;
  const report = console.error;
  const inChildFrame = window.self !== window.top;
  const handler =
    window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ipc;
  const post = handler ? handler.postMessage : undefined;
  Object.defineProperty(window, 'ipc', {
    value: Object.freeze({
      postMessage: (message) => {
        if (inChildFrame) {
          apply(report, console, [
            'the message port is not available in child frames; the call is dropped',
          ]);
          return;
        }
        // A document without the port cannot send.
        if (typeof post !== 'function') throw new TypeError('no message port in this document');
        return apply(post, handler, [message]);
      },
    }),
  });
})();
