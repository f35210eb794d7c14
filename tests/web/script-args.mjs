// A game script's "# Run with:" line as the web page's query parameters: the page takes the
// command line's options as parameters (`--name value` → name=value, a bare `--flag` → flag=1), and
// the window's size (`--window WxH`, or `--width W --height H`) becomes the browser's viewport.
import fs from 'node:fs';

/// Words of one line, split as a shell would for plain words and simple quotes.
export function words(line) {
  const out = [];
  const re = /"([^"]*)"|'([^']*)'|(\S+)/g;
  let m;
  while ((m = re.exec(line))) out.push(m[1] ?? m[2] ?? m[3]);
  return out;
}

/// {params: URLSearchParams, viewport: {width, height} | null} for one argument list. Throws on an
/// argument the page cannot take (a positional word, a malformed window size).
export function pageArguments(args) {
  const params = new URLSearchParams();
  let viewport = null;
  const size = {};
  for (let i = 0; i < args.length; i++) {
    const a = args[i];
    if (!a.startsWith('--') || a.length < 3) throw new Error(`'${a}' is not an option`);
    const name = a.slice(2);
    const next = args[i + 1];
    const value = next !== undefined && !next.startsWith('--') ? (i++, next) : null;
    if (name === 'window') {
      const m = /^(\d+)x(\d+)$/.exec(value ?? '');
      if (!m) throw new Error(`--window '${value}' is not WxH`);
      viewport = { width: Number(m[1]), height: Number(m[2]) };
    } else if (name === 'width' || name === 'height') {
      if (!/^\d+$/.test(value ?? '')) throw new Error(`--${name} '${value}' is not a number`);
      size[name] = Number(value);
    } else {
      params.set(name, value ?? '1');
    }
  }
  if (size.width !== undefined || size.height !== undefined) {
    if (size.width === undefined || size.height === undefined) throw new Error('--width and --height go together');
    viewport = { width: size.width, height: size.height };
  }
  return { params, viewport };
}

/// The arguments of a script file's first "# Run with:" line (none if it has no such line).
export function scriptArguments(file) {
  const line = fs.readFileSync(file, 'utf8').split('\n').find((l) => l.startsWith('# Run with:'));
  return pageArguments(line ? words(line.slice('# Run with:'.length)) : []);
}
