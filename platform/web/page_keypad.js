// The page's keypad for a touch screen: the keys the form asks for, each a button of at least
// 56x56 CSS pixels that wet fingers can hit, below the picture while a run takes keys. A key
// tapped is typed by its key name (as a key event names it) through `type`, the same path as the
// computer's keyboard, so that the program refuses and edits as ever: "−" types the ASCII "-",
// "⌫" is Backspace. The phone's own keyboard stays a tap on the picture away.
function molvekanKeypad(keypad, type) {
  'use strict';
  // Three rows of five, as the keys lie on the screen: the digits as on a calculator, the sign,
  // the point and the editing keys on the right.
  const KEYS = [
    ['7', '7'], ['8', '8'], ['9', '9'], ['\u2212', '-'], ['\u232B', 'Backspace'],
    ['4', '4'], ['5', '5'], ['6', '6'], ['.', '.'], ['j', 'j'],
    ['1', '1'], ['2', '2'], ['3', '3'], ['0', '0'], ['Enter', 'Enter'],
  ];
  const SPOKEN = { Backspace: 'R\u00FCcktaste', '-': 'Minus' };

  // (The page's build takes no destructuring in a loop's head.)
  for (const labelAndName of KEYS) {
    const key = document.createElement('button');
    const name = labelAndName[1];
    key.type = 'button';
    key.textContent = labelAndName[0];
    key.dataset.key = name;
    if (SPOKEN[name]) key.setAttribute('aria-label', SPOKEN[name]);
    keypad.appendChild(key);
  }
  keypad.addEventListener('click', function (event) {
    const key = event.target instanceof Element ? event.target.closest('button') : null;
    if (key) type(key.dataset.key);
  });

  return {
    // Shown or hidden; true when that changed it.
    show: function (shown) {
      if (keypad.hidden === !shown) return false;
      keypad.hidden = !shown;
      return true;
    },
  };
}
