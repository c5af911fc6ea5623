// Sends one observation line to the fixture server, which appends it to the test's report.
const originalFetch = window.fetch.bind(window);
function report(line) {
  return originalFetch('/report', { method: 'POST', body: String(line) });
}
// The rejection text of a call, or "resolved <value>".
function outcome(promise) {
  return promise.then((value) => 'resolved ' + JSON.stringify(value), (error) => String(error));
}
// The answer of a call made with fetch, or "no answer" after two seconds.
function answerWithin(promise) {
  const timeout = new Promise((resolve) => setTimeout(() => resolve('no answer'), 2000));
  return Promise.race([promise, timeout]);
}
