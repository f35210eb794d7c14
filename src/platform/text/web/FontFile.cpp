// The browser's FontFile: the page fetches the file from the site (the same path, relative to the
// page) into the program's file system once; the service worker keeps it for later visits.
#include "platform/text/FontFile.h"

#include <emscripten.h>

#include "platform/text/TextContext.h"

namespace engine {

namespace {

// clang-format off
// 0 on its way, 1 there (or failed: reading it then says so).
EM_JS(int, beamup_font_state, (const char* path), {
    const at = UTF8ToString(path);
    const fonts = Module.beamupFonts || (Module.beamupFonts = {});
    if (at in fonts) return fonts[at];
    fonts[at] = 0;
    fetch(at.charAt(0) === "/" ? at.slice(1) : at).then((r) => {
        if (!r.ok) throw new Error("HTTP " + r.status);
        return r.arrayBuffer();
    }).then((bytes) => {
        const dir = at.substring(0, at.lastIndexOf("/"));
        if (dir) Module.FS.mkdirTree(dir);
        Module.FS.writeFile(at, new Uint8Array(bytes));
        fonts[at] = 1;
    }).catch((e) => {
        console.warn("beamup: the font " + at + " could not be fetched: " + e);
        fonts[at] = 1;
    });
    return 0;
});
// clang-format on

}  // namespace

bool FontFile::Ready(const std::string& path) {
    auto& ready = TextContext::Current().readyFontFiles;
    if (ready.contains(path)) return true;
    if (beamup_font_state(path.c_str()) == 0) return false;
    ready.insert(path);
    return true;
}

}  // namespace engine
