/*
 * Renders a sound definition into mono float samples by adding its voices into one buffer. Each
 * voice is an oscillator or filtered noise, shaped by an envelope; the finished mix is scaled down
 * if it exceeds full scale. Noise comes from a fixed seed that grows by one per voice, so results
 * repeat but depend on the order of voices.
 */
#include "frontend/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bw {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

double wave_value(Wave wave, double phase) {  // phase in cycles, 0..1
  switch (wave) {
    case Wave::sine:
      return std::sin(kTwoPi * phase);
    case Wave::square:
      return phase < 0.5 ? 0.6 : -0.6;  // quieter: a square wave sounds loud
    case Wave::triangle:
      // Rises from -1 at phase 0 to 1 at 0.5, then falls back.
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::saw:
      return 0.7 * (2 * phase - 1);
    case Wave::noise:
      break;
  }
  return 0;
}

double envelope(const SoundVoice& v, double t) {
  double gain = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
  // Decay starts where the attack ends, so the two join at full gain without a jump.
  if (v.decay > 0 && t > v.attack) gain *= std::exp(-v.decay * (t - v.attack));
  double left = v.seconds - t;
  if (v.release > 0 && left < v.release) gain *= std::max(0.0, left / v.release);
  return gain;
}

// A looping sound's voices wrap: what rings past the end sounds at the start, so that the
// repeat has no seam.
void add_voice(const SoundVoice& v, double volume, int rate, uint32_t seed, bool wrap,
               std::vector<float>& out) {
  const size_t first = static_cast<size_t>(std::llround(v.start * rate));
  const size_t count = static_cast<size_t>(std::llround(v.seconds * rate));
  double phase = 0;
  double filtered = 0;
  uint32_t noise = seed;
  const size_t size = out.size();
  // A wrapped voice stops after one buffer length, so it adds to each sample at most once. An
  // empty buffer skips the loop, and with it the modulo by size.
  for (size_t i = 0; i < count && (wrap ? i < size : first + i < size); ++i) {
    const double t = static_cast<double>(i) / rate;
    double x;
    if (v.wave == Wave::noise) {
      noise = noise * 1664525u + 1013904223u;
      double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2 - 1;
      filtered += v.lowpass * (white - filtered);
      x = filtered;
    } else {
      x = wave_value(v.wave, phase);
      double hz = v.from_hz + (v.to_hz - v.from_hz) * (t / v.seconds);
      // Adding up phase step by step keeps the wave continuous while the pitch slides.
      phase += hz / rate;
      phase -= std::floor(phase);
    }
    out[(first + i) % size] += static_cast<float>(x * envelope(v, t) * v.volume * volume);
  }
}

}  // namespace

std::vector<float> synthesise(const SoundDefinition& sound, int sample_rate) {
  // Written as a negation so that a NaN length is refused too.
  if (sample_rate <= 0 || !(sound.length > 0)) return {};
  std::vector<float> out(static_cast<size_t>(std::llround(sound.length * sample_rate)), 0.0f);
  uint32_t seed = 12345;
  for (const SoundVoice& v : sound.voices)
    add_voice(v, sound.volume, sample_rate, seed++, sound.loop, out);
  // Voices that add up past full scale are turned down together rather than clipped.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak > 1)
    for (float& s : out) s /= peak;
  return out;
}

}  // namespace bw
