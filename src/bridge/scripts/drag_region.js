// Elements marked with data-shell-drag-region act as the window's title bar. Unlike the other
// bridge scripts this one runs again when `document.open()` rewrites the document: that
// erases the document's listeners, and the script holds no key and defines no global.
const attribute = 'data-shell-drag-region';
const clickableTags = new Set(['A', 'BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'LABEL', 'SUMMARY']);
const clickableRoles = new Set([
  'button', 'link', 'menuitem', 'tab', 'checkbox', 'radio', 'switch', 'option',
]);

function isClickable(element) {
  if (clickableTags.has(element.tagName)) return true;
  if (element.hasAttribute('contenteditable') &&
      element.getAttribute('contenteditable') !== 'false') {
    return true;
  }
  if (element.hasAttribute('tabindex') && element.getAttribute('tabindex') !== '-1') return true;
  return clickableRoles.has(element.getAttribute('role'));
}

function startsDrag(event) {
  const path = event.composedPath();
  for (const element of path) {
    if (!(element instanceof HTMLElement)) continue;
    if (!element.hasAttribute(attribute)) {
      if (isClickable(element)) return false;
      continue;
    }
    const value = element.getAttribute(attribute);
    if (value === 'false') return false;
    if (value === 'deep') return true;
    if (value === '' || value === 'true') return element === path[0];
  }
  return false;
}

document.addEventListener('mousedown', (event) => {
  if (event.button !== 0 || (event.detail !== 1 && event.detail !== 2)) return;
  if (!startsDrag(event)) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  window.__SHELL_INTERNALS__.invoke(
    event.detail === 2 ? 'plugin:window|internal_toggle_maximize' : 'plugin:window|start_dragging',
  );
});
