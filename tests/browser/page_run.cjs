// Drives the web page in the system's Chromium, headless: types the keys of each step of a script,
// waits until the program waits for a key (or the run has ended), and saves the canvas as read
// back with getImageData.
//
//   node page_run.cjs PAGE SCRIPT.json OUTPUT_DIR
//
// PAGE is the page's file, opened from the file system, or the folder of the site, which is then
// served from 127.0.0.1 by a small static server: the page is loaded once, its service worker
// awaited, Chromium asked for the installability errors of its manifest, the server stopped, the
// browser put offline and the page loaded again before the steps begin.
//
// SCRIPT.json: [{"actions": [["type", "54\n"], ["press", "Control+c"]], "capture": "form"}, ...],
// or {"device": {"width": 390, "height": 844, "scale": 3, "mobile": true}, "steps": [...]} for a
// phone's screen (touch, the page's viewport tag, that many device pixels per CSS pixel).
// "type" types a text ("\n" is Enter; characters beyond the US keyboard, such as "ä", arrive as an
// input method delivers them), "press" presses one key by its name, "compose" types a text the way
// an on-screen keyboard composes a word (growing one character at a time, then committed), "osk"
// types a text as an on-screen keyboard sends it (each character an "Unidentified" key, code
// 229, then the text inserted into the focused field; "\n" the Enter key; "\b" a code-229 key
// that deletes in the field, "\x7f" one whose deletion the page is asked about first, as a
// beforeinput event), "viewport" resizes the window ("1400x1100"), "variation" types a text into
// the page's variation field (and takes the focus back to the picture with a tap on it, when the
// text ends in "\n"), "download" clicks the page's first download link, or the one labelled
// LABEL, and saves what the browser downloads as OUTPUT_DIR/NAME.download ("download", "NAME" or
// "LABEL:NAME"), "screenshot" saves the page as the screen shows it, in device pixels, as
// OUTPUT_DIR/NAME.png, "blur" takes the focus from the page's keyboard field, "tap" taps the
// middle of the "picture" or a "black" place beside the picture and the page line, "pinch"
// zooms with two fingers by a factor ("2"), "setting" clicks a settings button by its id, "idle"
// waits until the program waits, then a second, and counts the timers and frames the page asks
// for meanwhile (under its own name in the report), then waits for the audio to rest, "reload"
// loads the page again, "relay" types a new course and, after a blank, a length (or none) into
// the "Kurs ändern" field and presses its button, "keypad" taps the keys of the page's keypad
// for a text ("-" its minus key, "\b" its Backspace, "\n" its Enter), "button" taps or clicks a
// button of the page by its id, "swipes" and "taps" swipe up and down or tap that many times, each
// time on the picture, the black page or the card's text in turn (a tap on what is there on the
// screen, none on a control), and "hold" holds Enter down until the run has ended, with that many
// repeats, then lets it go.
//
// Each capture is OUTPUT_DIR/NAME.rgba (640x480x4 bytes). OUTPUT_DIR/report.json says how long the
// first prompt took, at each capture the run's state, the page line, the picture's size and box on
// the page, the tones sounded so far, the downloads' links and text and the card below the picture,
// the window's size and device pixel ratio, the audio context's resumptions so far and its state,
// every link and button with its box, the keypad's keys, whether the page line fits the window,
// how far the page is scrolled and whether it is wider than the window, whether leaving it would
// ask first, which element has the focus, whether the keyboard field shows a caret, and the zoom
// of the visual viewport; the
// file name that each download was offered under; for a site, its service worker, its manifest and
// the installability errors; and any request that went beyond the page itself.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const WAIT_MS = 20000;

