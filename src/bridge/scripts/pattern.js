(function () {
  if ('__SHELL_PATTERN__' in window.__SHELL_INTERNALS__) return;  // once per global object
  function deepFreeze(object) {
    for (const name of Object.getOwnPropertyNames(object)) {
      const value = object[name];
      if (typeof value === 'object' && value !== null) deepFreeze(value);
    }
    return Object.freeze(object);
  }
  Object.defineProperty(window.__SHELL_INTERNALS__, '__SHELL_PATTERN__', {
    value: deepFreeze(__TEMPLATE_pattern__),
  });
})();
