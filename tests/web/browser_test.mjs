// The browser build in headless Chromium, served on 127.0.0.1 by tools/web/serve.py as
// scripts/web serves it: at a phone and a tablet viewport with touch, the page measures the
// device the app classifies (a phone as a phone, a tablet as a tablet), fetches the art of
// that class only, compressed, draws its first frame, maps taps and drags to stage pixels,
// keeps its stores across a reload, changes the colouring from its settings window,
// deactivates when hidden, starts again offline from its service worker, and shows the
// turn-your-device screen when held upright; on other screens the page's choice of art is
// the app's device class. Prints the speed figures (first frame, frames during a 5-second
// drag, each device's first download in compressed bytes).
//
// usage: node browser_test.mjs WEB_DIR [SHOT_DIR] [GOLDEN_DIR]
// With PT_PROGRAM set to the desktop program, each device's settled screen is also compared
// with the headless program's screenshot of the same device, and the browser's pack (its
// split trees beside WEB_DIR, in web-pack/) must draw what the whole pack draws.
// Exit status 0 when every check passed, 1 otherwise.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {execFileSync, spawn} from 'node:child_process';
import {chromium} from 'playwright-core';

const repoDir = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');
const webDir = path.resolve(process.argv[2] || 'build-web/web');
const shotDir = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'pt-web-')));
const goldenDir = process.argv[4] ? path.resolve(process.argv[4]) : null;
fs.mkdirSync(shotDir, {recursive: true});

let failures = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
}

// The build's folder as scripts/web serves it (tools/web/serve.py: gzip where the build left a
// copy), on any free port. Its log says which files each part of the test fetched.
const serverLog = [];
const server = spawn('python3', [path.join(repoDir, 'tools/web/serve.py'), webDir, '--port', '0'],
                     {stdio: ['ignore', 'pipe', 'pipe']});
let partLine = '';
server.stderr.on('data', (chunk) => {
  const lines = (partLine + chunk).split('\n');
  partLine = lines.pop();
  serverLog.push(...lines);
});
const base = await new Promise((resolve, reject) => {
  server.stdout.once('data', (chunk) => {
    const m = /on (http:\/\/\S+)/.exec(String(chunk));
    if (m) resolve(m[1]); else reject(new Error(`serve.py said: ${chunk}`));
  });
  server.once('exit', (code) => reject(new Error(`serve.py stopped (status ${code})`)));
});
// The files asked of the server since the log had `from` lines.
const fetchedSince = (from) => serverLog.slice(from).map((l) => (/"GET \/([^ ?]*)/.exec(l) || [])[1]).filter((f) => f !== undefined);
const DEVICE_CLASSES = ['phone', 'tablet'];
const classPack = (cls) => `periodic-table-${cls}.data`;

// A minimal PNG reader (8-bit RGB or RGBA, no interlace), enough for the goldens.
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, channels = 4;
  const idat = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos), type = bytes.toString('latin1', pos + 4, pos + 8);
    const data = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = {2: 3, 6: 4}[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error(`${file}: not an 8-bit RGB(A) PNG`);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return {width, height, pixels: out};
}

// The share of pixels whose channels differ by more than 24 (of 255). The browser's own
// compositor and scaler stand between the canvas and the screenshot (colour conversion,
// smoothing of the letterboxed canvas), so its pictures are close to the program's, not equal.
function differingShare(a, b) {
  let bad = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    for (let k = 0; k < 3; k++) {
      if (Math.abs(a.pixels[i + k] - b.pixels[i + k]) > 24) {
        bad++;
        break;
      }
    }
  }
  return bad / (a.width * a.height);
}

const devices = [
  {name: 'phone-ios-2x', viewport: {width: 480, height: 320}, scale: 2,
   userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148',
   screen: [640, 960, 326], device: 'phone'},
  {name: 'tablet-ios-2x', viewport: {width: 1024, height: 768}, scale: 2,
   userAgent: 'Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148',
   screen: [1536, 2048, 264], device: 'tablet'},
];

const browser = await chromium.launch({
  executablePath: process.env.PT_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});