// Counts the tones the page starts, with their wave form, pitch and length (from the times given
// to start and stop, in whole milliseconds), the audio context's resumptions, and the timers and
// animation frames the page asks for.
function recordPage() {
  window.molvekanTonesHeard = [];
  window.molvekanAudioResumes = 0;
  window.molvekanTimers = { timeouts: 0, intervals: 0, frames: 0 };
  window.molvekanAudio = null;
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...args) {
      super(...args);
      window.molvekanAudio = this;
    }
  };
  const start = OscillatorNode.prototype.start;
  const stop = OscillatorNode.prototype.stop;
  OscillatorNode.prototype.start = function (...args) {
    this.molvekanTone = { type: this.type, hertz: this.frequency.value, startedAt: args[0] || 0 };
    window.molvekanTonesHeard.push(this.molvekanTone);
    return start.apply(this, args);
  };
  OscillatorNode.prototype.stop = function (...args) {
    const tone = this.molvekanTone;
    if (tone) {
      tone.milliseconds = Math.round(((args[0] || 0) - tone.startedAt) * 1000);
      delete tone.startedAt;
    }
    return stop.apply(this, args);
  };
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function (...args) {
    ++window.molvekanAudioResumes;
    return resume.apply(this, args);
  };
  const counted = (name, original) => function (...args) {
    ++window.molvekanTimers[name];
    return original.apply(this, args);
  };
  window.setTimeout = counted('timeouts', window.setTimeout);
  window.setInterval = counted('intervals', window.setInterval);
  window.requestAnimationFrame = counted('frames', window.requestAnimationFrame);
}

async function withSession(page, work) {
  const session = await page.context().newCDPSession(page);
  try {
    return await work(session);
  } finally {
    await session.detach();
  }
}

async function compose(page, text) {
  await withSession(page, async (session) => {
    const characters = Array.from(text);
    for (let n = 1; n <= characters.length; ++n) {
      const part = characters.slice(0, n).join('');
      await session.send('Input.imeSetComposition', { text: part, selectionStart: part.length, selectionEnd: part.length });
    }
    await session.send('Input.insertText', { text });
  });
}

// An on-screen keyboard's key: "Unidentified" with key code 229, down and up around what it does.
async function unidentifiedKey(session, whatItDoes) {
  const key = { key: 'Unidentified', code: '', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
  await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
  await whatItDoes();
  await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
}

async function typeOnScreenKeyboard(page, text) {
  await withSession(page, async (session) => {
    for (const character of text) {
      if (character === '\n') {
        await page.keyboard.press('Enter');
      } else if (character === '\b') {
        await unidentifiedKey(session, () => page.evaluate(() => document.execCommand('delete')));
      } else if (character === '\x7f') {
        await unidentifiedKey(session, () => page.evaluate(() => {
          const field = document.activeElement;
          field.dispatchEvent(new InputEvent('beforeinput', { inputType: 'deleteContentBackward', cancelable: true, bubbles: true }));
        }));
      } else {
        await unidentifiedKey(session, () => session.send('Input.insertText', { text: character }));
      }
    }
  });
}


// Chromium starts at most ten downloads from one page within a second and silently drops any
// more (its guard against a page that floods the user with files). A person never clicks that
// fast; the script does, and so waits before a click that would be the eleventh within a second,
// counted from when the browser reported each of the last ten, with half a second to spare.
const DOWNLOADS_PER_SECOND = 10;
const DOWNLOAD_SECOND_MS = 1500;
const downloadsReported = [];  // when each download of this run reached the script, in ms

async function paceDownload(page) {
  if (downloadsReported.length < DOWNLOADS_PER_SECOND) return;
  const tenthLast = downloadsReported[downloadsReported.length - DOWNLOADS_PER_SECOND];
  const wait = tenthLast + DOWNLOAD_SECOND_MS - Date.now();
  if (wait > 0) await page.waitForTimeout(wait);
}

async function download(page, text, outputDir, report) {
  const [label, name] = text.includes(':') ? text.split(':') : [null, text];
  const link = label === null ? page.locator('#downloads a').first()
                              : page.locator('#downloads a', { hasText: new RegExp('^' + label + '$') });
  await paceDownload(page);
  const [file] = await Promise.all([page.waitForEvent('download', { timeout: WAIT_MS }),
                                    link.click({ timeout: WAIT_MS })]);
  downloadsReported.push(Date.now());
  await file.saveAs(path.join(outputDir, name + '.download'));
  report.downloads[name] = { suggestedFilename: file.suggestedFilename() };
}

// The middle of the picture, or a point of the black page beside the picture and the page line,
// or the middle of the part of the card's text on the screen (of the picture when none is).
async function tapPoint(page, target) {
  return page.evaluate((target) => {
    const middle = (box) => [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
    const picture = document.getElementById('picture').getBoundingClientRect();
    if (target === 'card') {
      const box = document.getElementById('card-text').getBoundingClientRect();
      const top = Math.max(0, box.top);
      const bottom = Math.min(innerHeight, box.bottom);
      return bottom > top + 20 ? [(box.left + box.right) / 2, (top + bottom) / 2] : middle(picture);
    }
    if (target === 'picture') return middle(picture);
    const box = document.getElementById('page-line').getBoundingClientRect();
    const below = Math.max(box.bottom, picture.bottom);
    return below + 10 < innerHeight ? [innerWidth / 2, (below + innerHeight) / 2] : [2, 2];
  }, target);
}

async function tap(page, target, touch) {
  const [x, y] = await tapPoint(page, target);
  if (touch) await page.touchscreen.tap(x, y); else await page.mouse.click(x, y);
}

const TOUCH_TARGETS = ['picture', 'black', 'card'];

async function taps(page, count, touch) {
  for (let n = 0; n < count; ++n) await tap(page, TOUCH_TARGETS[n % TOUCH_TARGETS.length], touch);
}

// A finger drawn 150 CSS pixels up (or down, every other time) over the screen, as one reads on.
async function swipes(page, count) {
  await withSession(page, async (session) => {
    for (let n = 0; n < count; ++n) {
      const [x, y] = await tapPoint(page, TOUCH_TARGETS[n % TOUCH_TARGETS.length]);
      const height = await page.evaluate(() => innerHeight);
      const step = (n % 2 === 0 ? -1 : 1) * 30;
      const from = Math.min(Math.max(y, 160), height - 160);
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y: from }] });
      for (let k = 1; k <= 5; ++k) {
        await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: from + k * step }] });
      }
      await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
  });
}

