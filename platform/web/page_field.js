// The page's keyboard field: the hidden text field that takes what an on-screen keyboard or an
// input method types and hands it on as keys (`typing`: named(key name), text(characters),
// keyCount(characters): how many keys those characters are). While nothing is being typed it
// holds a resting text, selected whole: a selection shows no caret, whose blinking would wake the
// page twice a second, and an on-screen keyboard's Backspace always finds something to delete, so
// that the page sees it, as a beforeinput or an input event, also from keyboards that send every
// key as an "Unidentified" key (code 229). A word being composed goes on as it changes: new
// characters as typed, characters taken back as Backspace.
function molvekanKeyboardField(field, typing) {
  'use strict';
  // No character of the program's keyboard.
  const RESTING_TEXT = '\u200b\u200b';
  // The edits of the field that are keys of their own.
  const EDIT_KEYS = {
    insertLineBreak: 'Enter',
    insertParagraph: 'Enter',
    deleteContentBackward: 'Backspace',
    deleteWordBackward: 'Backspace',
    deleteContentForward: 'Delete',
    deleteWordForward: 'Delete',
  };
  // The text of a word being composed that has gone on as typed so far.
  let forwarded = '';

  function rest() {
    forwarded = '';
    field.value = RESTING_TEXT;
    field.setSelectionRange(0, RESTING_TEXT.length);
  }

  // The field's text without the resting text (of which an edit may have left a part).
  function typedInField() { return field.value.split(RESTING_TEXT[0]).join(''); }

  function forwardComposition(text) {
    let common = 0;
    while (common < forwarded.length && common < text.length && forwarded[common] === text[common]) ++common;
    for (let i = typing.keyCount(forwarded.slice(common)); i > 0; --i) typing.named('Backspace');
    typing.text(text.slice(common));
    forwarded = text;
  }

  // Typed text and the editing keys are taken before they change the field, which then keeps its
  // resting text; a composed word changes the field and is followed in `input`.
  function onBeforeInput(event) {
    const name = EDIT_KEYS[event.inputType];
    if (name !== undefined && event.cancelable) {
      event.preventDefault();
      typing.named(name);
    } else if (event.inputType === 'insertText' && event.data && event.cancelable) {
      event.preventDefault();
      typing.text(event.data);
    }
  }

  function onInput(event) {
    const typed = typedInField();
    if (!event.isComposing && typed === '' && forwarded === '' && EDIT_KEYS[event.inputType] !== undefined) {
      typing.named(EDIT_KEYS[event.inputType]);
    } else {
      forwardComposition(typed);
    }
    if (!event.isComposing) rest();
  }

  field.addEventListener('beforeinput', onBeforeInput);
  field.addEventListener('input', onInput);
  field.addEventListener('compositionend', function () {
    forwardComposition(typedInField());
    rest();
  });
  field.addEventListener('focus', rest);

  return {
    focus: function () {
      if (document.activeElement !== field) field.focus({ preventScroll: true });
    },
    blur: function () {
      if (document.activeElement === field) field.blur();
    },
  };
}