async function firstFrame(page, what) {
  try {
    await page.waitForFunction(() => window.ptFirstFrameMs !== undefined, null, {timeout: 30000});
  } catch (e) {
    const status = await page.evaluate(() => document.getElementById('status').textContent).catch(() => '?');
    check(`${what}: first frame`, false, `none within 30 s (page says "${status}")`);
    return null;
  }
  return page.evaluate(() => window.ptFirstFrameMs);
}

const dump = (page) => page.evaluate(() => Module.dump());
const logHas = (d, text) => d.log.some((line) => line.includes(text));

// A touch drag through CDP, one move per 16 ms, in CSS pixels.
async function touchDrag(context, page, from, to, ms) {
  const cdp = await context.newCDPSession(page);
  const send = (type, p) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p[0], y: p[1], id: 1}] : []});
  await send('touchStart', from);
  const start = Date.now();
  for (let f = 0; f < 1; f = (Date.now() - start) / ms) {
    await send('touchMove', [from[0] + (to[0] - from[0]) * f, from[1] + (to[1] - from[1]) * f]);
    await page.waitForTimeout(16);
  }
  // The finger comes to rest on the target (a last one-pixel step; the browser sends no move
  // without movement) before it lets go, so the marker lands there instead of gliding on.
  await send('touchMove', [to[0] - 1, to[1]]);
  await page.waitForTimeout(100);
  await send('touchMove', to);
  await page.waitForTimeout(100);
  await send('touchEnd', null);
  await cdp.detach();
}

const centreOf = (d, symbol) => {
  const tile = d.table.tiles.find((t) => t.symbol === symbol);
  return [tile.box[0] + tile.box[2] / 2, tile.box[1] + tile.box[3] / 2];
};

// A real touch tap at the centre of the control the popups section lists under that field
// (its box in stage pixels); false when no such control can be pressed now.
async function tapControl(page, dev, field) {
  const control = (await dump(page)).popups.controls.find((c) => c.field === field);
  if (!control) return false;
  const [x, y, w, h] = control.box;
  await page.touchscreen.tap((x + w / 2) / dev.scale, (y + h / 2) / dev.scale);
  return true;
}

// Waits until the pop-up windows are settled: none open, or the given one open and its OK
// button armed. True when they settled so within 5 s.
const windowsSettled = (page, window) => page.waitForFunction((w) => {
  const s = Module.dump();
  return w ? s.popups.boxUp === w && s.popups.controls.some((c) => c.field === 'buttonOk')
           : s.popups.windows.length === 0 && !s.popups.backdrop && !s.table.animating;
}, window, {timeout: 5000, polling: 50}).then(() => true).catch(() => false);

// The table screen as it comes back after a load: settled, the first-run instructions (when
// they show) closed with their OK button. False when it did not settle.
async function tableReady(page, dev) {
  const settled = await page.waitForFunction(() => {
    const s = Module.dump();
    return s.currentView === 'View_Open' && !s.animating && s.table && !s.table.animating;
  }, null, {timeout: 10000, polling: 50}).then(() => true).catch(() => false);
  if (!settled) return false;
  if (await windowsSettled(page, 'App_Instructions')) await tapControl(page, dev, 'buttonOk');
  return windowsSettled(page, null);
}

const colours = (d) => d.table.tiles.map((t) => t.color);

