// The native program's report for a headless run, and the comparison of two reports.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

/// Runs `beamup --headless … --report FILE` in a fresh data folder; resolves to the parsed report.
export function nativeReport(beamup, args, timeoutMs) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'beamup-native-'));
  const report = path.join(data, 'report.json');
  const env = { ...process.env, ALSOFT_DRIVERS: 'null' };
  return new Promise((resolve, reject) => {
    execFile(beamup, ['--headless', ...args, '--data-dir', data, '--report', report], { env, timeout: timeoutMs },
      (error, _stdout, stderr) => {
        try {
          if (error) throw new Error(`${beamup} failed: ${error.message.split('\n')[0]} ${stderr.slice(-400)}`);
          resolve(JSON.parse(fs.readFileSync(report, 'utf8')));
        } catch (e) {
          reject(e);
        } finally {
          fs.rmSync(data, { recursive: true, force: true });
        }
      });
  });
}

/// Where two reports differ, as "path: a ≠ b" lines, leaving out `ignore` keys at any depth.
/// Numbers must be equal to the last bit: both builds follow the same float rules.
export function reportDifferences(a, b, ignore = ['wall_seconds'], at = '') {
  if (typeof a !== 'object' || a === null || typeof b !== 'object' || b === null) {
    return Object.is(a, b) ? [] : [`${at || '(report)'}: ${JSON.stringify(a)} ≠ ${JSON.stringify(b)}`];
  }
  if (Array.isArray(a) !== Array.isArray(b)) return [`${at}: ${JSON.stringify(a)} ≠ ${JSON.stringify(b)}`];
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  const out = [];
  for (const k of keys) {
    if (ignore.includes(k)) continue;
    const here = Array.isArray(a) ? `${at}[${k}]` : at ? `${at}.${k}` : k;
    if (!(k in a) || !(k in b)) out.push(`${here}: ${k in a ? 'only in the first' : 'only in the second'}`);
    else out.push(...reportDifferences(a[k], b[k], ignore, here));
  }
  return out;
}
