#pragma once
// WEB_EXPORT marks a function the page calls. Under emscripten it is kept
// and exported by its own name with a leading underscore (web_insert is the
// page's module._web_insert), so no list of exports is kept beside the
// sources; natively it only gives the function C linkage.

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define WEB_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define WEB_EXPORT extern "C"
#endif