// The page's keyboard reaches the app, and the live region tells the screen reader what was
// selected and which window opened; the loading screen's bar counted the whole first download.
async function keyboardChecks(page, dev) {
  const progress = await page.evaluate(() => {
    const bar = document.getElementById('progress');
    return [bar.value, bar.max];
  });
  check(`${dev.name}: the loading bar counted the program and the pack to the end`,
        progress[1] > 1e6 && progress[0] === progress[1], JSON.stringify(progress));
  await windowsSettled(page, null);
  let d = await dump(page);
  const before = d.modelApp.selectedElement;
  await page.keyboard.press('ArrowRight');
  await page.waitForTimeout(300);
  d = await dump(page);
  const heard = await page.evaluate(() => document.getElementById('announce').textContent);
  check(`${dev.name}: the right arrow key selects the next element`, d.modelApp.selectedElement !== before,
        `${before} -> ${d.modelApp.selectedElement}`);
  check(`${dev.name}: the live region says the selected element`,
        heard === d.announcements[d.announcements.length - 1] && /, \d+$/.test(heard), `"${heard}"`);
  await page.keyboard.type('iron');
  await page.waitForTimeout(200);
  d = await dump(page);
  check(`${dev.name}: typing a name in the page finds the element`, d.modelApp.selectedElement === 'Fe',
        `${d.modelApp.selectedElement}, typed "${d.keyboard.typed}"`);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Space');
  const opened = await windowsSettled(page, 'App_Settings');
  const title = await page.evaluate(() => document.getElementById('announce').textContent);
  check(`${dev.name}: Tab to the gear and Space opens the settings window, its title told`,
        opened && title === 'Settings', `"${title}"`);
  await page.keyboard.press('Escape');
  check(`${dev.name}: Escape closes the window as its OK does`, await windowsSettled(page, null));
}

// The settings window, opened from the gear icon with taps, changes the colouring when a
// colouring radio is chosen and OK pressed; the choice is what a reload starts with when the
// app keeps its settings, and the defaults come back when it wipes them.
async function settingsChecks(page, dev) {
  let d = await dump(page);
  const before = colours(d);
  // A large tile open on the phone takes the first tap beside it.
  for (let tries = 0; tries < 2 && !(await windowsSettled(page, 'App_Settings')); tries++)
    await tapControl(page, dev, 'buttonSettings');
  d = await dump(page);
  check(`${dev.name}: the gear icon opens the settings window`, d.popups.boxUp === 'App_Settings',
        JSON.stringify(d.popups.windows));
  if (d.popups.boxUp !== 'App_Settings') return;
  const chosen = await tapControl(page, dev, 'buttonRMelting');
  await page.waitForTimeout(300);
  d = await dump(page);
  const radio = d.popups.controls.find((c) => c.field === 'buttonRMelting');
  check(`${dev.name}: a tap on the melting point radio chooses it`,
        chosen && radio && radio.look === 'down' && d.settings[1] === 'melting',
        `${radio && radio.look}, stored ${d.settings[1]}`);
  await page.screenshot({path: path.join(shotDir, `web_${dev.name}_settings.png`)});
  await tapControl(page, dev, 'buttonOk');
  const closed = await windowsSettled(page, null);
  await page.waitForTimeout(300);
  d = await dump(page);
  const after = colours(d);
  const recoloured = after.filter((c, i) => c !== before[i]).length;
  check(`${dev.name}: OK closes the window and the table takes the melting point colouring`,
        closed && d.modelApp.savedClassification === 'melting' && d.table.legend === 'legendMeltingPoint' &&
          recoloured >= after.length / 2,
        `${JSON.stringify(d.popups.windows)}, ${d.modelApp.savedClassification}, ${d.table.legend}, ` +
          `${recoloured} of ${after.length} tiles recoloured`);

  await page.reload();
  if (await firstFrame(page, `${dev.name} reloaded after the settings window`) === null) return;
  const ready = await tableReady(page, dev);
  d = await dump(page);
  const keeps = logHas(d, 'app: stored settings kept');
  const expected = keeps ? ['melting', after] : ['classification', before];
  const same = colours(d).filter((c, i) => c === expected[1][i]).length;
  check(`${dev.name}: after a reload the colouring is ${keeps ? 'the one chosen' : 'the default again'}`,
        ready && d.settings[1] === expected[0] && d.modelApp.savedClassification === expected[0] &&
          same === expected[1].length,
        `${d.settings[1]}, ${d.modelApp.savedClassification}, ${same} of ${expected[1].length} tiles as expected`);
}

