// The page around the program: the canvas that shows the picture (page_picture.js), fitted to
// the screen by the program's own scale rule (whole device pixels per picture pixel where they
// fill most of the room, else as large as the room allows) with the page line below it or, on a
// wide screen, beside it; the keys of the browser, of an on-screen keyboard (page_field.js) and of
// the page's keypad on a touch screen (page_keypad.js) queued in order for the program's key wait;
// the start typed from the browser's geolocation ("Start aus GPS", page_gps.js);
// the tone through Web Audio; the page's settings (daylight colours, whole pixels always), kept in
// the browser's storage; the results (page_results.js) right below the page line; the variation
// field and the start line's fields the card is worked with; and the run itself, started again once it has ended only when
// asked for: with "Neuer Lauf" or a new press of Enter, never by a tap, swipe or pinch, which
// would take the card and the downloads from a hand on a boat. While entries are typed and not yet
// confirmed, leaving the page asks first. While the program waits nothing runs on the page: no
// timer, no blinking caret, no sound.
// body[data-state] says where the run stands: "busy", "waiting" (for a key, none queued) or "ended".
Module.molvekanPage = (function () {
  'use strict';
  // The program gives the browser its turn when it has kept it this long (milliseconds).
  const TURN_MS = 50;
  // The page line's width when it stands beside the picture, in CSS pixels: what the picture
  // leaves, at least the first and at most the second, room for the keypad's five keys a row.
  const SIDE_LEAST = 200;
  const SIDE_MOST = 320;
  const SETTINGS_KEY = 'molvekan.settings';
  const ENDED_MESSAGE = 'Programm beendet \u2013 \u201ENeuer Lauf\u201C oder Enter startet einen neuen Lauf';
  const FAILED_MESSAGE = 'Das Programm konnte nicht laufen \u2013 \u201ENeuer Lauf\u201C oder Enter versucht es neu';

  const canvas = document.getElementById('picture');
  const message = document.getElementById('page-message');
  const pageLine = document.getElementById('page-line');
  const daylightSetting = document.getElementById('daylight-setting');
  const wholeScaleSetting = document.getElementById('whole-scale-setting');
  const newRun = document.getElementById('new-run');
  const cardJump = document.getElementById('card-jump');
  const card = document.getElementById('card');
  const variation = document.getElementById('variation');
  const variationNote = document.getElementById('variation-note');
  const lineFields = ['line-boats', 'line-boat-length', 'line-metres', 'line-bias'].map(function (id) {
    return document.getElementById(id);
  });
  const lineNote = document.getElementById('line-note');
  // A touch screen gets the keypad; one with a mouse beside it too.
  const touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;

  const keys = [];  // packed keys typed ahead, oldest first
  let keyWaiter = null;
  let lastTurn = performance.now();
  let running = false;
  let runtimeReady = false;
  let keyName = 0;  // a buffer in the program's memory for a key's name
  let enterHeld = false;  // Enter is down: its repeats and its release start no run
  let typedThisRun = false;  // keys have gone to the run going
  let confirmedThisRun = false;  // the run going has shown its results
  let relaying = false;  // the "Kurs ändern" field is laying a pass again
  let inputCursor = { shown: false, row: 0, column: 0 };  // where line input waits, as last shown
  let gpsStartText = '';  // the start typed from the geolocation in this run: its entries a line each, its note
  let readingsBuffer = 0;  // room in the program's memory for the geolocation's readings

  function setState(state) { document.body.dataset.state = state; }

  // --- The settings: daylight colours, and whole pixels always. ---

  const savedSettings = molvekanStoredValue(SETTINGS_KEY, 'settings');
  const settings = loadSettings();
  const picture = molvekanCanvasPicture(canvas, function () { return settings.daylight; });

  function loadSettings() {
    const saved = savedSettings.load() || {};
    return { daylight: saved.daylight === true, wholeScale: saved.wholeScale === true };
  }

  function showSettings() {
    daylightSetting.setAttribute('aria-pressed', String(settings.daylight));
    wholeScaleSetting.setAttribute('aria-pressed', String(settings.wholeScale));
  }

  function toggleSetting(name) {
    settings[name] = !settings[name];
    savedSettings.save(settings);
    showSettings();
    if (name === 'daylight') picture.repaint(); else layOut();
  }

  // --- Where the picture and the page line stand. ---

  // The picture's width in device pixels in width x height device pixels, by the program's rule.
  function pictureWidth(width, height) {
    return Module._molvekan_picture_width(Math.floor(width), Math.floor(height), settings.wholeScale ? 1 : 0);
  }

  // The picture on whole device pixels, `width` wide, its top left corner at (left, top) in device pixels.
  function placePicture(left, top, width, ratio) {
    canvas.style.left = left / ratio + 'px';
    canvas.style.top = top / ratio + 'px';
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = (width * 3 / 4) / ratio + 'px';
    canvas.style.visibility = 'visible';
  }

  function placeLine(layout, left, top, width) {
    document.body.dataset.layout = layout;
    pageLine.style.left = left + 'px';
    pageLine.style.top = top + 'px';
    pageLine.style.width = width + 'px';
  }

  // The page line goes below the picture, or beside it where that leaves the picture larger (a
  // screen wider than the picture's shape). Upright, the picture stands at the top, clear of an
  // on-screen keyboard; otherwise the picture and the line stand in the middle.
  function layOut() {
    if (!runtimeReady) return;
    cardJump.hidden = !results.cardShown();
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    placeLine('below', 0, 0, width);
    const lineHeight = pageLine.offsetHeight;
    const below = pictureWidth(width * ratio, Math.max(0, height - lineHeight) * ratio);
    const beside = pictureWidth((width - SIDE_LEAST) * ratio, height * ratio);
    if (beside > below) {
      const pictureHeight = beside * 3 / 4;
      const side = Math.max(SIDE_LEAST, Math.min(SIDE_MOST, width - beside / ratio));
      const left = Math.max(0, Math.floor((width * ratio - beside - side * ratio) / 2));
      const top = Math.floor((height * ratio - pictureHeight) / 2);
      placePicture(left, top, beside, ratio);
      placeLine('beside', (left + beside) / ratio, top / ratio, side);
    } else {
      const pictureHeight = below * 3 / 4;
      const room = Math.max(0, height - lineHeight) * ratio;
      const top = height > width ? 0 : Math.max(0, Math.floor((room - pictureHeight) / 2));
      placePicture(Math.floor((width * ratio - below) / 2), top, below, ratio);
      placeLine('below', 0, (top + pictureHeight) / ratio, width);
    }
    placeCard();
  }

  // The card right below the picture and the page line, whichever ends lower.
  function placeCard() {
    const bottom = Math.max(canvas.getBoundingClientRect().bottom, pageLine.getBoundingClientRect().bottom);
    card.style.top = bottom + window.scrollY + 'px';
  }

  // A change of the device pixel ratio (another screen, the zoom) lays the page out as a resize does.
  function watchPixelRatio() {
    const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () { layOut(); watchPixelRatio(); }, { once: true });
  }

  // --- The tone. ---

  let audio = null;  // null until the first key or tap; false where the browser has no Web Audio
  let tonesSounding = 0;

  // Browsers let a page sound only after the user has done something on it: the first key or tap
  // starts the audio context, once. It then rests until a tone is due and again once the tone has
  // sounded, so that it costs nothing while the page waits.
  function unlockAudio() {
    if (audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    audio = Context ? new Context() : false;
    if (audio) audio.resume().then(restAudio, function () {});
  }

  function restAudio() {
    if (audio && tonesSounding === 0 && audio.state === 'running') audio.suspend();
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
    ++tonesSounding;
    tone.onended = function () { --tonesSounding; restAudio(); };
    tone.start(audio.currentTime);
    tone.stop(audio.currentTime + milliseconds / 1000);
    if (audio.state !== 'running') audio.resume();
  }

  // --- The keys for the program's key wait. ---

  function queueKey(packed) {
    typedThisRun = true;
    warnBeforeLeaving();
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

  // A key by its name (as a key event names it), from wherever it came; Enter once a run has
  // ended starts the next one (an on-screen keyboard's Enter is a press of its own each time).
  function typeNamedKey(name) {
    if (!running) {
      if (name === 'Enter') startRun();
      return;
    }
    const packed = translate(name, 0);
    if (packed !== 0) queueKey(packed);
  }

  function keysOf(text) {
    const packed = [];
    for (const character of text) {
      const key = translate(character === '\n' ? 'Enter' : character, 0);
      if (key !== 0) packed.push(key);
    }
    return packed;
  }

  function typeText(text) {
    if (running) for (const key of keysOf(text)) queueKey(key);
  }

  // What an on-screen keyboard or an input method types, through the page's keyboard field.
  const keyboardField = molvekanKeyboardField(document.getElementById('keyboard-field'), {
    named: typeNamedKey,
    text: typeText,
    keyCount: function (text) { return keysOf(text).length; },
  });

  // Once a run has ended, a new press of Enter starts the next one: not the repeats of the Enter
  // that ended it, held down, nor its release.
  function onKeyDown(event) {
    unlockAudio();
    const freshEnter = event.key === 'Enter' && !event.repeat && !enterHeld;
    if (event.key === 'Enter') enterHeld = true;
    if (event.isComposing) return;
    if (onCardControls(event)) return;
    if (!running) {
      if (onControl(event) || event.key !== 'Enter') return;
      event.preventDefault();
      if (freshEnter) startRun();
      return;
    }
    // An on-screen keyboard's keys come as "Unidentified" (key code 229); what they do to the
    // field tells what they were.
    const packed = translate(event.key, modifiersOf(event));
    if (packed === 0) return;
    event.preventDefault();
    queueKey(packed);
  }

  // --- Taps, clicks and the page's own controls. ---

  // A link or button of the page takes its own taps and keys: following a link must not start a
  // new run, nor take the keyboard away from the program.
  function onControl(event) {
    return event.target instanceof Element && event.target.closest('a, button') !== null;
  }

  // The card, the variation and the start line's fields take their own keys and taps: typing in a
  // field, selecting the card's text or scrolling through it goes neither to the program nor
  // starts a run.
  function onCardControls(event) {
    return event.target instanceof Element && event.target.closest('#card, #variation-line, #line-fields') !== null;
  }

  // While a run goes, a tap or click anywhere else gives the keyboard to the program (an
  // on-screen keyboard comes up). Once it has ended, a touch is a swipe or a tap to read the card
  // and does nothing else.
  function onPointerDown(event) {
    if (!running || onControl(event) || onCardControls(event)) return;
    unlockAudio();
    keyboardField.focus();
  }

  const keypad = molvekanKeypad(document.getElementById('keypad'), function (name) {
    unlockAudio();
    typeNamedKey(name);
  });

  // The keypad of a touch screen, while a run takes keys.
  function showKeypad() {
    if (keypad.show(touchScreen && running)) layOut();
  }

  // --- The start from the browser's geolocation. ---

  const GPS_READINGS_MOST = 16;
  // The prompt of the start's first entry, the latitude's degrees, with nothing typed on it.
  const START_PROMPT = { row: 23, column: 46 };

  function asksStart() {
    return running && keys.length === 0 && inputCursor.shown && inputCursor.row === START_PROMPT.row &&
           inputCursor.column === START_PROMPT.column;
  }

  // The program averages the readings and types the entries (typeGpsStart). It is called straight,
  // not through ccall, as the relay is: the run waits for a key meanwhile.
  function typeStartFromReadings(readings) {
    if (!readingsBuffer) readingsBuffer = Module._malloc(GPS_READINGS_MOST * 2 * 8);
    const taken = readings.slice(0, GPS_READINGS_MOST);
    taken.forEach(function (reading, i) {
      HEAPF64[(readingsBuffer >> 3) + 2 * i] = reading.latitude;
      HEAPF64[(readingsBuffer >> 3) + 2 * i + 1] = reading.longitude;
    });
    Module._molvekan_gps_start(readingsBuffer, taken.length);
  }

  function typeGpsStart(text) {
    const lines = text.split('\n');
    gpsStartText = text;
    typeText(lines.slice(0, 4).join('\n') + '\n');
  }

  const gpsStart = molvekanGpsStart(document.getElementById('gps-start'), document.getElementById('gps-note'),
                                    { layOut: function () { layOut(); }, asksStart: asksStart,
                                      typeStart: typeStartFromReadings });

  // --- Leaving the page: while entries are typed and not yet confirmed, the browser asks first. ---

  function askBeforeLeaving(event) {
    event.preventDefault();
    event.returnValue = '';
  }

  let asking = false;

  // The browser keeps a page that asks nothing in its cache for going back; so the question is
  // there only while it is needed.
  function warnBeforeLeaving() {
    const wanted = running && typedThisRun && !confirmedThisRun;
    if (wanted === asking) return;
    asking = wanted;
    if (wanted) window.addEventListener('beforeunload', askBeforeLeaving);
    else window.removeEventListener('beforeunload', askBeforeLeaving);
  }

  // --- The results below the picture. ---

  const RELAY_TEXT_BYTES = 64;
  let relayTexts = 0;  // a buffer in the program's memory for the field's two texts

  // The program lays the course and shows the re-lay card in the card's place, with its downloads.
  // It is called straight, not through ccall: a run may be waiting for a key meanwhile, and ccall
  // would take this call for that run's and answer the run's promise with it.
  function layAgain(pass, course, length) {
    if (!runtimeReady) return;
    if (!relayTexts) relayTexts = Module._malloc(2 * RELAY_TEXT_BYTES);
    stringToUTF8(course, relayTexts, RELAY_TEXT_BYTES);
    stringToUTF8(length, relayTexts + RELAY_TEXT_BYTES, RELAY_TEXT_BYTES);
    relaying = true;
    try {
      const line = pass.length === 11 ? [] : [0, 0, 0, 0, 0];
      Module._molvekan_relay.apply(null, pass.concat(line, [relayTexts, relayTexts + RELAY_TEXT_BYTES]));
    } finally {
      relaying = false;
    }
  }

  // Results that the run going has confirmed; those of a pass laid again are not its own.
  function resultsArrived() {
    if (relaying) return;
    confirmedThisRun = true;
    warnBeforeLeaving();
  }

  const results = molvekanResults({ layOut: layOut, arrived: resultsArrived, layAgain: layAgain });

  function noteVariation(text) { variationNote.textContent = text; }

  // --- The run. ---

  function showMessage(text) {
    message.textContent = text;
    layOut();
  }

  // The keyboard of a touch screen goes down, so that the card shows.
  function runEnded(text) {
    running = false;
    keys.length = 0;
    newRun.hidden = false;
    gpsStart.show(false);
    showKeypad();
    warnBeforeLeaving();
    if (touchScreen) keyboardField.blur();
    showMessage(text);
    setState('ended');
  }

  // The results shown stay, as results from before, until the new run has its own.
  function startRun() {
    running = true;
    keys.length = 0;
    typedThisRun = false;
    confirmedThisRun = false;
    gpsStartText = '';
    results.keep();
    newRun.hidden = true;
    gpsStart.clear();
    gpsStart.show(true);
    showKeypad();
    showMessage('');
    setState('busy');
    Module.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true }).then(
      function (status) { runEnded(status === 255 ? FAILED_MESSAGE : ENDED_MESSAGE); },
      function (error) { console.error(error); runEnded(FAILED_MESSAGE); });
  }

  window.addEventListener('resize', layOut);
  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('keyup', function (event) { if (event.key === 'Enter') enterHeld = false; });
  window.addEventListener('blur', function () { enterHeld = false; });
  document.addEventListener('pointerdown', onPointerDown);
  // Some touch browsers bring up their keyboard only for a focus given in a click.
  document.addEventListener('click', function (event) {
    if (running && !onControl(event) && !onCardControls(event)) keyboardField.focus();
  });
  // Taking a link or button with the mouse or a finger leaves the focus where it was, so that
  // Enter after it still goes to the program, or starts the next run, as the page line says.
  pageLine.addEventListener('mousedown', function (event) { if (onControl(event)) event.preventDefault(); });
  daylightSetting.addEventListener('click', function () { toggleSetting('daylight'); });
  wholeScaleSetting.addEventListener('click', function () { toggleSetting('wholeScale'); });
  newRun.addEventListener('click', function () { if (!running && runtimeReady) startRun(); });
  cardJump.addEventListener('click', function () { card.scrollIntoView({ block: 'start' }); });
  showSettings();
  watchPixelRatio();
  keyboardField.focus();

  Module.onRuntimeInitialized = function () {
    keyName = Module._malloc(64);
    runtimeReady = true;
    results.restore();
    layOut();
    startRun();
  };

  return {
    usePalettes: picture.usePalettes,
    showPixels: picture.showPixels,
    clearPicture: picture.clear,
    nextKey: nextKey,
    keyWaiting: function () { return keys.length > 0; },
    discardKeys: function () { keys.length = 0; },
    soundTone: soundTone,
    yieldDue: yieldDue,
    offerDownload: results.offerDownload,
    noteWithheldDownload: results.noteWithheldDownload,
    showCard: results.showCard,
    variationField: function () { return variation.value; },
    noteVariation: noteVariation,
    lineField: function (field) { return lineFields[field].value; },
    noteStartLine: function (text) { lineNote.textContent = text; },
    clearDownloads: results.clearDownloads,
    offerRelay: results.offerRelay,
    noteRelay: results.noteRelay,
    noteInputCursor: function (shown, row, column) { inputCursor = { shown: shown, row: row, column: column }; },
    typeGpsStart: typeGpsStart,
    gpsStartTyped: function () { return gpsStartText; },
  };
})();
