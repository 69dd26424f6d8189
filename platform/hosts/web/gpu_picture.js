// The monitor drawn by the GPU: each frame the page hands it the VGA's
// picture through the DAC (320 x 200) and the border's colour line by line,
// and a fragment shader lights every canvas pixel as the module's own monitor
// code would: black around the tube, the border in its lines' colours, and
// the picture at 4:3, each pixel the average of the VGA pixels under it. The
// canvas's size and pixel ratio cost the GPU alone.

const Vertices = `#version 300 es
// One triangle that covers the whole canvas.
void main() {
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}`;

const Pixels = `#version 300 es
precision highp float;
precision highp int;
uniform sampler2D picture;  // the Screen through the DAC, filtered linearly
uniform sampler2D border;   // one column: entry 0 as the beam saw it, line by line
uniform ivec4 monitorBox;   // x, y, width, height in the canvas, rows from the top
uniform ivec4 pictureBox;
uniform int canvasHeight;
uniform vec2 across;        // VGA pixels a canvas pixel, across and down
out vec4 colour;

// Output pixel i covers VGA pixels [i, i + 1) * across. Scaled up (across
// below 1), it starts in one and reaches at most into the next: sampled
// that share of a texel past the first's centre, the GPU's linear filter
// takes each by the share it covers. Scaled down, it takes the pixel under
// its centre.
float areaPoint(int i, float across) {
  if (across > 1.0) return floor((float(i) + 0.5) * across) + 0.5;
  float begin = float(i) * across;
  float first = floor(begin);
  return first + 0.5 + max(0.0, begin + across - (first + 1.0)) / across;
}

bool outside(ivec2 at, ivec4 box) {
  return any(lessThan(at, box.xy)) || any(greaterThanEqual(at, box.xy + box.zw));
}

void main() {
  ivec2 at = ivec2(int(gl_FragCoord.x), canvasHeight - 1 - int(gl_FragCoord.y));
  if (outside(at, monitorBox)) {
    colour = vec4(0.0, 0.0, 0.0, 1.0);
  } else if (outside(at, pictureBox)) {
    colour = texelFetch(border, ivec2(0, (at.y - monitorBox.y) * textureSize(border, 0).y / monitorBox.w), 0);
  } else {
    vec2 point = vec2(areaPoint(at.x - pictureBox.x, across.x), areaPoint(at.y - pictureBox.y, across.y));
    colour = texture(picture, point / vec2(textureSize(picture, 0)));
  }
  colour.a = 1.0;
}`;

function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}

// A texture of colours, filtered linearly and never wrapped round.
function colourTexture(gl) {
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  for (const [name, value] of [[gl.TEXTURE_MIN_FILTER, gl.LINEAR], [gl.TEXTURE_MAG_FILTER, gl.LINEAR],
                               [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]]) {
    gl.texParameteri(gl.TEXTURE_2D, name, value);
  }
  return { texture, width: 0, height: 0 };
}

// Loads width x height RGBA bytes into the texture on unit, sizing it first
// if they are of a new size.
function load(gl, unit, target, bytes, width, height) {
  gl.activeTexture(gl.TEXTURE0 + unit);
  gl.bindTexture(gl.TEXTURE_2D, target.texture);
  if (target.width !== width || target.height !== height) {
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
    Object.assign(target, { width, height });
  } else {
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
  }
}

// The program that draws the monitor on gl, or null where it cannot be built.
function build(gl) {
  if (!gl) return null;
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, Vertices));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, Pixels));
  gl.linkProgram(program);
  return gl.getProgramParameter(program, gl.LINK_STATUS) ? program : null;
}

const Options = { alpha: false, antialias: false, depth: false, stencil: false };

// The program and textures that draw the monitor on gl, with their show(),
// or null where the program cannot be built.
function setUp(gl) {
  const program = build(gl);
  if (!program) return null;
  gl.useProgram(program);
  const place = name => gl.getUniformLocation(program, name);
  const [monitorBox, pictureBox, canvasHeight, across] =
    ["monitorBox", "pictureBox", "canvasHeight", "across"].map(place);
  gl.uniform1i(place("picture"), 0);
  gl.uniform1i(place("border"), 1);
  const picture = colourTexture(gl), border = colourTexture(gl);
  // The picture's bytes (width x height), the border's (one a line), and
  // where the monitor and the picture sit in the canvas: [x, y, w, h].
  return function show(pixels, width, height, lines, monitor, shown) {
    load(gl, 0, picture, pixels, width, height);
    load(gl, 1, border, lines, 1, lines.length / 4);
    gl.viewport(0, 0, gl.canvas.width, gl.canvas.height);
    gl.uniform4iv(monitorBox, monitor);
    gl.uniform4iv(pictureBox, shown);
    gl.uniform1i(canvasHeight, gl.canvas.height);
    gl.uniform2f(across, width / shown[2], height / shown[3]);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  };
}

// Renderers that draw WebGL on the CPU, by the names browsers give them:
// Chromium's SwiftShader, Mesa's llvmpipe and softpipe, ANGLE's and other
// "Software" ones, and Windows' WARP, the Microsoft Basic Render Driver.
const SoftwareRenderers = /SwiftShader|llvmpipe|softpipe|Software|Basic Render/i;

// What WebGL2 the browser has: null where it has none that builds the
// monitor's shader, else its renderer's name, unmasked where the browser
// gives it (WEBGL_debug_renderer_info), and whether that renderer draws on
// the CPU. It is tried on a canvas of its own: one that has given a WebGL2
// context can give no other kind, which the other routes need.
export function probeWebgl2() {
  const trial = document.createElement("canvas").getContext("webgl2", Options);
  const works = build(trial) !== null;
  const unmasked = works ? trial.getExtension("WEBGL_debug_renderer_info") : null;
  const renderer = works ? trial.getParameter(unmasked ? unmasked.UNMASKED_RENDERER_WEBGL : trial.RENDERER) : "";
  trial?.getExtension("WEBGL_lose_context")?.loseContext();
  return works ? { renderer, software: SoftwareRenderers.test(renderer) } : null;
}

// The canvas's GPU monitor, where probeWebgl2() found WebGL2.
export function openGpuPicture(canvas) {
  const gl = canvas.getContext("webgl2", Options);
  let show = setUp(gl);
  // A context the browser takes back (a GPU reset, too many pages with
  // contexts) draws nothing, and the game goes on; given back, it has lost
  // its program and textures, which are built again.
  canvas.addEventListener("webglcontextlost", event => {
    event.preventDefault();
    show = null;
  });
  canvas.addEventListener("webglcontextrestored", () => { show = setUp(gl); });
  return { show(...picture) { show?.(...picture); } };
}
