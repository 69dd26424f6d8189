// Which OpenGL renderers draw on the CPU, by the names their drivers give.
#include "platform/hosts/desktop/sdl/software_renderer.h"

#include <gtest/gtest.h>

namespace {

TEST(SoftwareRenderer, KnownByTheNameItsDriverGives) {
  const struct {
    const char* gl_renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Microsoft Basic Render Driver", true},
      // Hardware drivers, one of them built with LLVM too.
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"Apple M1", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names_software_rasterizer(c.gl_renderer), c.software)
        << (c.gl_renderer ? c.gl_renderer : "(none)");
  }
}

}  // namespace
