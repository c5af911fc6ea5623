// The invoke script of child frames where the web view cannot tell the host which frame
// posted a message (WebKitGTK): such frames hold no invoke key, so nothing in them can speak
// as the main document. Their calls are rejected at once. In the main document the keyed
// invoke script has run already and this one does nothing.
(function () {
  const internals = window.__SHELL_INTERNALS__;
  if ('postMessage' in internals) return;
  Object.defineProperty(internals, 'postMessage', {
    value: function () {
      throw new Error('calls to the host are not available in child frames');
    },
  });
})();