// On the table screen: the settled picture against the desktop's golden screenshot, a drag
// of the marker to another element (tablet), a tap that opens the large tile (phone).
async function tableChecks(page, context, dev) {
  let d = await dump(page);
  const css = (p) => [p[0] / dev.scale, p[1] / dev.scale];
  if (dev.device === 'phone') await page.touchscreen.tap(d.table.marker.x / dev.scale, d.table.marker.y / dev.scale);
  await page.waitForTimeout(800);
  const golden = goldenDir && path.join(goldenDir, `table_${dev.name}.png`);
  if (golden && fs.existsSync(golden)) {
    const file = path.join(shotDir, `web_${dev.name}_table.png`);
    await page.screenshot({path: file});
    const share = differingShare(readPng(file), readPng(golden));
    check(`${dev.name}: the table matches the desktop's golden screenshot`, share < 0.02,
          `${(share * 100).toFixed(2)}% of pixels differ`);
  }
  if (dev.device === 'tablet') {
    await touchDrag(context, page, css([d.table.marker.x, d.table.marker.y]), css(centreOf(d, 'Au')), 600);
    await page.waitForTimeout(1000);
    d = await dump(page);
    const au = centreOf(d, 'Au');
    check(`${dev.name}: a drag moves the marker to the element it is dropped on`,
          d.modelApp.selectedElement === 'Au' && Math.abs(d.table.marker.x - au[0]) < 2 &&
            Math.abs(d.table.marker.y - au[1]) < 2,
          `${d.modelApp.selectedElement} at ${d.table.marker.x},${d.table.marker.y}`);
  } else {
    // The large tile opened for the golden picture closes at the first tap beside it.
    const fe = css(centreOf(d, 'Fe'));
    for (let tries = 0; tries < 2; tries++) {
      await page.touchscreen.tap(fe[0], fe[1]);
      await page.waitForTimeout(1000);
      d = await dump(page);
      if (d.table.largeTile.shown) break;
    }
    check(`${dev.name}: a tap on a tile opens its large tile`,
          d.table.largeTile.shown && d.table.largeTile.symbol === 'Fe', JSON.stringify(d.table.largeTile));
  }
}

// The first visit's download: the page chose the device class the app finds, fetched the
// program, the shared pack and that class's art, compressed; the bytes that crossed the
// network (as the browser received them) are printed and held to the phone's budget.
const firstDownload = {};
async function downloadChecks(page, dev, responses) {
  const d = await dump(page);
  const chosen = await page.evaluate(() => Module.ptArt);
  check(`${dev.name}: the page fetched the art of the class the app finds`,
        d.modelDevice && chosen === d.modelDevice.appDevice, `${chosen}, app ${d.modelDevice && d.modelDevice.appDevice}`);
  const files = {};
  for (const r of responses) {
    const name = new URL(r.url()).pathname.slice(1) || 'index.html';
    // A file asked for twice (the icon, by the image and the link) comes once from the network.
    const bytes = (await r.request().sizes()).responseBodySize + (files[name] ? files[name].bytes : 0);
    files[name] = {bytes, encoding: (await r.allHeaders())['content-encoding'] || (files[name] || {}).encoding};
  }
  const program = ['periodic-table.js', 'periodic-table.wasm', 'periodic-table-shared.data', classPack(dev.device)];
  const plain = program.filter((f) => !files[f] || files[f].encoding !== 'gzip');
  check(`${dev.name}: the program and the pack came gzip-compressed`, plain.length === 0,
        plain.map((f) => `${f}: ${files[f] ? files[f].encoding || 'plain' : 'not fetched'}`).join(', '));
  const total = Object.values(files).reduce((sum, f) => sum + f.bytes, 0);
  firstDownload[dev.device] = total;
  console.log(`     ${dev.name}: first download ${(total / 1e6).toFixed(2)} MB compressed (` +
              Object.entries(files).map(([f, v]) => `${f} ${v.bytes}`).join(', ') + ')');
}

