// Page side of the call transport. The invoke key stays in this closure: no function the
// page can print holds its value.
(function () {
  const invokeKey = __TEMPLATE_invoke_key__;
  const processIpcMessage = __TEMPLATE_process_ipc_message_fn__;
  const internals = window.__SHELL_INTERNALS__;

  // Set once the scheme path has failed in this document; every later call then goes by
  // the message port.
  let customProtocolIpcBlocked = false;

  function headerPairs(headers) {
    const pairs = [];
    if (headers == null) return pairs;
    if (Array.isArray(headers)) {
      for (const [name, value] of headers) pairs.push([name, value]);
    } else if (typeof headers.forEach === 'function') {
      headers.forEach((value, name) => pairs.push([name, value]));
    } else {
      for (const [name, value] of Object.entries(headers)) pairs.push([name, value]);
    }
    return pairs;
  }

  function readBody(response) {
    const contentType = (response.headers.get('Content-Type') || '').split(',')[0];
    switch (contentType) {
      case 'application/json':
        return response.json();
      case 'text/plain':
        return response.text();
      default:
        return response.arrayBuffer();
    }
  }

  function sendByPostMessage(message) {
    const options = { ...message.options, customProtocolIpcBlocked };
    // A Headers object has no own members to copy: send its entries as a plain object.
    if (message.options && message.options.headers != null) {
      options.headers = Object.fromEntries(headerPairs(message.options.headers));
    }
    const { data } = processIpcMessage({
      cmd: message.cmd,
      callback: message.callback,
      error: message.error,
      payload: message.payload,
      options,
      __SHELL_INVOKE_KEY__: invokeKey,
    });
    window.ipc.postMessage(data);
  }

  function sendByScheme(message) {
    const { contentType, data } = processIpcMessage(message.payload);
    const own = {
      'content-type': ['Content-Type', contentType],
      'shell-callback': ['Shell-Callback', String(message.callback)],
      'shell-error': ['Shell-Error', String(message.error)],
      'shell-invoke-key': ['Shell-Invoke-Key', invokeKey],
    };
    const headers = headerPairs(message.options && message.options.headers).filter(
      ([name]) => !Object.prototype.hasOwnProperty.call(own, String(name).toLowerCase()),
    );
    for (const key of Object.keys(own)) headers.push(own[key]);

    fetch(internals.convertFileSrc(message.cmd, 'ipc'), { method: 'POST', body: data, headers })
      .then((response) => {
        const id = response.headers.get('Shell-Response') === 'ok' ? message.callback : message.error;
        return readBody(response).then((value) => [id, value]);
      })
      .then(
        ([id, value]) => internals.runCallback(id, value),
        (e) => {
          console.warn(
            'IPC custom protocol failed, Shell will now use the postMessage interface instead',
            e,
          );
          customProtocolIpcBlocked = true;
          sendByPostMessage(message);
        },
      );
  }

  Object.defineProperty(internals, 'postMessage', {
    value: function (message) {
      if (customProtocolIpcBlocked) {
        sendByPostMessage(message);
      } else {
        sendByScheme(message);
      }
    },
  });
})();
