(function () {
  if ('invoke' in window.__SHELL_INTERNALS__) return;  // once per global object
  const osName = __TEMPLATE_os_name__;
  const protocolScheme = __TEMPLATE_protocol_scheme__;
  const internals = window.__SHELL_INTERNALS__;
  const callbacks = new Map();

  function define(name, value) {
    Object.defineProperty(internals, name, { value });
  }

  define('convertFileSrc', function (filePath, protocol = 'asset') {
    const path = encodeURIComponent(filePath);
    return osName === 'windows'
      ? `${protocolScheme}://${protocol}.localhost/${path}`
      : `${protocol}://localhost/${path}`;
  });

  // Ids are random 32-bit numbers, drawn into this one array (a new array per id cost several
  // times the draw itself, twice per call). One that is live already is drawn again: replacing
  // the live entry would leave its call without an answer for good, and with many calls under
  // way such repeats do happen (some five among 200,000 live ids). The draws are bounded so
  // that a page whose random source repeats itself still goes on.
  const idDraw = new Uint32Array(1);
  const kMaxDraws = 16;
  function freshId() {
    let id = window.crypto.getRandomValues(idDraw)[0];
    for (let draw = 1; draw < kMaxDraws && callbacks.has(id); draw++) {
      id = window.crypto.getRandomValues(idDraw)[0];
    }
    return id;
  }

  define('transformCallback', function (callback, once) {
    const id = freshId();
    callbacks.set(id, (data) => {
      if (once) callbacks.delete(id);
      return callback && callback(data);
    });
    return id;
  });

  define('unregisterCallback', function (id) {
    callbacks.delete(id);
  });

  define('runCallback', function (id, data) {
    const callback = callbacks.get(id);
    if (callback) {
      callback(data);
    } else {
      console.warn(
        `[SHELL] Couldn't find callback id ${id}. This can happen when the page was reloaded ` +
          'while the host was still working on an earlier call.',
      );
    }
  });

  define('callbacks', callbacks);

  // Calls made before `ipc` exists wait here; a 50 ms poll sends them once it does. A call
  // that cannot be sent rejects its own promise and the rest are still sent.
  const queue = [];
  let waiting = false;
  function sendQueuedWhenReady() {
    if ('ipc' in internals) {
      waiting = false;
      for (const { send, reject } of queue.splice(0)) {
        try {
          send();
        } catch (e) {
          reject(e);
        }
      }
    } else {
      setTimeout(sendQueuedWhenReady, 50);
    }
  }

  define('invoke', function (cmd, payload = {}, options) {
    return new Promise((resolve, reject) => {
      const callback = internals.transformCallback((response) => {
        resolve(response);
        internals.unregisterCallback(error);
      }, true);
      const error = internals.transformCallback((e) => {
        reject(e);
        internals.unregisterCallback(callback);
      }, true);
      const send = () => internals.ipc({ cmd, callback, error, payload, options });
      // A call that cannot be sent (its payload cannot be encoded or is too large) rejects
      // with the reason and leaves no callbacks behind.
      const fail = (e) => {
        internals.unregisterCallback(callback);
        internals.unregisterCallback(error);
        reject(e);
      };
      if ('ipc' in internals) {
        try {
          send();
        } catch (e) {
          fail(e);
        }
      } else {
        queue.push({ send, reject: fail });
        if (!waiting) {
          waiting = true;
          setTimeout(sendQueuedWhenReady, 50);
        }
      }
    });
  });
})();
