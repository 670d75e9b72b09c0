// Drives the web page in the system's Chromium, headless, with the page opened from the file
// system: types the keys of each step of a script, waits until the program waits for a key (or
// the run has ended), and saves the canvas as read back with getImageData.
//
//   node page_run.cjs PAGE SCRIPT.json OUTPUT_DIR
//
// SCRIPT.json: [{"actions": [["type", "54\n"], ["press", "Control+c"]], "capture": "form"}, ...]:
// "type" types a text ("\n" is Enter; characters beyond the US keyboard, such as "ä", arrive as an
// input method delivers them), "press" presses one key by its name. Each capture is
// OUTPUT_DIR/NAME.rgba (640x480x4 bytes). OUTPUT_DIR/report.json says how long the first prompt
// took, the run's state and the page line at each capture, and any request that went beyond the
// page itself.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const WAIT_MS = 20000;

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
  const report = { outsideRequests: [], pageErrors: [], captures: {} };
  try {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    page.on('request', (request) => {
      const url = request.url();
      if (!url.startsWith('file:') && !url.startsWith('data:')) report.outsideRequests.push(url);
    });
    page.on('pageerror', (error) => report.pageErrors.push(error.message));
    const start = Date.now();
    await page.goto('file://' + path.resolve(pagePath));
    await settled(page);
    report.firstPromptMs = Date.now() - start;
    for (const step of steps) {
      for (const [kind, text] of step.actions) {
        if (kind === 'press') await page.keyboard.press(text); else await page.keyboard.type(text);
      }
      await settled(page);
      if (!step.capture) continue;
      fs.writeFileSync(path.join(outputDir, step.capture + '.rgba'), await canvasPixels(page));
      report.captures[step.capture] = await page.evaluate(() => ({
        state: document.body.dataset.state,
        pageLine: document.getElementById('page-message').textContent,
      }));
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
