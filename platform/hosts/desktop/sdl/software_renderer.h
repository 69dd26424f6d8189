// Whether the renderer draws on the CPU: SDL's own software renderer, or
// OpenGL through a software rasterizer such as Mesa's llvmpipe, as in a
// virtual machine or a remote session without a GPU. There every texel the
// picture sends or samples costs the CPU, so it goes up as small as it can.
#pragma once

#include <SDL.h>

// Whether an OpenGL GL_RENDERER string names a rasterizer that runs on the
// CPU.
bool names_software_rasterizer(const char* gl_renderer);

bool draws_in_software(SDL_Renderer* renderer);
