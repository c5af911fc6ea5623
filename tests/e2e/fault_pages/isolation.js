// Loaded in two web views at once (?name=<its label>). Each makes 500 calls of keys that
// carry its name, and fetches channel bodies 0 to 49, at the same moment as the other. It
// reports what it got; an answer meant for the other web view would show as a refusal of the
// other's key or as a console warning about a callback id this page never made.
(async () => {
  const name = new URLSearchParams(location.search).get('name');
  const internals = window.__SHELL_INTERNALS__;
  const warnings = [];
  const consoleWarn = console.warn;
  console.warn = (...args) => {
    const text = args.join(' ');
    // The bridge's own note when the ipc scheme is blocked is expected on the fallback page.
    if (!text.startsWith('IPC custom protocol failed')) warnings.push(text);
    consoleWarn.apply(console, args);
  };
  await released('isolation-go');
  const calls = callMany(name, 500);
  const fetches = [];
  for (let id = 0; id < 50; id++) {
    fetches.push(outcome(internals.invoke('plugin:__SHELL_CHANNEL__|fetch', {},
                                          { headers: { 'Shell-Channel-Id': String(id) } })));
  }
  const { answered, own } = await calls;
  const notFound = (await Promise.all(fetches)).filter((t) => t === 'data not found').length;
  await new Promise((resolve) => setTimeout(resolve, 500));
  await report(name + ' label=' + internals.metadata.currentWebview.label + ' answered=' +
               answered + ' own=' + own + ' channel-not-found=' + notFound +
               ' warnings=' + warnings.length);
})().catch((error) => report('page-error=' + error));
