// Page side of the call transport. The invoke key stays in this closure. Page scripts run
// after this one and may replace any built-in, so everything that touches the key is taken
// now and the key only ever reaches objects without a prototype, the captured `fetch` and
// the message port: no function the page can replace or print is given it.
(function () {
  const invokeKey = __TEMPLATE_invoke_key__;
  const processIpcMessage = __TEMPLATE_process_ipc_message_fn__;
  const internals = window.__SHELL_INTERNALS__;
  const apply = Reflect.apply;
  const createObject = Object.create;
  const stringify = JSON.stringify;
  const fetchNow = window.fetch;
  const then = Promise.prototype.then;
  const sliceText = String.prototype.slice;
  const lowerCase = String.prototype.toLowerCase;
  const port = window.ipc;
  const postToHost = port ? port.postMessage : undefined;
  // A JSON member that ends a post-message text; the key is never handed to the encoder.
  const keyMember = ',"__SHELL_INVOKE_KEY__":' + apply(stringify, JSON, [invokeKey]) + '}';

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
    const call = createObject(null);
    call.cmd = message.cmd;
    call.callback = message.callback;
    call.error = message.error;
    call.payload = message.payload;
    call.options = options;
    const { data } = processIpcMessage(call);
    if (typeof data !== 'string' || data.length < 2 || data[data.length - 1] !== '}') {
      throw new TypeError('the call message cannot be encoded');
    }
    const text = apply(sliceText, data, [0, -1]) + (data === '{}' ? apply(sliceText, keyMember, [1]) : keyMember);
    apply(postToHost, port, [text]);
  }

  function sendByScheme(message) {
    const { contentType, data } = processIpcMessage(message.payload);
    // The page's headers first; the transport's own replace any of the same name.
    const headers = createObject(null);
    const pairs = headerPairs(message.options && message.options.headers);
    for (let i = 0; i < pairs.length; i++) {
      const name = String(pairs[i][0]);
      switch (apply(lowerCase, name, [])) {
        case 'content-type':
        case 'shell-callback':
        case 'shell-error':
        case 'shell-invoke-key':
          break;
        default:
          headers[name] = pairs[i][1];
      }
    }
    headers['Content-Type'] = contentType;
    headers['Shell-Callback'] = String(message.callback);
    headers['Shell-Error'] = String(message.error);
    headers['Shell-Invoke-Key'] = invokeKey;
    const init = createObject(null);
    init.method = 'POST';
    init.body = data;
    init.headers = headers;

    const failed = (e) => {
      console.warn(
        'IPC custom protocol failed, Shell will now use the postMessage interface instead',
        e,
      );
      customProtocolIpcBlocked = true;
      sendByPostMessage(message);
    };
    const response = apply(fetchNow, window, [internals.convertFileSrc(message.cmd, 'ipc'), init]);
    // The answer goes to the page's callback straight from the body's promise: no promise or
    // array in between. A failed request or body read falls back; a throwing callback does not.
    apply(then, response, [
      (response) => {
        try {
          const id = response.headers.get('Shell-Response') === 'ok' ? message.callback : message.error;
          readBody(response).then((value) => internals.runCallback(id, value), failed);
        } catch (e) {
          failed(e);
        }
      },
      failed,
    ]);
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
