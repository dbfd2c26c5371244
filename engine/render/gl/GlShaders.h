#pragma once

namespace engine::gl {

// The one shader pair of the renderer. GL ES 3.0 and WebGL2 read the same
// "#version 300 es" source. Each quad is an instance: the four corners come
// from a tiny static buffer, everything else from the instance.
inline constexpr const char* kQuadVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;        // -1 or +1 on each axis
layout(location = 1) in vec4 aCentreHalf;    // centre, half size
layout(location = 2) in vec2 aTurn;          // cos, sin
layout(location = 3) in vec4 aUv;            // corners (-1,-1) and (+1,+1)
layout(location = 4) in vec4 aColor;
layout(location = 5) in float aMode;
uniform vec4 uTransform;                     // clip = p * xy + zw
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
  vec2 local = aCorner * aCentreHalf.zw;
  vec2 p = aCentreHalf.xy + vec2(local.x * aTurn.x - local.y * aTurn.y, local.x * aTurn.y + local.y * aTurn.x);
  gl_Position = vec4(p * uTransform.xy + uTransform.zw, 0.0, 1.0);
  vUv = mix(aUv.xy, aUv.zw, aCorner * 0.5 + 0.5);
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);  // premultiplied, as the atlas is
  vMode = int(aMode + 0.5);
}
)";

inline constexpr const char* kQuadFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
out vec4 oColor;
const float kEdge = 180.0 / 255.0;  // where the font's distance field crosses the outline
void main() {
  vec4 texel = texture(uAtlas, vUv);
  if (vMode == 1) {
    float d = texel.a;
    float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
    oColor = vColor * smoothstep(kEdge - w, kEdge + w, d);
  } else {
    oColor = texel * vColor;
  }
}
)";

}  // namespace engine::gl
