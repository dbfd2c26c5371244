/*
 * Create builds the EGL display, the context, then a colour buffer and framebuffer, each step
 * needing the one before. The object owns them from the start, so a failure at any step returns
 * null and the destructor releases what was already made. On success the context is left current
 * and the framebuffer bound, and MakeCurrent restores both after another context has been used.
 */
#include "platform/offscreen/OffscreenGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace platform {

// The null starting values tell the destructor how far Create got.
struct OffscreenGl::Egl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
};

std::unique_ptr<OffscreenGl> OffscreenGl::Create(int width, int height, std::string* error) {
  auto fail = [&](const char* why) -> std::unique_ptr<OffscreenGl> {
    if (error) *error = why;
    return nullptr;
  };
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) return fail("EGL has no platform displays");
  std::unique_ptr<OffscreenGl> gl(new OffscreenGl);
  gl->egl_ = std::make_unique<Egl>();
  Egl& egl = *gl->egl_;
  egl.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (egl.display == EGL_NO_DISPLAY || !eglInitialize(egl.display, &major, &minor)) {
    return fail("no surfaceless EGL display (Mesa's libegl1 and libgl1-mesa-dri)");
  }
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint configAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  eglChooseConfig(egl.display, configAttrs, &config, 1, &configs);
  const EGLint contextAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  // Without a matching config the context is made with none, which is possible because no EGL
  // surface is ever attached.
  egl.context = eglCreateContext(egl.display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttrs);
  if (egl.context == EGL_NO_CONTEXT || !eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context)) {
    return fail("cannot make a GL ES 3 context");
  }
  gl->width_ = width;
  gl->height_ = height;
  glGenRenderbuffers(1, &gl->colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, gl->colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &gl->framebuffer_);
  // With no surface there is no default framebuffer to draw to, so this one stays bound.
  glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl->colour_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("the framebuffer is incomplete");
  return gl;
}

void OffscreenGl::MakeCurrent() {
  eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

OffscreenGl::~OffscreenGl() {
  // Create stopped before it had a context, so there are no GL objects and at most the display to
  // close.
  if (!egl_ || egl_->context == EGL_NO_CONTEXT) {
    if (egl_ && egl_->display != EGL_NO_DISPLAY) eglTerminate(egl_->display);
    return;
  }
  // GL deletes names in the current context, so with another one current these calls would hit its
  // objects instead.
  eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  // A context that is still current is only marked for destruction, so it is released first.
  eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(egl_->display, egl_->context);
  eglTerminate(egl_->display);
}

}  // namespace platform
