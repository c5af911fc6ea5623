// Message port of the WebKitGTK layer: hands call texts to the host.
Object.defineProperty(window, 'ipc', {
  value: Object.freeze({
    postMessage: (message) => window.webkit.messageHandlers.ipc.postMessage(message),
  }),
});