// The keys of the page's keypad for each character of the text.
async function keypad(page, text, touch) {
  const names = { '\n': 'Enter', '\b': 'Backspace' };
  for (const character of text) {
    const key = page.locator('#keypad button[data-key="' + (names[character] || character) + '"]');
    const box = await key.boundingBox({ timeout: WAIT_MS });
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    if (touch) await page.touchscreen.tap(x, y); else await page.mouse.click(x, y);
  }
}

async function pressButton(page, id, touch) {
  const box = await page.locator('#' + id).boundingBox({ timeout: WAIT_MS });
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  if (touch) await page.touchscreen.tap(x, y); else await page.mouse.click(x, y);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

// Enter held down through the end of the run: its repeats come once the run has ended.
async function holdEnter(page, repeats) {
  await withSession(page, async (session) => {
    const enter = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, nativeVirtualKeyCode: 13 };
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', text: '\r', ...enter });
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: WAIT_MS });
    for (let n = 0; n < repeats; ++n) {
      await session.send('Input.dispatchKeyEvent', { type: 'keyDown', text: '\r', autoRepeat: true, ...enter });
    }
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...enter });
  });
}

// The zoom reaches the page in a later frame of the compositor: waited for, then reported as it is.
async function pinch(page, factor) {
  const before = await page.evaluate(() => window.visualViewport.scale);
  await withSession(page, (session) => session.send('Input.synthesizePinchGesture', {
    x: 200, y: 200, scaleFactor: factor, relativeSpeed: 300, gestureSourceType: 'default' }));
  await page.waitForFunction((was) => window.visualViewport.scale !== was, before, { timeout: WAIT_MS })
    .catch(() => {});
}

// Counted once the program waits: until then it may still be at the keys typed just before, and
// on a busy machine give the browser a turn (a timeout) while it is.
async function idle(page, milliseconds, name, report) {
  await settled(page);
  const before = await page.evaluate(() => ({ ...window.molvekanTimers }));
  await page.waitForTimeout(milliseconds);
  const after = await page.evaluate(() => ({ ...window.molvekanTimers }));
  report.idle[name] = Object.fromEntries(Object.keys(after).map((key) => [key, after[key] - before[key]]));
  // A tone started before has played out by then, and the page lets its audio rest; a busy
  // machine may keep the audio thread longer. Waited for, and then reported as it is.
  await page.waitForFunction(() => !window.molvekanAudio || window.molvekanAudio.state !== 'running', null,
                             { timeout: WAIT_MS }).catch(() => {});
}


