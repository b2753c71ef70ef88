/*
 * Loads the window module, a shared library beside the executable, when it is first asked for, and
 * hands out the interface its entry function returns.
 */
#include "app/window_loader.h"

#include <dlfcn.h>

#include <filesystem>

namespace bw {

namespace {

struct Loaded {
  const WindowModule* module = nullptr;
  std::string error;
};

Loaded load() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path path = fs::read_symlink("/proc/self/exe", ec).parent_path() / kWindowModuleFile;
  if (ec) return {nullptr, "cannot find the program's folder: " + ec.message()};
  // Never unloaded: SDL keeps threads and handlers that outlive the window.
  void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return {nullptr, "cannot load the window module: " + std::string(dlerror())};
  using Entry = const WindowModule* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, kWindowModuleEntry));
  if (!entry) return {nullptr, path.string() + " is not the window module: " + dlerror()};
  return {entry(), {}};
}

}  // namespace

const WindowModule* window_module(std::string& error) {
  // A local static is initialised once, even with several threads calling, so a failed load is not
  // tried again and later calls get the same error.
  static const Loaded loaded = load();
  error = loaded.error;
  return loaded.module;
}

}  // namespace bw