for (const dev of devices) {
  const context = await browser.newContext({viewport: dev.viewport, deviceScaleFactor: dev.scale, isMobile: true,
                                            hasTouch: true, userAgent: dev.userAgent});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const logFrom = serverLog.length;
  const responses = [];
  page.on('response', (r) => responses.push(r));
  await page.goto(base + '?log');
  const ms = await firstFrame(page, dev.name);
  if (ms === null) {
    await context.close();
    continue;
  }
  console.log(`     ${dev.name}: first frame ${ms.toFixed(0)} ms after navigation`);
  page.removeAllListeners('response');
  await downloadChecks(page, dev, responses);
  let d = await dump(page);
  check(`${dev.name}: the screen is the viewport in device pixels at its density`,
        d.screen.width === dev.screen[0] && d.screen.height === dev.screen[1] && d.screen.ppi === dev.screen[2],
        JSON.stringify(d.screen));
  check(`${dev.name}: classified as a ${dev.device}`, d.modelDevice && d.modelDevice.appDevice === dev.device,
        d.modelDevice && d.modelDevice.appCode);
  check(`${dev.name}: no script errors`, errors.length === 0, errors.join('; '));

  // The table screen, when the app starts on it.
  const tableMs = await page.waitForFunction(() => {
    const s = Module.dump();
    return s.currentView === 'View_Open' && !s.animating && s.table && !s.table.animating ? performance.now() : false;
  }, null, {timeout: 10000, polling: 50}).then((h) => h.jsonValue()).catch(() => null);
  if (tableMs !== null) {
    console.log(`     ${dev.name}: the table screen settled ${tableMs.toFixed(0)} ms after navigation`);
    check(`${dev.name}: the first-run instructions close with their OK button`, await tableReady(page, dev),
          JSON.stringify((await dump(page)).popups.windows));
    await tableChecks(page, context, dev);
    await settingsChecks(page, dev);
    await keyboardChecks(page, dev);
  } else {
    console.log(`     ${dev.name}: the app starts on ${(await dump(page)).currentView}, not the table: its checks wait`);
  }

  // A tap at the viewport's centre presses the stage's centre.
  const cx = dev.viewport.width / 2, cy = dev.viewport.height / 2;
  await page.touchscreen.tap(cx, cy);
  await page.waitForTimeout(300);
  d = await dump(page);
  const stageCentre = `web: press at ${Math.round(cx * dev.scale)},${Math.round(cy * dev.scale)}`;
  check(`${dev.name}: a tap presses the stage pixel under it`, logHas(d, stageCentre) && logHas(d, 'web: release at'),
        d.log.filter((l) => l.startsWith('web: press')).join('; '));

  // A wider viewport: the canvas is letterboxed, centred, and a tap on a bar is not on the stage.
  const wide = {width: Math.round(dev.viewport.height * 2), height: dev.viewport.height};
  await page.setViewportSize(wide);
  await page.waitForTimeout(200);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  });
  const pictureWidth = wide.height * dev.screen[1] / dev.screen[0];
  check(`${dev.name}: in a wider viewport the picture is centred between bars`,
        Math.abs(box[0] - (wide.width - pictureWidth) / 2) <= 1 && box[1] === 0 &&
          Math.abs(box[2] - pictureWidth) <= 1 && box[3] === wide.height, JSON.stringify(box));
  const pressesBefore = (await dump(page)).log.filter((l) => l.startsWith('web: press')).length;
  await page.touchscreen.tap(5, wide.height / 2);
  await page.touchscreen.tap(wide.width / 2, 0);
  await page.waitForTimeout(200);
  d = await dump(page);
  const presses = d.log.filter((l) => l.startsWith('web: press'));
  check(`${dev.name}: a tap on a bar is not on the stage, one on the picture is`,
        presses.length === pressesBefore + 1 && presses[presses.length - 1] === `web: press at ${d.stage.width / 2},0`,
        presses.slice(pressesBefore).join('; '));
  await page.setViewportSize(dev.viewport);
  await page.waitForTimeout(200);

  // A 5-second drag, one touch move per animation frame: frames keep coming at 60 a second.
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
                                         {type, touchPoints: type === 'touchEnd' ? [] : [{x, y, id: 1}]});
  await page.evaluate(() => {
    window.ptTimes = [];
    const tick = (t) => { window.ptTimes.push(t); if (window.ptTimes.length < 100000) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const framesBefore = (await dump(page)).frames;
  await touch('touchStart', cx * 0.5, cy);
  const dragStart = Date.now();
  while (Date.now() - dragStart < 5000) {
    const f = (Date.now() - dragStart) / 5000;
    await touch('touchMove', cx * (0.5 + f), cy * (1 + 0.3 * Math.sin(f * 6.28)));
    await page.waitForTimeout(8);
  }
  await touch('touchEnd', 0, 0);
  const dragMs = Date.now() - dragStart;
  d = await dump(page);
  const frames = d.frames - framesBefore;
  const times = await page.evaluate(() => window.ptTimes);
  let dropped = 0;
  for (let i = 1; i < times.length; i++) if (times[i] - times[i - 1] > 1.5 * 1000 / 60) dropped++;
  console.log(`     ${dev.name}: ${frames} frames in a ${dragMs} ms drag ` +
              `(${(frames * 1000 / dragMs).toFixed(1)} per second), ${dropped} refreshes late by half a frame or more`);
  check(`${dev.name}: the drag reached the stage`, logHas(d, `web: press at ${Math.round(cx * dev.scale * 0.5)},`));

  const landscape = path.join(shotDir, `web_${dev.name}_landscape.png`);
  await page.waitForTimeout(Math.max(0, 4000 - (await page.evaluate(() => performance.now()))));
  await page.screenshot({path: landscape});
  // Once the table screen has been checked against the desktop's golden picture, the gestures
  // since have moved the marker and turned the large tile: only an app still on its start
  // view can be compared with a fresh desktop run here.
  if (process.env.PT_PROGRAM && tableMs === null) {
    const script = path.join(shotDir, 'settle.txt'), native = path.join(shotDir, `native_${dev.name}.png`);
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'pt-web-data-'));
    fs.writeFileSync(script, `wait 4000\nscreenshot ${native}\n`);
    execFileSync(process.env.PT_PROGRAM, ['--headless', '--script', script, '--device', dev.name, '--data-dir', data]);
    fs.rmSync(data, {recursive: true, force: true});
    const share = differingShare(readPng(landscape), readPng(native));
    check(`${dev.name}: the settled screen matches the desktop program's`, share < 0.02,
          `${(share * 100).toFixed(2)}% of pixels differ`);
  }

  // Hidden and shown again: the app is deactivated and activated once each.
  const visibility = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await visibility(true);
  d = await dump(page);
  check(`${dev.name}: hiding the page deactivates the app`, d.active === false && logHas(d, 'web: deactivate'));
  await visibility(false);
  d = await dump(page);
  check(`${dev.name}: showing it again activates the app`, d.active === true && logHas(d, 'web: activate'));

  // The stores are in the browser's storage and come back after a reload: a settings record
  // put there (the place and colouring changed) is what the app starts with when it keeps its
  // settings, and the defaults are when it wipes them.
  // A glide left by the drag stores the place where it stops: it must have stopped before
  // the record is put there, or the app's own save would take its place.
  await page.waitForFunction(() => {
    const s = Module.dump(), at = s.table ? `${s.table.marker.x},${s.table.marker.y}` : '';
    const resting = window.ptMarkerWas === at;
    window.ptMarkerWas = at;
    return resting;
  }, null, {polling: 300, timeout: 10000}).catch(() => {});
  const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('store/')));
  check(`${dev.name}: the stores are kept in local storage`, kept.length > 0, kept.join(', '));
  const changed = d.settings.slice();
  changed[0] = 26;
  changed[1] = 'melting';
  await page.evaluate((record) => localStorage.setItem('store/dataTable.json', JSON.stringify({dataTable: record})),
                      changed);
  await page.reload();
  if (await firstFrame(page, `${dev.name} reloaded`) !== null) {
    d = await dump(page);
    const line = d.log.find((l) => l.includes('kept store files brought back')) || '';
    check(`${dev.name}: a reload brings the stores back`, parseInt(line.slice(5), 10) >= kept.length, line);
    const keeps = logHas(d, 'app: stored settings kept');
    const expected = keeps ? [26, 'melting'] : [15, 'classification'];
    check(`${dev.name}: the settings record after the reload is ${keeps ? 'the kept one' : 'wiped to the defaults'}`,
          d.settings[0] === expected[0] && d.settings[1] === expected[1], JSON.stringify(d.settings.slice(0, 2)));
  }

  // Offline: once the service worker holds the files, the app starts with no network.
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null || (await new Promise((r) => {
      navigator.serviceWorker.addEventListener('controllerchange', () => r(true));
      setTimeout(() => r(false), 5000);
    }));
  });
  check(`${dev.name}: the service worker controls the page`, controlled);
  await context.setOffline(true);
  await page.reload();
  check(`${dev.name}: the app starts offline`, await firstFrame(page, `${dev.name} offline`) !== null);
  await context.setOffline(false);
  await context.close();
  // Loads, reloads and the service worker's copies alike: never the other class's art.
  const fetched = fetchedSince(logFrom);
  const others = DEVICE_CLASSES.filter((cls) => cls !== dev.device).map(classPack);
  check(`${dev.name}: the page never fetched another device class's art`,
        fetched.includes(classPack(dev.device)) && !fetched.some((f) => others.includes(f)),
        [...new Set(fetched)].join(', '));
}