// What the page shows around the picture: the run's state, the page line, the picture's size and
// box (left, top, right, bottom in CSS pixels), the tones so far, the downloads: their text and
// each link with its name, file name and URL scheme, whether its box touches the picture's, and
// whether it lies wholly inside the window; the card; the window, the audio resumptions and the
// audio's state; every link and button with its size; whether the page line and all it holds fit
// the window's width; the focus and the caret.
async function pageState(page) {
  return page.evaluate(() => {
    const boxOf = (element) => {
      const box = element.getBoundingClientRect();
      return [box.left, box.top, box.right, box.bottom];
    };
    const overlap = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    const inWindow = (box) => box[0] >= 0 && box[1] >= 0 && box[2] <= innerWidth && box[3] <= innerHeight &&
                              box[2] > box[0] && box[3] > box[1];
    const picture = document.getElementById('picture');
    const downloads = document.getElementById('downloads');
    const line = document.getElementById('page-line');
    const field = document.getElementById('keyboard-field');
    const pictureBox = boxOf(picture);
    const lineBox = boxOf(line);
    // A listener that asks before leaving cancels the event, as the browser would then ask.
    const leaving = new Event('beforeunload', { cancelable: true });
    window.dispatchEvent(leaving);
    const lineParts = [line, ...line.querySelectorAll('*')].filter((element) => element.getClientRects().length > 0);
    return {
      state: document.body.dataset.state,
      pageLine: document.getElementById('page-message').textContent,
      pictureSize: getComputedStyle(picture).width + ' ' + getComputedStyle(picture).height,
      tones: window.molvekanTonesHeard,
      pictureBox: pictureBox,
      downloadsText: downloads.textContent,
      card: ((card, text, note) => ({
        shown: !card.hidden,
        text: text.textContent,
        belowPicture: boxOf(card)[1] >= pictureBox[3],
        // From the bottom of the picture or the page line, whichever is lower, to the card's top.
        gap: boxOf(card)[1] - Math.max(pictureBox[3], lineBox[3]),
        top: boxOf(card)[1],
        fontPx: parseFloat(getComputedStyle(text).fontSize),
        fitsWidth: text.scrollWidth <= text.clientWidth && boxOf(card)[2] <= innerWidth,
        // How many lines on the screen each of the card's lines takes: its boxes (one for each run
        // of text in one font) by how many line heights they lie below its first.
        rows: Array.from(text.children, (row) => {
          const height = parseFloat(getComputedStyle(text).lineHeight);
          const middles = Array.from(row.getClientRects(), (box) => (box.top + box.bottom) / 2);
          return new Set(middles.map((middle) => Math.round((middle - middles[0]) / height))).size;
        }),
        keptNote: note.hidden ? '' : note.textContent,
      }))(document.getElementById('card'), document.getElementById('card-text'), document.getElementById('kept-note')),
      variationNote: document.getElementById('variation-note').textContent,
      lineNote: document.getElementById('line-note').textContent,
      gpsNote: document.getElementById('gps-note').textContent,
      gpsButtonShown: !document.getElementById('gps-start').hidden,
      relay: { shown: !document.getElementById('relay').hidden, note: document.getElementById('relay-note').textContent },
      links: Array.from(downloads.querySelectorAll('a'), (link) => ({
        text: link.textContent,
        download: link.download,
        scheme: new URL(link.href).protocol,
        overlapsPicture: overlap(boxOf(link), pictureBox),
        inWindow: inWindow(boxOf(link)),
      })),
      window: { width: innerWidth, height: innerHeight, ratio: devicePixelRatio },
      audioResumes: window.molvekanAudioResumes,
      audioState: window.molvekanAudio ? window.molvekanAudio.state : 'none',
      controls: Array.from(document.querySelectorAll('a, button, input:not(#keyboard-field)'), (control) => {
        const box = boxOf(control);
        return { text: control.textContent || control.value || control.id, kind: control.tagName.toLowerCase(),
                 shown: box[2] > box[0] && box[3] > box[1], width: box[2] - box[0], height: box[3] - box[1],
                 inWindow: inWindow(box), acrossWindow: box[0] >= 0 && box[2] <= innerWidth,
                 overlapsPicture: overlap(box, pictureBox), pressed: control.getAttribute('aria-pressed') };
      }),
      lineFits: lineParts.every((element) => {
        const box = boxOf(element);
        return box[0] >= 0 && box[2] <= innerWidth && element.scrollWidth <= Math.ceil(element.clientWidth || box[2] - box[0]);
      }),
      lineOverlapsPicture: overlap(boxOf(line), pictureBox),
      keypad: Array.from(document.querySelectorAll('#keypad:not([hidden]) button'), (key) => {
        const box = boxOf(key);
        return { key: key.dataset.key, width: box[2] - box[0], height: box[3] - box[1], inWindow: inWindow(box),
                 overlapsPicture: overlap(box, pictureBox) };
      }),
      scroll: { y: window.scrollY, sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth },
      asksBeforeLeaving: leaving.defaultPrevented,
      focused: document.activeElement ? document.activeElement.id : '',
      caretHidden: field.selectionStart === 0 && field.selectionEnd === field.value.length && field.value.length > 0,
      zoom: window.visualViewport ? window.visualViewport.scale : 1,
    };
  });
}

