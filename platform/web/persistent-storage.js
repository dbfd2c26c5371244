// The saves' folder, read back from the browser's storage. That takes tens
// of milliseconds, and the game waits for it before its first frame, so
// the read starts as soon as the runtime's file system exists, while the
// code and the content are still downloading, rather than once main runs.
Module['qsMountPersistent'] = function (path) {
  if (Module.qsFsMounted) return;
  Module.qsFsMounted = true;
  try { FS.mkdir(path); } catch (e) {}
  FS.mount(IDBFS, {}, path);
  // A refused read (private browsing, storage switched off) still starts
  // the game, on a folder that lives as long as the page: the game says so.
  FS.syncfs(true, function (err) {
    Module.qsStorageAnswered(err);
    Module.qsFsReady = true;
  });
};
// Counts each answer of the storage for the game (PersistentStorageReport):
// refusals, and whether the last was for want of room, and the writes that
// reached it.
Module['qsStorageAnswered'] = function (err) {
  if (!err) {
    Module.qsStorageStored = (Module.qsStorageStored || 0) + 1;
    return;
  }
  console.warn('persistent storage refused', err);
  Module.qsStorageRefused = (Module.qsStorageRefused || 0) + 1;
  var name = (err && err.name) || '';
  Module.qsStorageFull = name === 'QuotaExceededError' || /quota/i.test(String((err && err.message) || err));
};
// The same folder as kDataDir in WebApp.cpp.
Module['preInit'] = [].concat(Module['preInit'] || [], function () { Module['qsMountPersistent']('/persistent'); });
