// The page around the program: the canvas that shows the picture, fitted to the window by whole
// device pixels; the keys of the browser queued in order for the program's key wait; the tone
// through Web Audio; the run's documents (the marks as GPX) offered as links beside the picture,
// served from memory; the run's mark-laying card below the picture, its text fitted to the width of
// the window; the variation field the card is worked with; and the run itself, started again with
// Enter or a tap once it has ended.
// body[data-state] says where the run stands: "busy", "waiting" (for a key, none queued) or "ended".
Module.molvekanPage = (function () {
  'use strict';
  const WIDTH = 640;
  const HEIGHT = 480;
  // The program gives the browser its turn when it has kept it this long (milliseconds).
  const TURN_MS = 50;
  const ENDED_MESSAGE = 'Programm beendet \u2013 Enter oder Tippen startet einen neuen Lauf';
  const FAILED_MESSAGE = 'Das Programm konnte nicht laufen \u2013 Enter oder Tippen versucht es neu';

  const canvas = document.getElementById('picture');
  const context = canvas.getContext('2d', { alpha: false });
  const field = document.getElementById('keyboard-field');
  const message = document.getElementById('page-message');
  const pageLine = document.getElementById('page-line');
  const downloads = document.getElementById('downloads');
  const card = document.getElementById('card');
  const cardText = document.getElementById('card-text');
  const variation = document.getElementById('variation');
  const variationNote = document.getElementById('variation-note');

  const keys = [];  // packed keys typed ahead, oldest first
  let keyWaiter = null;
  let lastTurn = performance.now();
  let running = false;
  let keyName = 0;  // a buffer in the program's memory for a key's name
  let audio = null;
  const downloadUrls = [];  // the Blob URLs behind the links of the current run

  function setState(state) { document.body.dataset.state = state; }

  // The largest whole number of device pixels per picture pixel that fits above the page line,
  // placed on whole device pixels so that every picture pixel covers the same square; a window too
  // small even for one device pixel per picture pixel gets the largest picture that fits.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth * ratio;
    const height = (window.innerHeight - pageLine.offsetHeight) * ratio;
    const scale = Math.floor(Math.min(width / WIDTH, height / HEIGHT));
    const pictureWidth = scale >= 1 ? WIDTH * scale : Math.max(1, Math.floor(Math.min(width, height * WIDTH / HEIGHT)));
    const pictureHeight = scale >= 1 ? HEIGHT * scale : Math.floor(pictureWidth * HEIGHT / WIDTH);
    canvas.style.width = pictureWidth / ratio + 'px';
    canvas.style.height = pictureHeight / ratio + 'px';
    canvas.style.left = Math.floor((width - pictureWidth) / 2) / ratio + 'px';
    canvas.style.top = Math.floor(Math.max(0, height - pictureHeight) / 2) / ratio + 'px';
  }

  // A change of the device pixel ratio (another screen, the zoom) re-fits as a resize does.
  function watchPixelRatio() {
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () { fit(); watchPixelRatio(); }, { once: true });
  }

  function startAudio() {
    if (audio === null) {
      const Context = window.AudioContext || window.webkitAudioContext;
      audio = Context ? new Context() : false;
    }
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // The bell tone, its pitch and length as the program gives them.
  function soundTone(hertz, milliseconds) {
    if (!audio) return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = hertz;
    volume.gain.value = 0.1;
    tone.connect(volume).connect(audio.destination);
    tone.start(audio.currentTime);
    tone.stop(audio.currentTime + milliseconds / 1000);
  }

  function showPicture(rgba) {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, WIDTH * HEIGHT * 4);
    context.putImageData(new ImageData(pixels, WIDTH, HEIGHT), 0, 0);
  }

  function clearPicture() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, WIDTH, HEIGHT);
  }

  function queueKey(packed) {
    if (keyWaiter) {
      const resume = keyWaiter;
      keyWaiter = null;
      setState('busy');
      resume(packed);
    } else {
      keys.push(packed);
      setState('busy');
    }
  }

  function nextKey() {
    if (keys.length > 0) return Promise.resolve(keys.shift());
    setState('waiting');
    return new Promise(function (resume) {
      keyWaiter = function (packed) { lastTurn = performance.now(); resume(packed); };
    });
  }

  function yieldDue() {
    const now = performance.now();
    if (now - lastTurn < TURN_MS) return false;
    lastTurn = now;
    return true;
  }

  function offerDownload(label, fileName, mediaType, content) {
    const url = URL.createObjectURL(new Blob([content], { type: mediaType }));
    downloadUrls.push(url);
    const link = document.createElement('a');
    link.setAttribute('href', url);
    link.download = fileName;
    link.textContent = label;
    downloads.appendChild(link);
  }

  function noteWithheldDownload(text) {
    const note = document.createElement('span');
    note.textContent = text;
    downloads.appendChild(note);
  }

  // A new run's results are not yet known: the old run's links go, and their documents with them.
  function clearDownloads() {
    downloads.replaceChildren();
    for (const url of downloadUrls.splice(0)) URL.revokeObjectURL(url);
  }

  // A link takes its own taps and keys: following it must not start a new run.
  function onLink(event) { return event.target instanceof Element && event.target.closest('#downloads a') !== null; }

  // The card and the variation field take their own keys and taps: typing a variation, selecting
  // the card's text or scrolling through it goes neither to the program nor starts a run.
  function onCardControls(event) {
    return event.target instanceof Element && event.target.closest('#card, #variation-line') !== null;
  }

  // The card's lines fit the window's width: its text is made smaller on a narrow screen (a phone),
  // never below a size that still reads.
  const CARD_FONT_PX = 16;
  const CARD_SMALLEST_PX = 10;

  function fitCard() {
    if (card.hidden) return;
    cardText.style.fontSize = CARD_FONT_PX + 'px';
    const room = cardText.clientWidth;
    const needed = cardText.scrollWidth;
    if (needed > room) {
      cardText.style.fontSize = Math.max(CARD_SMALLEST_PX, Math.floor(CARD_FONT_PX * room / needed * 10) / 10) + 'px';
    }
  }

  function showCard(text) {
    cardText.textContent = text;
    card.hidden = false;
    document.documentElement.classList.add('with-card');
    fitCard();
  }

  function clearCard() {
    card.hidden = true;
    cardText.textContent = '';
    document.documentElement.classList.remove('with-card');
    window.scrollTo(0, 0);
  }

  function noteVariation(text) { variationNote.textContent = text; }

  function modifiersOf(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (altGraph ? 8 : 0);
  }

  // The packed key of the program's key table, or 0 for an event that is no key.
  function translate(name, modifiers) {
    if (!keyName) return 0;
    stringToUTF8(name, keyName, 64);
    return Module._molvekan_key_from_browser(keyName, modifiers);
  }

  function onKeyDown(event) {
    startAudio();
    if (event.isComposing) return;
    if (onCardControls(event)) return;
    if (!running) {
      if (onLink(event)) return;
      if (event.key === 'Enter') {
        event.preventDefault();
        startRun();
      }
      return;
    }
    const packed = translate(event.key, modifiersOf(event));
    if (packed === 0) return;
    event.preventDefault();
    queueKey(packed);
  }

  // What an on-screen keyboard (or an input method) puts into the field goes to the program as
  // it changes: new characters as typed, characters taken back as Backspace. While a word is being
  // composed the field keeps it; otherwise the field is emptied after each change.
  let forwarded = '';

  function keysOf(text) {
    const packed = [];
    for (const character of text) {
      const key = translate(character === '\n' ? 'Enter' : character, 0);
      if (key !== 0) packed.push(key);
    }
    return packed;
  }

  function forwardFieldText(composing) {
    const text = field.value;
    let common = 0;
    while (common < forwarded.length && common < text.length && forwarded[common] === text[common]) ++common;
    if (running) {
      const backspace = translate('Backspace', 0);
      for (let i = keysOf(forwarded.slice(common)).length; i > 0; --i) queueKey(backspace);
      for (const key of keysOf(text.slice(common))) queueKey(key);
    }
    forwarded = composing ? text : '';
    if (!composing) field.value = '';
  }

  function onBeforeInput(event) {
    if (event.inputType === 'insertLineBreak') {
      event.preventDefault();
      if (running) queueKey(translate('Enter', 0)); else startRun();
    }
  }

  function onInput(event) { forwardFieldText(event.isComposing); }

  function onPointerDown(event) {
    if (onLink(event) || onCardControls(event)) return;
    startAudio();
    field.focus({ preventScroll: true });
    if (!running) startRun();
  }

  function runEnded(text) {
    running = false;
    keys.length = 0;
    message.textContent = text;
    setState('ended');
  }

  function startRun() {
    running = true;
    keys.length = 0;
    message.textContent = '';
    clearDownloads();
    clearCard();
    setState('busy');
    Module.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true }).then(
      function (status) { runEnded(status === 255 ? FAILED_MESSAGE : ENDED_MESSAGE); },
      function (error) { console.error(error); runEnded(FAILED_MESSAGE); });
  }

  window.addEventListener('resize', fit);
  window.addEventListener('resize', fitCard);
  window.addEventListener('keydown', onKeyDown);
  field.addEventListener('beforeinput', onBeforeInput);
  field.addEventListener('input', onInput);
  field.addEventListener('compositionend', function () { forwardFieldText(false); });
  canvas.addEventListener('pointerdown', onPointerDown);
  // Taking a link with the mouse or a finger leaves the focus where it was, so that Enter after it
  // still goes to the program, or starts the next run, as the page line says.
  downloads.addEventListener('mousedown', function (event) { if (onLink(event)) event.preventDefault(); });
  // Some touch browsers bring up their keyboard only for a focus given in a click.
  canvas.addEventListener('click', function () { field.focus({ preventScroll: true }); });
  pageLine.addEventListener('pointerdown', onPointerDown);
  fit();
  watchPixelRatio();
  field.focus({ preventScroll: true });

  Module.onRuntimeInitialized = function () {
    keyName = Module._malloc(64);
    startRun();
  };

  return {
    showPicture: showPicture,
    clearPicture: clearPicture,
    nextKey: nextKey,
    keyWaiting: function () { return keys.length > 0; },
    discardKeys: function () { keys.length = 0; },
    soundTone: soundTone,
    yieldDue: yieldDue,
    offerDownload: offerDownload,
    noteWithheldDownload: noteWithheldDownload,
    showCard: showCard,
    variationField: function () { return variation.value; },
    noteVariation: noteVariation,
  };
})();
