// Debian's chromium under playwright-core, started the one way every browser test and measurement
// uses: headless, WebGL 2 from SwiftShader, none of its background connections (the machine's
// network refuses them and the refusals slow start-up), a profile folder of its own.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const FLAGS = [
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
];

/// The browser to drive: $BEAMUP_CHROMIUM, else `chromium` on PATH.
export function chromiumPath() {
  if (process.env.BEAMUP_CHROMIUM) return process.env.BEAMUP_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (apt-get install chromium, or set BEAMUP_CHROMIUM)');
  }
}

// The sandbox cannot start as root (CI runs as root); everywhere else it stays on.
function flags() {
  return process.getuid?.() === 0 ? [...FLAGS, '--no-sandbox'] : FLAGS;
}

/// A phone-shaped screen with touch, or a desktop window (the program's default 540 × 960).
export function deviceOptions(device) {
  if (device?.phone) {
    return { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };
  }
  return { viewport: device?.viewport ?? { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: false, isMobile: false };
}

/// A browser with a persistent profile in `profileDir` (made if missing): closing it and opening
/// another on the same folder is a browser restart, storage kept. Returns playwright's context.
export async function openBrowser(profileDir, device) {
  fs.mkdirSync(profileDir, { recursive: true });
  return chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath(),
    headless: true,
    args: flags(),
    ...deviceOptions(device),
  });
}

/// A fresh profile folder under the system's temporary folder.
export function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'beamup-chromium-'));
}
