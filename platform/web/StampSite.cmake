# Copies the page, manifest and icons next to a web build and writes its
# service worker, whose cache name is a hash of the build's files: a new
# build gets a new cache, and the old one is dropped when it takes over.
foreach(f index.html manifest.webmanifest icon-192.png icon-512.png)
  file(COPY ${SITE}/${f} DESTINATION ${OUT})
endforeach()
set(digest "")
foreach(f app.js app.wasm app.data index.html manifest.webmanifest)
  file(SHA256 ${OUT}/${f} h)
  string(APPEND digest ${h})
endforeach()
string(SHA256 QS_BUILD_ID "${digest}")
string(SUBSTRING ${QS_BUILD_ID} 0 16 QS_BUILD_ID)
configure_file(${SITE}/sw.js.in ${OUT}/sw.js @ONLY)
