/*
 * Opens the mixer's shared library at run time and fills a table of function pointers from it by
 * name. Loading runs once, and its outcome, the table or an error text, is kept for the life of
 * the process. An empty error text is what marks the table as complete.
 */
#include "frontend/mixer_library.h"

#include <dlfcn.h>

namespace bw {

namespace {

// The name every SDL2 release of the mixer is installed under.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  MixerLibrary calls{};
  std::string error;
};

template <class Call>
bool resolve(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

Loaded load() {
  Loaded loaded;
  // Never closed: the mixer's audio thread may outlive the last output.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    loaded.error = dlerror();
    return loaded;
  }
  MixerLibrary& m = loaded.calls;
  const bool ok =
      resolve(library, "Mix_OpenAudio", m.open_audio) &&
      resolve(library, "Mix_CloseAudio", m.close_audio) &&
      resolve(library, "Mix_QuerySpec", m.query_spec) &&
      resolve(library, "Mix_AllocateChannels", m.allocate_channels) &&
      resolve(library, "Mix_LoadWAV_RW", m.load_wav_rw) &&
      resolve(library, "Mix_QuickLoad_RAW", m.quick_load_raw) &&
      resolve(library, "Mix_FreeChunk", m.free_chunk) &&
      resolve(library, "Mix_PlayChannelTimed", m.play_channel_timed) &&
      resolve(library, "Mix_HaltChannel", m.halt_channel) &&
      resolve(library, "Mix_Playing", m.playing) && resolve(library, "Mix_Volume", m.volume) &&
      resolve(library, "Mix_MasterVolume", m.master_volume) &&
      resolve(library, "Mix_Pause", m.pause) && resolve(library, "Mix_Resume", m.resume) &&
      resolve(library, "Mix_SetPostMix", m.set_post_mix);
  // The chain above stops at the first name not found, so dlerror() still speaks of that one; the
  // calls after it stay null.
  if (!ok) loaded.error = std::string(kLibrary) + " lacks a call: " + dlerror();
  return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
  // A failure is remembered too: later calls give the same reason and null without trying again.
  static const Loaded loaded = load();
  error = loaded.error;
  return loaded.error.empty() ? &loaded.calls : nullptr;
}

}  // namespace bw
