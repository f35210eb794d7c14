#pragma once
// stb_truetype compiled into the file that includes this: every function static to that file
// (STBTT_STATIC), so the font atlas's file — and a test that bakes with stb itself to check the
// atlas — each hold their own copy and nothing clashes at link time. stb's own warnings are not
// ours to fix. Include it in one .cpp file at most per target it builds into.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop
