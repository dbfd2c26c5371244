#pragma once

namespace engine::gl {

// The one shader pair of the renderer. GL ES 3.0 and WebGL2 read the same
// "#version 300 es" source. Quads arrive as four corners each, already
// placed and turned on the CPU; the shader only maps them to clip space.
inline constexpr const char* kQuadVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aMode;   // x: 0 picture, 1/255 font glyph
uniform vec4 uTransform;              // clip = pos * xy + zw
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
  gl_Position = vec4(aPos * uTransform.xy + uTransform.zw, 0.0, 1.0);
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);  // premultiplied, as the atlas is
  vMode = int(aMode.x * 255.0 + 0.5);
}
)";

inline constexpr const char* kQuadFragmentShader = R"(#version 300 es
precision highp float;  // atlas coordinates need more than mediump's 11 bits on a 2048 page
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
out vec4 oColor;
const float kEdge = 180.0 / 255.0;  // where the font's distance field crosses the outline
void main() {
  if (vMode == 1) {
    // The distance field is read from its full-size level: the smaller
    // mipmap levels average distances across thin strokes and close them.
    float d = textureLod(uAtlas, vUv, 0.0).a;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    oColor = vColor * smoothstep(kEdge - w, kEdge + w, d);
  } else {
    oColor = texture(uAtlas, vUv) * vColor;
  }
}
)";

}  // namespace engine::gl