// Held upright, a phone shows the page's own turn-your-device screen.
{
  const context = await browser.newContext({viewport: {width: 320, height: 480}, deviceScaleFactor: 2,
                                            isMobile: true, hasTouch: true, userAgent: devices[0].userAgent});
  const page = await context.newPage();
  await page.goto(base);
  await firstFrame(page, 'portrait phone');
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  await page.screenshot({path: path.join(shotDir, 'web_phone_portrait.png')});
  check('portrait phone: the turn-your-device screen is shown', shown);
  const d = await dump(page);
  check('portrait phone: the stage is still landscape', d.stage.width > d.stage.height, JSON.stringify(d.stage));
  await context.close();
}

// Other screens: the page's choice of art and the app's classification agree, on both sides
// of the tablet line (4 by 7.5 inches), with and without touch.
const screens = [
  {name: 'a desktop browser', viewport: {width: 1280, height: 800}, scale: 1, touch: false,
   userAgent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36', device: 'tablet'},
  {name: 'an Android tablet', viewport: {width: 1280, height: 800}, scale: 2, touch: true,
   userAgent: 'Mozilla/5.0 (Linux; Android 14; SM-X710) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36', device: 'tablet'},
  {name: 'a 7-inch Android screen', viewport: {width: 960, height: 600}, scale: 2, touch: true,
   userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel Fold) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36', device: 'phone'},
  {name: 'an Android phone', viewport: {width: 915, height: 412}, scale: 2.625, touch: true,
   userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36', device: 'phone'},
];
for (const screen of screens) {
  const context = await browser.newContext({viewport: screen.viewport, deviceScaleFactor: screen.scale,
                                            isMobile: screen.touch, hasTouch: screen.touch, userAgent: screen.userAgent,
                                            serviceWorkers: 'block'});
  const page = await context.newPage();
  const logFrom = serverLog.length;
  await page.goto(base);
  if (await firstFrame(page, screen.name) !== null) {
    const d = await dump(page);
    const chosen = await page.evaluate(() => Module.ptArt);
    const fetched = fetchedSince(logFrom).filter((f) => f.endsWith('.data'));
    check(`${screen.name}: the page fetched the ${screen.device}'s art, and the app is a ${screen.device}`,
          chosen === screen.device && d.modelDevice.appDevice === screen.device &&
            fetched.includes(classPack(screen.device)) && fetched.length === 2,
          `page ${chosen}, app ${d.modelDevice.appDevice} (${d.modelDevice.appCode}), fetched ${fetched.join(', ')}`);
  }
  await context.close();
}

// An iPad upright with the browser's bars is a phone by the tablet line; turned before the
// program runs, it is a tablet: the program fetches the tablet's art itself and starts as one.
{
  const context = await browser.newContext({viewport: {width: 768, height: 950}, deviceScaleFactor: 2, isMobile: true,
                                            hasTouch: true, userAgent: devices[1].userAgent, serviceWorkers: 'block'});
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  let release;
  const turned = new Promise((resolve) => { release = resolve; });
  await page.route('**/periodic-table.wasm', async (route) => { await turned; await route.continue(); });
  const logFrom = serverLog.length;
  await page.goto(base + '?log');
  const chosen = await page.evaluate(() => Module.ptArt);
  await page.setViewportSize({width: 1024, height: 768});
  release();
  if (await firstFrame(page, 'an iPad turned while loading') !== null) {
    const ready = await tableReady(page, devices[1]);
    const d = await dump(page);
    const fetched = fetchedSince(logFrom).filter((f) => f.endsWith('.data'));
    check('an iPad turned while loading: the page chose the phone\'s art, the program fetched the tablet\'s and runs as a tablet',
          chosen === 'phone' && d.modelDevice.appDevice === 'tablet' && ready && errors.length === 0 &&
            logHas(d, 'web: the screen is a tablet\'s now; fetching its art') && fetched.includes(classPack('tablet')),
          `page ${chosen}, app ${d.modelDevice.appDevice}, table ${ready ? 'ready' : 'not ready'}, fetched ${fetched.join(', ')}` +
            (errors.length ? `, errors ${errors.join('; ')}` : ''));
  }
  await context.close();
}

// The pack as the browser has it (fonts cut down, one device class's art) draws what the
// desktop's whole pack draws, pixel for pixel: the instructions, the table, a large tile and
// the settings window on each class, run by the desktop program. The split's trees stand
// beside the web folder.
if (process.env.PT_PROGRAM) {
  const script = path.join(repoDir, 'tests/web/shown-texts.txt');
  for (const [device, cls] of [['phone-ios-2x', 'phone'], ['tablet-ios-2x', 'tablet']]) {
    const shots = {};
    for (const [which, pack] of [['whole', null], ['cut', path.join(path.dirname(webDir), 'web-pack', `as-${cls}`)]]) {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), `pt-web-${which}-`));
      execFileSync(process.env.PT_PROGRAM, ['--headless', '--script', script, '--device', device,
                                            '--data-dir', path.join(dir, 'data'), ...(pack ? ['--pack', pack] : [])],
                   {cwd: dir});
      shots[which] = fs.readdirSync(dir).filter((f) => f.endsWith('.png')).sort()
                       .map((f) => [f, fs.readFileSync(path.join(dir, f))]);
      fs.rmSync(dir, {recursive: true, force: true});
    }
    const differ = shots.whole.filter(([f, bytes], i) => !shots.cut[i] || shots.cut[i][0] !== f || !bytes.equals(shots.cut[i][1]));
    check(`${device}: the browser's pack draws the texts and art as the whole pack does`,
          shots.whole.length >= 4 && differ.length === 0 && shots.cut.length === shots.whole.length,
          `${shots.whole.length} screens, ${differ.map(([f]) => f).join(', ') || 'none'} differ`);
  }
}

