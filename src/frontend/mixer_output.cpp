/*
 * Plays clips through the mixer's function table: a clip's name is turned into a cached chunk, a
 * free mixer channel is started with it, and the channel is noted under the source that asked.
 * Stopping a source and asking whether it still sounds both go through that list of owners, which
 * is as long as the number of channels asked of the mixer. Clips without a file are synthesised,
 * ahead of time when they were prepared, at the rate and channel count of the open device. The
 * device is opened before the rest is built and closed when the output is destroyed.
 */
#include "frontend/mixer_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "frontend/clip_synthesiser.h"
#include "frontend/limiter.h"
#include "frontend/mixer_library.h"
#include "platform/log.h"

namespace bw {

namespace {

// Sound libraries print their own complaints about a missing device; the game says it once.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = ::open("/dev/null", O_WRONLY);
    // Redirected only when the old descriptor was saved, as it could not be put back otherwise.
    // The descriptor belongs to the whole process, so other threads' messages are lost too while
    // this object lives.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

constexpr int kMaxChannels = 64;

}  // namespace

struct MixerOutput::Impl {
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> samples;  // synthesised clips own their samples
  };

  const MixerLibrary& mix;
  // Held by reference, so the manifest must outlive the output.
  const AssetManifest& assets;
  int rate = 44100;
  int channels = 2;
  std::vector<ComponentId> owners;  // the source that started the sound on each mixer channel
  std::map<std::string, Clip, std::less<>> clips;  // also failures, so each warns once
  std::unique_ptr<Limiter> limiter;                // on the mixer's thread once set
  std::unique_ptr<ClipSynthesiser> ahead;          // made with the rate and channels
  bool paused = false;

  Impl(const MixerLibrary& m, const AssetManifest& a) : mix(m), assets(a) {}

  ~Impl() {
    // The order matters: the callback goes first because it uses the limiter, and the channels
    // halt before their chunks are freed. The members, with the samples that synthesised chunks
    // point into, are destroyed only after this body.
    mix.set_post_mix(nullptr, nullptr);
    mix.halt_channel(-1);
    for (auto& [name, clip] : clips)
      if (clip.chunk) mix.free_chunk(clip.chunk);
    mix.close_audio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Mix_Chunk* chunk(const std::string& name) {
    auto it = clips.find(name);
    if (it != clips.end()) return it->second.chunk;
    Clip& clip = clips[name];
    const SoundDefinition* def = assets.sound(name);
    if (!def) {
      Log::warning("sound '" + name + "' is not in sounds.json: it stays silent");
    } else if (!def->file.empty()) {
      std::string path = (std::filesystem::path(assets.sound_dir) / def->file).string();
      clip.chunk = mix.load_wav_rw(SDL_RWFromFile(path.c_str(), "rb"), 1);
      if (!clip.chunk)
        Log::warning("sound '" + name + "': cannot load " + path + ": " + SDL_GetError());
    } else {
      if (!ahead->take(name, clip.samples))
        clip.samples = synthesised_samples(*def, rate, channels);
      // The chunk points into `samples` instead of copying them, so the vector must not change
      // while the chunk lives. Map entries stay in place when others are added.
      if (!clip.samples.empty())
        clip.chunk = mix.quick_load_raw(reinterpret_cast<Uint8*>(clip.samples.data()),
                                        static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
    }
    return clip.chunk;
  }

  // Starts the sound as well as finding its channel. From 16 channels the list doubles to 32 and
  // then 64 as they fill up; with 64 busy the result is negative.
  int free_channel(Mix_Chunk* c, bool loop) {
    int ch = mix.play_channel_timed(-1, c, loop ? -1 : 0, -1);
    if (ch < 0 && static_cast<int>(owners.size()) < kMaxChannels) {
      owners.resize(std::min<size_t>(owners.size() * 2, kMaxChannels));
      mix.allocate_channels(static_cast<int>(owners.size()));
      ch = mix.play_channel_timed(-1, c, loop ? -1 : 0, -1);
    }
    return ch;
  }
};

std::unique_ptr<MixerOutput> MixerOutput::open(const AssetManifest& assets) {
  std::string reason;
  const MixerLibrary* mix = MixerLibrary::get(reason);
  if (!mix) {
    Log::warning("no sound library (" + reason + "): the game runs silent");
    return nullptr;
  }
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
    } else if (mix->open_audio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      reason = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }
  if (!reason.empty()) {
    Log::warning("no audio device (" + reason + "): the game runs silent");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(*mix, assets);
  Uint16 format = 0;
  // The device may run at another rate or channel count than asked for. Raw samples are not
  // converted when loaded, so synthesis must use the real values.
  mix->query_spec(&impl->rate, &format, &impl->channels);
  impl->ahead = std::make_unique<ClipSynthesiser>(impl->rate, impl->channels);
  impl->owners.resize(16);
  mix->allocate_channels(16);
  // The limiter takes 16-bit samples, so any other format goes without it. A block of 4096 bytes
  // is 2048 samples, or 1024 for each of two channels.
  if (format == AUDIO_S16SYS) {
    impl->limiter = std::make_unique<Limiter>(impl->rate, impl->channels);
    mix->set_post_mix(
        [](void* limiter, Uint8* stream, int bytes) {
          static_cast<Limiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                                  static_cast<size_t>(bytes) / sizeof(int16_t));
        },
        impl->limiter.get());
  }
  return std::unique_ptr<MixerOutput>(new MixerOutput(std::move(impl)));
}

MixerOutput::MixerOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because the unique_ptr has to delete it.
MixerOutput::~MixerOutput() = default;

void MixerOutput::play(ComponentId source, AudioClip clip, float volume, bool loop) {
  if (!clip) return;
  // This comes before the clip is looked up, so the source falls silent even when the new clip
  // cannot be played.
  if (source.slot != 0) stop(source);  // a source plays one sound at a time
  Mix_Chunk* c = impl_->chunk(clip.name());
  if (!c) return;
  int ch = impl_->free_channel(c, loop);
  if (ch < 0) return;  // every channel busy: this sound is dropped
  // Also replaces the owner of a sound that ended here earlier; otherwise stopping that source
  // would cut off this new sound.
  impl_->owners[ch] = source;
  // Mixed with headroom; the limiter at the end of the mix brings the sum back up.
  impl_->mix.volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kMixHeadroom *
                                                     MIX_MAX_VOLUME)));
  // Pausing all channels reaches only those already playing, so one started during a pause is
  // paused by itself.
  if (impl_->paused) impl_->mix.pause(ch);
}

