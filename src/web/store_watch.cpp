#include "web/store_watch.h"

#include <emscripten.h>

namespace bw {

// clang-format off
// (clang-format would part JavaScript's => and ===.)
// Every write of a file goes through FS.write, whatever the system call; the store's SQLite
// files also change by truncation, renaming and removal (a journal folded in at close).
EM_JS(void, bw_watch_store_folder, (const char* folder), {
  const prefix = UTF8ToString(folder) + '/';
  const under = (path) => typeof path === 'string' && path.startsWith(prefix);
  // The start has opened the store (and its first scene may have set keys): that counts.
  Module.bwStoreWritten = true;
  const note = (name, pathOf) => {
    const original = FS[name];
    FS[name] = function() {
      if (under(pathOf.apply(null, arguments))) Module.bwStoreWritten = true;
      return original.apply(this, arguments);
    };
  };
  note('write', (stream) => stream && stream.path);
  note('truncate', (path) => path);
  note('ftruncate', (fd) => { const s = FS.getStream(fd); return s && s.path; });
  note('rename', (from) => from);
  note('unlink', (path) => path);
});

EM_JS(int, bw_take_store_written, (), {
  const written = Module.bwStoreWritten ? 1 : 0;
  Module.bwStoreWritten = false;
  return written;
});
// clang-format on

void watch_store_folder(const char* folder) { bw_watch_store_folder(folder); }

bool take_store_written() { return bw_take_store_written() != 0; }

}  // namespace bw