// The manifest: icons for every use, what the app is, and its screenshots.
{
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.webmanifest'), 'utf8'));
  const icon = (size, purpose) => manifest.icons.some((i) => i.sizes === size && i.purpose === purpose &&
                                                            fs.existsSync(path.join(webDir, i.src)));
  check('the manifest has 192 and 512 px icons and a maskable one',
        icon('192x192', 'any') && icon('512x512', 'any') && icon('512x512', 'maskable'), JSON.stringify(manifest.icons));
  check('the manifest describes the app and its category',
        manifest.description.length > 20 && manifest.categories.includes('education'));
  const shots = (manifest.screenshots || []).filter((s) => {
    const file = path.join(webDir, s.src);
    if (!fs.existsSync(file)) return false;
    const png = readPng(file);
    return s.sizes === `${png.width}x${png.height}`;
  });
  check('the manifest lists two screenshots, as drawn', shots.length === 2, JSON.stringify(manifest.screenshots));
}

// The first download of each device class, compressed as served.
check('a phone\'s first download is at most 1.6 MB', firstDownload.phone <= 1.6e6,
      `${(firstDownload.phone / 1e6).toFixed(2)} MB`);
check('a tablet\'s first download is at most 4 MB', firstDownload.tablet <= 4e6,
      `${(firstDownload.tablet / 1e6).toFixed(2)} MB`);

await browser.close();
server.kill();
console.log(`screenshots in ${shotDir}`);
console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
process.exit(failures ? 1 : 0);