void MixerOutput::prepare(const std::string& clip) {
  const SoundDefinition* def = impl_->assets.sound(clip);
  if (def && def->file.empty() && !impl_->clips.count(clip)) impl_->ahead->add(clip, *def, true);
}

void MixerOutput::prepare_all() {
  for (const auto& [name, def] : impl_->assets.sounds)
    if (def.file.empty() && !impl_->clips.count(name)) impl_->ahead->add(name, def, false);
}

void MixerOutput::wait_prepared() { impl_->ahead->wait_all(); }

void MixerOutput::set_paused(bool paused) {
  impl_->paused = paused;
  if (paused)
    impl_->mix.pause(-1);
  else
    impl_->mix.resume(-1);
}

void MixerOutput::stop(ComponentId source) {
  if (source.slot == 0) return;  // one-shots belong to no source
  for (size_t ch = 0; ch < impl_->owners.size(); ++ch)
    if (impl_->owners[ch] == source) {
      impl_->mix.halt_channel(static_cast<int>(ch));
      impl_->owners[ch] = {};
    }
}

// An owner stays listed after its sound ends by itself, so the mixer is asked as well. A paused
// sound still counts as playing.
bool MixerOutput::playing(ComponentId source) const {
  for (size_t ch = 0; ch < impl_->owners.size(); ++ch)
    if (impl_->owners[ch] == source && impl_->mix.playing(static_cast<int>(ch))) return true;
  return false;
}

void MixerOutput::set_listener_volume(float volume) {
  impl_->mix.master_volume(
      static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

float MixerOutput::listener_volume() const {
  // Passing -1 reads the volume without changing it. The value comes back in steps of 1/128: 0.3
  // is stored as 38 and read as about 0.297.
  return static_cast<float>(impl_->mix.master_volume(-1)) / MIX_MAX_VOLUME;
}

}  // namespace bw
