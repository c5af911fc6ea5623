(function () {
  if ('ipc' in window.__SHELL_INTERNALS__) return;  // once per global object
  const pattern = window.__SHELL_INTERNALS__.__SHELL_PATTERN__.pattern;
  Object.defineProperty(window.__SHELL_INTERNALS__, 'ipc', {
    value: Object.freeze(function (message) {
      if (pattern === 'brownfield') {
        window.__SHELL_INTERNALS__.postMessage(message);
      }
    }),
  });
})();