// The page re-fits the picture in its resize handler, which the browser runs in the first
// rendering step after the window has its new size: done once a frame has been drawn since.
async function resize(page, size) {
  const [width, height] = size.split('x').map(Number);
  await page.setViewportSize({ width, height });
  await page.waitForFunction(([w, h]) => innerWidth === w && innerHeight === h, [width, height], { timeout: WAIT_MS });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

async function perform(page, [kind, text], outputDir, report, touch) {
  if (kind === 'press') return page.keyboard.press(text);
  if (kind === 'download') return download(page, text, outputDir, report);
  if (kind === 'compose') return compose(page, text);
  if (kind === 'osk') return typeOnScreenKeyboard(page, text);
  if (kind === 'screenshot') return page.screenshot({ path: path.join(outputDir, text + '.png'), scale: 'device' });
  if (kind === 'blur') return page.evaluate(() => document.activeElement.blur());
  if (kind === 'tap') return tap(page, text, touch);
  if (kind === 'pinch') return pinch(page, Number(text));
  if (kind === 'setting') return page.click('#' + text);
  if (kind === 'idle') return idle(page, 1000, text, report);
  if (kind === 'reload') return page.reload();
  if (kind === 'variation') {
    await page.fill('#variation', text.replace(/\n$/, ''));
    if (text.endsWith('\n')) await page.click('#picture');
    return;
  }
  if (kind === 'fill') return fill(page, text);
  if (kind === 'viewport') return resize(page, text);
  if (kind === 'relay') return relay(page, text);
  if (kind === 'keypad') return keypad(page, text, touch);
  if (kind === 'button') return pressButton(page, text, touch);
  if (kind === 'swipes') return swipes(page, Number(text));
  if (kind === 'taps') return taps(page, Number(text), touch);
  if (kind === 'hold') return holdEnter(page, Number(text));
  if (kind === 'gps') return geolocation(page, text, touch);
  return page.keyboard.type(text);
}

// A field of the page by its id and the text for it ("line-boats=20"); then the picture is clicked,
// which gives the keys back to the program.
async function fill(page, text) {
  const at = text.indexOf('=');
  await page.fill('#' + text.slice(0, at), text.slice(at + 1));
  await page.click('#picture');
}

// "Start aus GPS" with the browser's geolocation overridden: "deny" presses it without the
// permission; else the readings "latitude,longitude,accuracy;..." are given one after another, each
// once the page has taken the one before, the permission granted first. It ends once the page says
// what it did.
async function geolocation(page, text, touch) {
  const note = (wanted) => page.waitForFunction((start) => document.getElementById('gps-note').textContent
    .startsWith(start), wanted, { timeout: WAIT_MS });
  if (text === 'deny') {
    await pressButton(page, 'gps-start', touch);
    return note('GPS: keine');
  }
  const readings = text.split(';').map((reading) => reading.split(',').map(Number));
  const at = ([latitude, longitude, accuracy]) => page.context().setGeolocation({ latitude, longitude, accuracy });
  await page.context().grantPermissions(['geolocation']);
  await at(readings[0]);
  await pressButton(page, 'gps-start', touch);
  for (let i = 1; i < readings.length; ++i) {
    await note('GPS: ' + i + '/');
    await at(readings[i]);
  }
  await page.waitForFunction(() => !/^GPS: (warte|\d+\/)/.test(document.getElementById('gps-note').textContent), null,
                             { timeout: WAIT_MS });
}

// The "Kurs ändern" field: the course and the length ("245 1.2", or "245" to keep the length).
async function relay(page, text) {
  const [course, length] = text.split(' ');
  await page.fill('#relay-course', course);
  await page.fill('#relay-length', length || '');
  await page.click('#relay-submit', { timeout: WAIT_MS });
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

async function settled(page) {
  await page.waitForFunction(() => ['waiting', 'ended'].includes(document.body.dataset.state), null,
                             { timeout: WAIT_MS });
}

const MEDIA_TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml',
};

// Serves the files of `root` on 127.0.0.1 (a port of the system's choice), nothing outside it.
async function serveFolder(root) {
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = path.resolve(root, '.' + wanted);
    if (wanted.endsWith('/')) file = path.join(file, 'index.html');
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': MEDIA_TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  return server;
}

// The site loaded once and its service worker in charge; then, with no server and no network, loaded again.
async function openSiteOffline(context, page, siteDir, report) {
  const server = await serveFolder(siteDir);
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  await page.goto(url);
  await settled(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: WAIT_MS });
  report.site = await withSession(page, async (session) => ({
    serviceWorker: await page.evaluate(() => navigator.serviceWorker.controller.scriptURL.replace(location.origin, '')),
    installabilityErrors: (await session.send('Page.getInstallabilityErrors')).installabilityErrors,
    manifest: JSON.parse((await session.send('Page.getAppManifest')).data || 'null'),
  }));
  await new Promise((closed) => { server.close(closed); server.closeAllConnections(); });
  await context.setOffline(true);
  await page.reload();
}

