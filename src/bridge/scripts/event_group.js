if ('__SHELL_EVENT_PLUGIN_INTERNALS__' in window) return;  // once per global object
Object.defineProperty(window, '__SHELL_EVENT_PLUGIN_INTERNALS__', {
  value: {
    unregisterListener: function (event, eventId) {
      const table = window['__internal_unstable_listeners_object_id__'] || Object.create(null);
      const listeners = table[event];
      const listener = listeners && listeners[eventId];
      if (listener) window.__SHELL_INTERNALS__.unregisterCallback(listener.handlerId);
    },
  },
});
