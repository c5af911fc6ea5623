// Message port of the WebView2 layer: hands call texts to the host.
Object.defineProperty(window, 'ipc', {
  value: Object.freeze({
    postMessage: (message) => window.chrome.webview.postMessage(message),
  }),
});
