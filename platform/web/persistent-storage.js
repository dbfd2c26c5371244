// The saves' folder, read back from the browser's storage. That takes tens
// of milliseconds, and the game waits for it before its first frame, so
// the read starts as soon as the runtime's file system exists, while the
// code and the content are still downloading, rather than once main runs.
Module['qsMountPersistent'] = function (path) {
  if (Module.qsFsMounted) return;
  Module.qsFsMounted = true;
  try { FS.mkdir(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function (err) {
    if (err) console.warn('persistent storage unavailable', err);
    Module.qsFsReady = true;
  });
};
// The same folder as kDataDir in WebApp.cpp.
Module['preInit'] = [].concat(Module['preInit'] || [], function () { Module['qsMountPersistent']('/persistent'); });
