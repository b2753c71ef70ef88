// The SDL mixer's calls, loaded the first time sound starts: a screenshot never plays sound,
// and the mixer with its codec libraries is a third of what loading the window module costs.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace bw {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) open_audio;
  decltype(&Mix_CloseAudio) close_audio;
  decltype(&Mix_QuerySpec) query_spec;
  decltype(&Mix_AllocateChannels) allocate_channels;
  decltype(&Mix_LoadWAV_RW) load_wav_rw;
  decltype(&Mix_QuickLoad_RAW) quick_load_raw;
  decltype(&Mix_FreeChunk) free_chunk;
  decltype(&Mix_PlayChannelTimed) play_channel_timed;
  decltype(&Mix_HaltChannel) halt_channel;
  decltype(&Mix_Playing) playing;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_MasterVolume) master_volume;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_SetPostMix) set_post_mix;

  // The library, loaded once and kept; null, with the reason in `error`, when it cannot be.
  static const MixerLibrary* get(std::string& error);
};

}  // namespace bw
