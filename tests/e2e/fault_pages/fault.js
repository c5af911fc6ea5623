// Helpers of the fault pages (after ../shell_pages/report.js).

// Resolves once the test has released `name` (a file appears beside the pages' folder).
async function released(name) {
  for (;;) {
    const response = await originalFetch('/' + name, { cache: 'no-store' }).catch(() => null);
    if (response && response.ok) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The refusal that a call of `key` gets from this program.
function refusal(key) {
  return 'Command ' + key + ' not allowed by ACL';
}

// Starts `count` calls at once, each of its own key "plugin:fault|<name>_<i>", without
// waiting between them. Resolves with how many were answered and how many of those with
// their own refusal, once all are answered; `progress` hears of every 1,000th answer.
function callMany(name, count, progress) {
  const internals = window.__SHELL_INTERNALS__;
  return new Promise((resolve) => {
    let answered = 0;
    let own = 0;
    const settle = (text, i) => {
      answered++;
      if (text === refusal('plugin:fault|' + name + '_' + i)) own++;
      if (progress && answered % 1000 === 0) progress(answered);
      if (answered === count) resolve({ answered, own });
    };
    for (let i = 0; i < count; i++) {
      internals.invoke('plugin:fault|' + name + '_' + i).then(
        () => settle('resolved', i), (error) => settle(String(error), i));
    }
  });
}

// A JSON text of objects nested `depth` deep.
function nestedText(depth) {
  return '{"a":'.repeat(depth - 1) + '{}' + '}'.repeat(depth - 1);
}
// A call whose JSON payload is written as `text`. The payload encoder uses the page's
// JSON.stringify, which for this one call writes `text` in place of a placeholder payload (on
// the post-message path the payload sits inside the call's message).
// Should the bridge ever stop using the page's JSON.stringify, the call fails visibly instead
// of quietly sending the placeholder.
function invokeWithPayloadText(key, text) {
  const stringify = JSON.stringify;
  const placeholder = 'fault-payload-placeholder';
  let written = false;
  JSON.stringify = (...args) => {
    const json = stringify(...args);
    written = written || json.includes('"' + placeholder + '"');
    return json.replace('"' + placeholder + '"', () => text);
  };
  try {
    const call = window.__SHELL_INTERNALS__.invoke(key, placeholder);
    return written ? call : Promise.reject('the payload text was not written');
  } finally {
    JSON.stringify = stringify;
  }
}

// The outsized calls of the bodies pages: `cases(sizes)` lists [name, send] pairs. They run
// at small sizes first, then, once the test has its memory baseline, at full size; each
// answer is reported as it comes.
async function outsizedRounds(cases) {
  await runRound('small', cases({ body: 1 << 20, depth: 100, header: 1 << 10 }));
  await report('warm');
  await released('bodies-go');
  await runRound('large', cases({ body: 64 << 20, depth: 100000, header: 1 << 20 }));
  await report('done');
}
async function runRound(name, cases) {
  for (const [what, send] of cases) {
    await report(name + ' ' + what + '=' + String(await send()).slice(0, 200));
  }
}
