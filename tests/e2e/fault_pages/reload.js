// Reloads the page while 200 calls are in flight, five times over; the sixth document makes
// 200 calls of its own and reports what it got and whatever the console was told.
(async () => {
  const round = Number(sessionStorage.getItem('fault-round') || '0');
  sessionStorage.setItem('fault-round', String(round + 1));
  if (round < 5) {
    callMany('old' + round, 200);
    location.reload();
    return;
  }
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
