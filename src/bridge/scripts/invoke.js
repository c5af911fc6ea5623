// Page side of the call transport. The invoke key stays in this closure. Page scripts run
// after this one and may replace any built-in, so everything that touches the key is taken
// now and the key only ever reaches objects without a prototype, the captured `fetch` and
// the message port: no function the page can replace or print is given it. The key and its
// post-message member are written into this text by the host, so reading them calls nothing.
//
// The script runs once per global object: `document.open()` runs the document-creation
// scripts again in the same global, by then full of the page's functions, and that second
// run must not take anything from it.
(function () {
  const internals = window.__SHELL_INTERNALS__;
  if ('postMessage' in internals) return;
  const invokeKey = __TEMPLATE_invoke_key__;
  // The JSON member that ends a post-message text: ',"__SHELL_INVOKE_KEY__":"<key>"}'.
  const keyMember = __TEMPLATE_invoke_key_member__;
  const maxBodyBytes = __TEMPLATE_max_body_bytes__;
  const processIpcMessage = __TEMPLATE_process_ipc_message_fn__;
  const apply = Reflect.apply;
  const createObject = Object.create;
  const fetchNow = window.fetch;
  const then = Promise.prototype.then;
  const sliceText = String.prototype.slice;
  const lowerCase = String.prototype.toLowerCase;
  const port = window.ipc;
  const postToHost = port ? port.postMessage : undefined;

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

  // Lone surrogates become U+FFFD, as the host reads an address's invalid UTF-8.
  function wellFormed(text) {
    if (typeof text !== 'string') return text;
    let out = '';
    let from = 0;
    for (let i = 0; i < text.length; i++) {
      const unit = text.charCodeAt(i);
      if (unit < 0xd800 || unit > 0xdfff) continue;
      if (unit <= 0xdbff && i + 1 < text.length) {
        const next = text.charCodeAt(i + 1);
        if (next >= 0xdc00 && next <= 0xdfff) {
          i++;
          continue;
        }
      }
      out += text.slice(from, i) + '\ufffd';
      from = i + 1;
    }
    return from === 0 ? text : out + text.slice(from);
  }

  // The UTF-8 length of a text as the page sends it (a lone surrogate goes as U+FFFD).
  function utf8Length(text) {
    if (text.length > maxBodyBytes || text.length * 3 <= maxBodyBytes) return text.length;
    let bytes = 0;
    for (let i = 0; i < text.length; i++) {
      const unit = text.charCodeAt(i);
      if (unit < 0x80) {
        bytes += 1;
      } else if (unit < 0x800) {
        bytes += 2;
      } else if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < text.length &&
                 text.charCodeAt(i + 1) >= 0xdc00 && text.charCodeAt(i + 1) <= 0xdfff) {
        bytes += 4;
        i++;
      } else {
        bytes += 3;
      }
    }
    return bytes;
  }

  // The host does not read a body larger than maxBodyBytes: such a call is refused here,
  // before anything is sent.
  function checkSize(bytes) {
    if (bytes > maxBodyBytes) {
      throw new RangeError(`the call's body is larger than ${maxBodyBytes} bytes, the most the shell accepts`);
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
    // The encoded text, less its "}", and the key member (ASCII) make the posted text.
    checkSize(utf8Length(data) - 1 + keyMember.length - (data === '{}' ? 1 : 0));
    const text = apply(sliceText, data, [0, -1]) + (data === '{}' ? apply(sliceText, keyMember, [1]) : keyMember);
    apply(postToHost, port, [text]);
  }

  function sendByScheme(message) {
    const encoded = processIpcMessage(message.payload);
    let data = encoded.data;
    // An array goes as its text, which fetch would make of it; made here, so that an array
    // that cannot be written (nested too deeply) fails this call and not the transport.
    if (typeof data === 'object' && !(data instanceof ArrayBuffer) && !ArrayBuffer.isView(data)) {
      data = `${data}`;
    }
    checkSize(typeof data === 'string' ? utf8Length(data) : data.byteLength);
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
    headers['Content-Type'] = encoded.contentType;
    headers['Shell-Callback'] = String(message.callback);
    headers['Shell-Error'] = String(message.error);
    headers['Shell-Invoke-Key'] = invokeKey;
    const init = createObject(null);
    init.method = 'POST';
    init.body = data;
    init.headers = headers;

    // The scheme failed: this call and every later one go by the message port. A call that
    // cannot be sent there either is rejected; it is never left without an answer.
    const failed = (e) => {
      console.warn(
        'IPC custom protocol failed, Shell will now use the postMessage interface instead',
        e,
      );
      customProtocolIpcBlocked = true;
      try {
        sendByPostMessage(message);
      } catch (error) {
        internals.runCallback(message.error, error);
      }
    };
    const url = internals.convertFileSrc(wellFormed(message.cmd), 'ipc');
    const response = apply(fetchNow, window, [url, init]);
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
