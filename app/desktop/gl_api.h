#pragma once
// The GL the renderer is written against: OpenGL 3.3 core through epoxy on the desktop, OpenGL
// ES 3.0 (what WebGL 2 offers) in the browser build. The renderer keeps to calls both have;
// the one gap, buffer textures, is bridged by InstanceTexture.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
