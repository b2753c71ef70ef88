#include "frontend/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr int kRate = 8000;

// The length is the latest end of any voice, so overlapping voices don't add up; with no voices it
// keeps its default.
SoundDefinition sound(std::vector<SoundVoice> voices, double volume = 1) {
  SoundDefinition s;
  s.name = "test";
  s.volume = volume;
  s.voices = std::move(voices);
  for (const SoundVoice& v : s.voices) s.length = std::max(s.length, v.start + v.seconds);
  return s;
}

SoundVoice tone(double hz, double seconds, Wave wave = Wave::sine) {
  SoundVoice v;
  v.wave = wave;
  v.from_hz = v.to_hz = hz;
  v.seconds = seconds;
  return v;
}

// Zero counts as positive, so silence adds no changes. The range is half open, and its first
// sample serves only as the predecessor of the second.
int sign_changes(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

float peak(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(Synth, ToneHasItsPitchLengthAndEnvelope) {
  std::vector<float> s = synthesise(sound({tone(440, 0.5)}), kRate);
  ASSERT_EQ(s.size(), 4000u);
  EXPECT_NEAR(sign_changes(s, 0, s.size()), 440, 3);  // two a cycle over half a second
  // The middle half is measured, away from the fades at both ends.
  EXPECT_NEAR(peak(s, 1000, 3000), 1, 0.01);
  EXPECT_LT(std::fabs(s.front()), 0.01);  // rises from silence and falls back: no clicks
  EXPECT_LT(std::fabs(s.back()), 0.01);
}

TEST(Synth, ChirpRisesInPitch) {
  SoundVoice v = tone(200, 1);
  v.to_hz = 800;
  std::vector<float> s = synthesise(sound({v}), kRate);
  // A steady climb from 200 to 800 Hz passes 200 to 350 in the first quarter, 275 on average,
  // which gives about 137 changes.
  int first = sign_changes(s, 0, 2000), last = sign_changes(s, 6000, 8000);
  EXPECT_NEAR(first, 2 * 0.25 * 275, 6);  // about 275 Hz in the first quarter
  EXPECT_NEAR(last, 2 * 0.25 * 725, 6);   // about 725 Hz in the last
}

TEST(Synth, VoicesStartAtTheirTimeAndMix) {
  SoundVoice late = tone(300, 0.25);
  late.start = 0.5;
  std::vector<float> s = synthesise(sound({tone(300, 0.25), late}, 0.5), kRate);
  // The late voice ends at 0.5 + 0.25 seconds, and 0.75 * 8000 is 6000.
  ASSERT_EQ(s.size(), 6000u);
  EXPECT_NEAR(peak(s, 0, 2000), 0.5, 0.01);  // the sound's volume
  EXPECT_EQ(peak(s, 2100, 3900), 0);         // silence between the two
  EXPECT_NEAR(peak(s, 4000, 6000), 0.5, 0.01);
}

TEST(Synth, NoiseIsReproducibleAndLoudVoicesAreTurnedDownNotClipped) {
  SoundVoice noise;
  noise.wave = Wave::noise;
  noise.seconds = 0.2;
  SoundDefinition def = sound({noise, tone(100, 0.2, Wave::square), tone(150, 0.2, Wave::square)});
  std::vector<float> a = synthesise(def, kRate), b = synthesise(def, kRate);
  EXPECT_EQ(a, b);
  EXPECT_LE(peak(a, 0, a.size()), 1.0f);
  EXPECT_EQ(peak(a, 0, a.size()), 1.0f);  // three loud voices reach the limit
  // Turned down as a whole: no flat, clipped tops.
  EXPECT_LE(std::count_if(a.begin(), a.end(), [](float x) { return std::fabs(x) >= 0.999f; }), 2);
}

TEST(Synth, ALoopingSoundRingsOnAtItsStart) {
  SoundVoice tail = tone(200, 0.5);
  tail.release = 0.3;
  tail.volume = 0.5;
  tail.start = 0.75;  // rings 0.25 s past the end
  SoundVoice head = tone(400, 0.5);
  head.volume = 0.3;
  SoundDefinition def = sound({head, tail});
  def.length = 1;
  std::vector<float> once = synthesise(def, kRate);
  def.loop = true;
  std::vector<float> looped = synthesise(def, kRate);
  ASSERT_EQ(looped.size(), once.size());
  EXPECT_EQ(peak(once, 6000, 8000), peak(looped, 6000, 8000)) << "the end is the same";
  EXPECT_GT(peak(looped, 0, 2000), peak(once, 0, 2000)) << "the tail sounds at the start";
  // Played again and again, the step from the last sample to the first is a step like the
  // others: the tail carries on where it stopped.
  float largest = 0;
  for (size_t i = 1; i < looped.size(); ++i)
    largest = std::max(largest, std::fabs(looped[i] - looped[i - 1]));
  EXPECT_LE(std::fabs(looped.front() - looped.back()), largest);
}

TEST(Synth, LowpassSoftensNoise) {
  SoundVoice white;
  white.wave = Wave::noise;
  white.seconds = 0.5;
  SoundVoice soft = white;
  soft.lowpass = 0.05;
  std::vector<float> w = synthesise(sound({white}), kRate), s = synthesise(sound({soft}), kRate);
  // Filtered noise swings more slowly and crosses zero less often; the factor of four leaves room
  // for randomness.
  EXPECT_GT(sign_changes(w, 0, w.size()), 4 * sign_changes(s, 0, s.size()));
}

TEST(Synth, NothingForAnEmptyDefinition) {
  EXPECT_TRUE(synthesise(SoundDefinition{}, kRate).empty());
  // A rate of zero gives no samples even though the definition has a voice.
  EXPECT_TRUE(synthesise(sound({tone(440, 0.1)}), 0).empty());
}

}  // namespace
}  // namespace bw
