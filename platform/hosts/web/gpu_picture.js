// The monitor drawn by the GPU: each frame the page hands it the VGA's
// picture through the DAC (320 x 200) and the border's colour line by line,
// and a fragment shader lights every canvas pixel as the module's own monitor
// code would: black around the tube, the border in its lines' colours, and
// the picture at 4:3, each pixel the average of the VGA pixels under it, in
// the same 256ths and with the same truncations as the module's scaler. The
// canvas's size and pixel ratio cost the GPU alone.

const Vertices = `#version 300 es
// One triangle that covers the whole canvas.
void main() {
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}`;

const Pixels = `#version 300 es
precision highp float;
precision highp int;
precision highp usampler2D;
uniform usampler2D picture;  // the Screen through the DAC, bytes R, G, B, A
uniform usampler2D border;   // one column: entry 0 as the beam saw it, line by line
uniform ivec4 monitorBox;    // x, y, width, height in the canvas, rows from the top
uniform ivec4 pictureBox;
uniform int canvasHeight;
out vec4 colour;

// Output pixel i of size covers source pixels [i, i + 1) * sourceSize / size:
// the one it starts in, and in 256ths how much of the next it takes. Scaled
// down, it takes the pixel under its centre.
ivec2 areaStep(int i, int size, int sourceSize) {
  if (size < sourceSize) return ivec2((2 * i + 1) * sourceSize / (2 * size), 0);
  int begin = i * sourceSize;
  int first = begin / size;
  int intoNext = max(0, begin + sourceSize - (first + 1) * size);
  return ivec2(first, first + 1 < sourceSize ? intoNext * 256 / sourceSize : 0);
}

uvec4 blend(uvec4 a, uvec4 b, int weight) {
  return (a * uint(256 - weight) + b * uint(weight)) >> 8u;
}

uvec4 vga(int x, int y) {
  ivec2 last = textureSize(picture, 0) - 1;
  return texelFetch(picture, min(ivec2(x, y), last), 0);
}

bool outside(ivec2 at, ivec4 box) {
  return any(lessThan(at, box.xy)) || any(greaterThanEqual(at, box.xy + box.zw));
}

void main() {
  ivec2 at = ivec2(int(gl_FragCoord.x), canvasHeight - 1 - int(gl_FragCoord.y));
  uvec4 lit;
  if (outside(at, monitorBox)) {
    lit = uvec4(0u);
  } else if (outside(at, pictureBox)) {
    lit = texelFetch(border, ivec2(0, (at.y - monitorBox.y) * textureSize(border, 0).y / monitorBox.w), 0);
  } else {
    ivec2 size = textureSize(picture, 0);
    ivec2 across = areaStep(at.x - pictureBox.x, pictureBox.z, size.x);
    ivec2 down = areaStep(at.y - pictureBox.y, pictureBox.w, size.y);
    uvec4 upper = blend(vga(across.x, down.x), vga(across.x + 1, down.x), across.y);
    uvec4 lower = blend(vga(across.x, down.x + 1), vga(across.x + 1, down.x + 1), across.y);
    lit = blend(upper, lower, down.y);
  }
  colour = vec4(vec3(lit.rgb) / 255.0, 1.0);
}`;

function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}

// A texture of bytes, read whole by texelFetch.
function byteTexture(gl) {
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  return { texture, width: 0, height: 0 };
}

// Loads width x height RGBA bytes into the texture on unit, sizing it first
// if they are of a new size.
function load(gl, unit, target, bytes, width, height) {
  gl.activeTexture(gl.TEXTURE0 + unit);
  gl.bindTexture(gl.TEXTURE_2D, target.texture);
  if (target.width !== width || target.height !== height) {
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8UI, width, height, 0, gl.RGBA_INTEGER, gl.UNSIGNED_BYTE, bytes);
    Object.assign(target, { width, height });
  } else {
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGBA_INTEGER, gl.UNSIGNED_BYTE, bytes);
  }
}

// The canvas's GPU monitor, or null where the browser has no WebGL2 (or its
// shader cannot be built): then the canvas is left untouched for a 2D context.
export function openGpuPicture(canvas) {
  const gl = canvas.getContext("webgl2", { alpha: false, antialias: false, depth: false, stencil: false });
  if (!gl) return null;
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, Vertices));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, Pixels));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
  gl.useProgram(program);
  const place = name => gl.getUniformLocation(program, name);
  const [monitorBox, pictureBox, canvasHeight] = ["monitorBox", "pictureBox", "canvasHeight"].map(place);
  gl.uniform1i(place("picture"), 0);
  gl.uniform1i(place("border"), 1);
  const picture = byteTexture(gl), border = byteTexture(gl);
  return {
    // The picture's bytes (width x height), the border's (one a line), and
    // where the monitor and the picture sit in the canvas: [x, y, w, h].
    show(pixels, width, height, lines, monitor, shown) {
      load(gl, 0, picture, pixels, width, height);
      load(gl, 1, border, lines, 1, lines.length / 4);
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.uniform4iv(monitorBox, monitor);
      gl.uniform4iv(pictureBox, shown);
      gl.uniform1i(canvasHeight, canvas.height);
      gl.drawArrays(gl.TRIANGLES, 0, 3);
    },
    blank() {
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
    },
  };
}
