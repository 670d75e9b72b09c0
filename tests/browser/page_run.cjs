// Drives the web page in the system's Chromium, headless, with the page opened from the file
// system: types the keys of each step of a script, waits until the program waits for a key (or
// the run has ended), and saves the canvas as read back with getImageData.
//
//   node page_run.cjs PAGE SCRIPT.json OUTPUT_DIR
//
// SCRIPT.json: [{"actions": [["type", "54\n"], ["press", "Control+c"]], "capture": "form"}, ...]:
// "type" types a text ("\n" is Enter; characters beyond the US keyboard, such as "ä", arrive as an
// input method delivers them), "press" presses one key by its name, "compose" types a text the way
// an on-screen keyboard composes a word (growing one character at a time, then committed),
// "viewport" resizes the window ("1400x1100"), "variation" types a text into the page's variation
// field (and takes the focus back to the picture with a tap on it, when the text ends in "\n"),
// and "download" clicks the page's first download link, or the one labelled LABEL, and saves what
// the browser downloads as OUTPUT_DIR/NAME.download ("download", "NAME" or "LABEL:NAME"). Each
// capture is OUTPUT_DIR/NAME.rgba (640x480x4 bytes). OUTPUT_DIR/report.json says how long the
// first prompt took, at each capture the run's state, the page line, the picture's size and box on
// the page, the tones sounded so far, the downloads' links and text and the card below the picture;
// the file name that each download was offered under; and any request that went beyond the page
// itself.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const WAIT_MS = 20000;

// Counts the tones the page starts, with their wave form, pitch and length (from the times given
// to start and stop, in whole milliseconds).
function recordTones() {
  window.molvekanTonesHeard = [];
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
}

async function compose(page, text) {
  const session = await page.context().newCDPSession(page);
  const characters = Array.from(text);
  for (let n = 1; n <= characters.length; ++n) {
    const part = characters.slice(0, n).join('');
    await session.send('Input.imeSetComposition', { text: part, selectionStart: part.length, selectionEnd: part.length });
  }
  await session.send('Input.insertText', { text });
  await session.detach();
}

async function download(page, text, outputDir, report) {
  const [label, name] = text.includes(':') ? text.split(':') : [null, text];
  const link = label === null ? page.locator('#downloads a').first()
                              : page.locator('#downloads a', { hasText: new RegExp('^' + label + '$') });
  const [file] = await Promise.all([page.waitForEvent('download', { timeout: WAIT_MS }),
                                    link.click({ timeout: WAIT_MS })]);
  await file.saveAs(path.join(outputDir, name + '.download'));
  report.downloads[name] = { suggestedFilename: file.suggestedFilename() };
}

// What the page shows around the picture: the run's state, the page line, the picture's size and
// box (left, top, right, bottom in CSS pixels), the tones so far, and the downloads: their text and
// each link with its name, file name and URL scheme, whether its box touches the picture's, and
// whether it lies wholly inside the window.
async function pageState(page) {
  return page.evaluate(() => {
    const boxOf = (element) => {
      const box = element.getBoundingClientRect();
      return [box.left, box.top, box.right, box.bottom];
    };
    const overlap = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    const picture = document.getElementById('picture');
    const downloads = document.getElementById('downloads');
    const pictureBox = boxOf(picture);
    return {
      state: document.body.dataset.state,
      pageLine: document.getElementById('page-message').textContent,
      pictureSize: getComputedStyle(picture).width + ' ' + getComputedStyle(picture).height,
      tones: window.molvekanTonesHeard,
      pictureBox: pictureBox,
      downloadsText: downloads.textContent,
      card: ((card, text) => ({
        shown: !card.hidden,
        text: text.textContent,
        belowPicture: boxOf(card)[1] >= pictureBox[3],
        fontPx: parseFloat(getComputedStyle(text).fontSize),
        fitsWidth: text.scrollWidth <= text.clientWidth && boxOf(card)[2] <= innerWidth,
      }))(document.getElementById('card'), document.getElementById('card-text')),
      variationNote: document.getElementById('variation-note').textContent,
      links: Array.from(downloads.querySelectorAll('a'), (link) => ({
        text: link.textContent,
        download: link.download,
        scheme: new URL(link.href).protocol,
        overlapsPicture: overlap(boxOf(link), pictureBox),
        inWindow: ((box) => box[0] >= 0 && box[1] >= 0 && box[2] <= innerWidth && box[3] <= innerHeight &&
                            box[2] > box[0] && box[3] > box[1])(boxOf(link)),
      })),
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

async function perform(page, [kind, text], outputDir, report) {
  if (kind === 'press') return page.keyboard.press(text);
  if (kind === 'download') return download(page, text, outputDir, report);
  if (kind === 'compose') return compose(page, text);
  if (kind === 'variation') {
    await page.fill('#variation', text.replace(/\n$/, ''));
    if (text.endsWith('\n')) await page.click('#picture');
    return;
  }
  if (kind === 'viewport') return resize(page, text);
  return page.keyboard.type(text);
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

async function main() {
  const [pagePath, scriptPath, outputDir] = process.argv.slice(2);
  const steps = JSON.parse(fs.readFileSync(scriptPath, 'utf8'));
  const browser = await chromium.launch({
    executablePath: process.env.MOLVEKAN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Playwright passes --no-sandbox itself when the sandbox is off; it only works for other users.
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
  });
  const report = { outsideRequests: [], pageErrors: [], captures: {}, downloads: {} };
  try {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    await page.addInitScript(recordTones);
    page.on('request', (request) => {
      const url = request.url();
      if (!['file:', 'data:', 'blob:'].some((scheme) => url.startsWith(scheme))) report.outsideRequests.push(url);
    });
    page.on('pageerror', (error) => report.pageErrors.push(error.message));
    const start = Date.now();
    await page.goto('file://' + path.resolve(pagePath));
    await settled(page);
    report.firstPromptMs = Date.now() - start;
    for (const step of steps) {
      for (const action of step.actions) await perform(page, action, outputDir, report);
      await settled(page);
      if (!step.capture) continue;
      fs.writeFileSync(path.join(outputDir, step.capture + '.rgba'), await canvasPixels(page));
      report.captures[step.capture] = await pageState(page);
    }
  } finally {
    fs.writeFileSync(path.join(outputDir, 'report.json'), JSON.stringify(report));
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
