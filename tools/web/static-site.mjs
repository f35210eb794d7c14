// The request handler of the static server: maps a request path onto a folder (the site root, or a
// mounted folder under a prefix) and answers with the file, its type and its caching rule.
//
// A request path is decoded one segment at a time and refused (400) when a segment is "." or "..",
// or decodes to something holding a slash, a backslash or a NUL: percent-encoding must not smuggle a
// path out of the folder. The resolved file must still lie inside its folder; links inside the
// folder are followed, as the folder's owner put them there.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.map': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.xml': 'application/xml',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.gif': 'image/gif',
  '.webp': 'image/webp',
  '.ico': 'image/x-icon',
  '.mp4': 'video/mp4',
  '.webm': 'video/webm',
  '.mp3': 'audio/mpeg',
  '.ogg': 'audio/ogg',
  '.wav': 'audio/wav',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
};

// Worth compressing on the fly; pictures, video and woff fonts are compressed already.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.json', '.map', '.webmanifest', '.wasm', '.data',
  '.txt', '.xml', '.svg', '.ttf', '.otf', '.ico']);

export function contentType(file) {
  return TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// The page and the service worker are never kept: a stale copy of either would pin an old build
// (the worker itself keeps the versioned offline copy). Everything else carries no content hash
// in its name, so it is revalidated on every use: a rebuilt beamup.wasm must never meet a cached
// beamup.js of the build before.
export function cacheControl(file) {
  const name = path.basename(file).toLowerCase();
  if (name.endsWith('.html') || name.endsWith('.webmanifest') || name === 'manifest.json' ||
      /(^|[-_.])(sw|service-?worker)\.m?js$/.test(name)) {
    return 'no-store';
  }
  return 'no-cache';
}

/// Splits a raw request target into decoded path segments, or returns null when it is unsafe or
/// malformed. The query and fragment are dropped.
export function pathSegments(target) {
  if (typeof target !== 'string' || !target.startsWith('/')) return null;
  const raw = target.split(/[?#]/, 1)[0];
  const segments = [];
  for (const part of raw.split('/')) {
    let s;
    try {
      s = decodeURIComponent(part);
    } catch {
      return null;
    }
    if (s === '.' || s === '..' || /[\\/\0]/.test(s)) return null;
    if (s !== '') segments.push(s);
  }
  return { segments, trailingSlash: raw.endsWith('/') };
}

/// folders: [{prefix: '/e2e/', dir: '/abs/tests/e2e'}, …, {prefix: '/', dir: root}], any order.
export function makeHandler(folders) {
  const mounts = folders
    .map((f) => ({ segments: f.prefix.split('/').filter(Boolean), dir: fs.realpathSync(f.dir) }))
    .sort((a, b) => b.segments.length - a.segments.length);

  function locate(segments) {
    for (const m of mounts) {
      if (m.segments.every((s, i) => segments[i] === s)) {
        return { dir: m.dir, rest: segments.slice(m.segments.length) };
      }
    }
    return null;
  }

  return function handle(req, res) {
    res.setHeader('X-Content-Type-Options', 'nosniff');
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      return plain(res, 405, 'method not allowed');
    }
    const parsed = pathSegments(req.url);
    if (!parsed) return plain(res, 400, 'bad path');
    const place = locate(parsed.segments);
    if (!place) return plain(res, 404, 'not found');
    let file = path.join(place.dir, ...place.rest);
    let stat = statInside(place.dir, file);
    if (stat?.isDirectory()) {
      if (!parsed.trailingSlash) {
        // Relative addresses in the folder's page need the slash. The address is rebuilt from the
        // checked segments, so "//host" can never become a redirect to another site.
        const query = req.url.includes('?') ? req.url.slice(req.url.indexOf('?')) : '';
        res.setHeader('Location', '/' + parsed.segments.map(encodeURIComponent).join('/') + '/' + query);
        return plain(res, 301, 'moved');
      }
      file = path.join(file, 'index.html');
      stat = statInside(place.dir, file);
    }
    if (!stat || !stat.isFile()) return plain(res, 404, 'not found');   // no folder listings
    sendFile(req, res, file, stat);
  };
}

function statInside(dir, file) {
  try {
    const real = fs.realpathSync(file);
    if (real !== dir && !real.startsWith(dir + path.sep)) return null;
    return fs.statSync(real);
  } catch {
    return null;
  }
}

function sendFile(req, res, file, stat) {
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  res.setHeader('Content-Type', contentType(file));
  res.setHeader('Cache-Control', cacheControl(file));
  res.setHeader('Last-Modified', stat.mtime.toUTCString());
  res.setHeader('Accept-Ranges', 'bytes');
  res.setHeader('Vary', 'Accept-Encoding');
  const gzip = COMPRESSIBLE.has(path.extname(file).toLowerCase()) && /\bgzip\b/.test(req.headers['accept-encoding'] ?? '');
  // The compressed body is another representation: a weak tag of its own.
  res.setHeader('ETag', gzip ? `W/${tag}` : tag);
  const match = req.headers['if-none-match'];
  if (match && match.split(',').some((t) => t.trim().replace(/^W\//, '') === tag)) {
    res.statusCode = 304;
    return res.end();
  }

  const range = gzip ? null : byteRange(req.headers.range, stat.size);
  if (range === 'unsatisfiable') {
    res.setHeader('Content-Range', `bytes */${stat.size}`);
    return plain(res, 416, 'range not satisfiable');
  }
  let start = 0, end = stat.size - 1;
  if (range) {
    [start, end] = range;
    res.statusCode = 206;
    res.setHeader('Content-Range', `bytes ${start}-${end}/${stat.size}`);
  } else {
    res.statusCode = 200;
  }
  if (gzip) res.setHeader('Content-Encoding', 'gzip');
  else res.setHeader('Content-Length', stat.size === 0 ? 0 : end - start + 1);
  if (req.method === 'HEAD' || stat.size === 0) return res.end();

  const body = fs.createReadStream(file, { start, end });
  body.on('error', () => res.destroy());
  if (gzip) body.pipe(zlib.createGzip()).pipe(res);
  else body.pipe(res);
}

// One range, "bytes=A-B", "bytes=A-" or "bytes=-N"; anything else is answered with the whole file.
function byteRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec(header ?? '');
  if (!m || (m[1] === '' && m[2] === '')) return null;
  let start, end;
  if (m[1] === '') {
    start = Math.max(0, size - Number(m[2]));
    end = size - 1;
  } else {
    start = Number(m[1]);
    end = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1);
  }
  if (start >= size || start > end) return 'unsatisfiable';
  return [start, end];
}

function plain(res, status, text) {
  res.statusCode = status;
  res.setHeader('Content-Type', 'text/plain; charset=utf-8');
  res.setHeader('Cache-Control', 'no-store');
  res.end(text + '\n');
}
