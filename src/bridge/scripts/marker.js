// Tells the page it runs inside the shell and creates the namespace the other scripts fill.
Object.defineProperty(window, 'isShell', { value: true });
if (!Object.prototype.hasOwnProperty.call(window, '__SHELL_INTERNALS__')) {
  Object.defineProperty(window, '__SHELL_INTERNALS__', { value: { plugins: {} } });
}
