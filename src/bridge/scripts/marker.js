// Tells the page it runs inside the shell and creates the namespace the other scripts fill.
// Each bridge script runs once per global object: `document.open()` runs them again in the
// same global, by then the page's, and the second run does nothing.
(function () {
  if ('isShell' in window) return;
  Object.defineProperty(window, 'isShell', { value: true });
  if (!Object.prototype.hasOwnProperty.call(window, '__SHELL_INTERNALS__')) {
    Object.defineProperty(window, '__SHELL_INTERNALS__', { value: { plugins: {} } });
  }
})();