function isOutside(url) { return !['file:', 'data:', 'blob:', 'http://127.0.0.1:'].some((start) => url.startsWith(start)); }

async function main() {
  const [pagePath, scriptPath, outputDir] = process.argv.slice(2);
  const script = JSON.parse(fs.readFileSync(scriptPath, 'utf8'));
  const steps = Array.isArray(script) ? script : script.steps;
  const device = script.device || { width: 800, height: 600, scale: 1, mobile: false };
  const site = fs.statSync(pagePath).isDirectory();
  const options = {
    executablePath: process.env.MOLVEKAN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Playwright passes --no-sandbox itself when the sandbox is off; it only works for other users.
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
  };
  const contextOptions = { viewport: { width: device.width, height: device.height }, deviceScaleFactor: device.scale,
                           isMobile: device.mobile, hasTouch: device.mobile };
  // A site is installable only in a profile of its own, not in the private one of a new context.
  const profile = site ? fs.mkdtempSync(path.join(os.tmpdir(), 'molvekan-profile-')) : null;
  const browser = site ? null : await chromium.launch(options);
  const context = site ? await chromium.launchPersistentContext(profile, { ...options, ...contextOptions })
                       : await browser.newContext(contextOptions);
  const report = { outsideRequests: [], pageErrors: [], captures: {}, downloads: {}, idle: {} };
  try {
    const page = site ? context.pages()[0] || await context.newPage() : await context.newPage();
    await page.addInitScript(recordPage);
    page.on('request', (request) => { if (isOutside(request.url())) report.outsideRequests.push(request.url()); });
    page.on('pageerror', (error) => report.pageErrors.push(error.message));
    const start = Date.now();
    if (site) await openSiteOffline(context, page, pagePath, report);
    else await page.goto('file://' + path.resolve(pagePath));
    await settled(page);
    report.firstPromptMs = Date.now() - start;
    for (const step of steps) {
      for (const action of step.actions) await perform(page, action, outputDir, report, device.mobile);
      await settled(page);
      if (!step.capture) continue;
      fs.writeFileSync(path.join(outputDir, step.capture + '.rgba'), await canvasPixels(page));
      report.captures[step.capture] = await pageState(page);
    }
  } finally {
    fs.writeFileSync(path.join(outputDir, 'report.json'), JSON.stringify(report));
    await context.close();
    if (browser) await browser.close();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
