#include "platform/hosts/desktop/sdl/software_renderer.h"

#include <SDL_opengl.h>

#include <cctype>
#include <cstring>
#include <string>

bool names_software_rasterizer(const char* gl_renderer) {
  if (!gl_renderer) return false;
  std::string name(gl_renderer);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), Google's
  // SwiftShader, and Windows' own GL ("GDI Generic") and WARP.
  for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "swiftshader",
                               "gdi generic", "basic render driver"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
}

bool draws_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  // SDL's OpenGL renderers leave their context current.
  if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return get_string &&
         names_software_rasterizer(reinterpret_cast<const char*>(get_string(GL_RENDERER)));
}
