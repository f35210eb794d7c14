#include "platform/video/FfmpegLibrary.h"

#include <dlfcn.h>

#include "platform/core/Log.h"

namespace engine {

namespace {

void* Open(const std::string& name, std::string& error) {
    // RTLD_NOW: a library missing a symbol of its own fails here, not halfway through a clip.
    // RTLD_LOCAL: FFmpeg's symbols stay out of the global namespace, where they could bind to or
    // shadow another library's.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "video is unavailable: cannot load " + name + (why ? std::string(" (") + why + ")" : std::string());
    }
    return handle;
}

}  // namespace

bool FfmpegLibrary::Load(const Names& names, FfmpegLibrary& out, std::string& error) {
    // Dependencies first, so each library finds the ones it needs already loaded.
    void* avutil = Open(names.avutil, error);
    if (!avutil) return false;
    void* swscale = Open(names.swscale, error);
    if (!swscale) return false;
    void* avcodec = Open(names.avcodec, error);
    if (!avcodec) return false;
    void* avformat = Open(names.avformat, error);
    if (!avformat) return false;
    struct {
        void* handle;
        const std::string& file;
    } const libraries[] = {{avutil, names.avutil}, {swscale, names.swscale}, {avcodec, names.avcodec}, {avformat, names.avformat}};
    enum { k_avutil, k_swscale, k_avcodec, k_avformat };   // indices into libraries, by the names the list uses

    FfmpegLibrary table;
#define BEAMUP_FFMPEG_RESOLVE(library, function)                                                                  \
    {                                                                                                             \
        const auto& lib = libraries[k_##library];                                                                 \
        table.function = reinterpret_cast<decltype(table.function)>(dlsym(lib.handle, #function));                \
        if (!table.function) {                                                                                    \
            error = "video is unavailable: " + lib.file + " has no " #function;                                   \
            return false;                                                                                         \
        }                                                                                                         \
    }
    BEAMUP_FFMPEG_FUNCTIONS(BEAMUP_FFMPEG_RESOLVE)
#undef BEAMUP_FFMPEG_RESOLVE
    out = table;
    return true;
}

std::string FfmpegLibrary::ErrorText(int code) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

const FfmpegLibrary* FfmpegLibrary::Get(std::string& error) {
    struct Loaded {
        FfmpegLibrary table;
        std::string error;
        bool ok = false;
    };
    static const Loaded loaded = [] {
        Loaded l;
        l.ok = Load(Names{}, l.table, l.error);
        if (!l.ok) Log::Error(l.error);
        return l;
    }();
    if (!loaded.ok) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.table;
}

}  // namespace engine
