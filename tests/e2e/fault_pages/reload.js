// Reloads the page while 200 calls are in flight, five times over: each time once the first
// answer is back, which shows that the calls reach the host, and records how many were
// answered by then. The sixth document makes 200 calls of its own and reports what it got,
// the old documents' counts and whatever the console was told.
(async () => {
  const round = Number(sessionStorage.getItem('fault-round') || '0');
  sessionStorage.setItem('fault-round', String(round + 1));
  if (round < 5) {
    let answered = 0;
    const internals = window.__SHELL_INTERNALS__;
    await new Promise((firstAnswer) => {
      for (let i = 0; i < 200; i++) {
        const settle = () => { answered++; firstAnswer(); };
        internals.invoke('plugin:fault|old' + round + '_' + i).then(settle, settle);
      }
    });
    const counts = sessionStorage.getItem('fault-answered-before-reload');
    sessionStorage.setItem('fault-answered-before-reload',
                           (counts ? counts + ',' : '') + answered);
    location.reload();
    return;
  }
  await report('answered-before-reload=' + sessionStorage.getItem('fault-answered-before-reload'));
  const errors = [];
  const consoleError = console.error;
  console.error = (...args) => { errors.push(args.join(' ')); consoleError.apply(console, args); };
  const { answered, own } = await callMany('new', 200);
  // Late answers meant for the old documents would arrive by now.
  await new Promise((resolve) => setTimeout(resolve, 500));
  await report('reload rounds=' + round + ' answered=' + answered + ' own=' + own);
  await report('console-errors=' + errors.length + (errors.length ? ' ' + errors[0] : ''));
  await report('callbacks-left=' + window.__SHELL_INTERNALS__.callbacks.size);
  await report('done');
})().catch((error) => report('page-error=' + error));
