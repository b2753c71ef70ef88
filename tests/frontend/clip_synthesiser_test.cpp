// Sounds synthesised ahead on the synthesiser's thread are the samples the mixer would make
// itself, handed over once.
#include "frontend/clip_synthesiser.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

SoundDefinition chirp(double seconds) {
  SoundDefinition s;
  s.name = "chirp";
  SoundVoice v;
  v.from_hz = 300;
  v.to_hz = 900;
  v.seconds = seconds;
  s.voices.push_back(v);
  s.length = seconds;
  return s;
}

TEST(ClipSynthesiser, MadeAheadTheSamplesAreTheMixersOwnAndHandedOverOnce) {
  ClipSynthesiser ahead(8000, 2);
  ahead.add("long", chirp(0.5), false);
  ahead.add("short", chirp(0.1), true);
  ahead.add("long", chirp(0.5), true);  // asked for again: made once
  ahead.wait_all();

  std::vector<int16_t> samples;
  ASSERT_TRUE(ahead.take("long", samples));
  EXPECT_EQ(samples, synthesised_samples(chirp(0.5), 8000, 2));
  EXPECT_EQ(samples.size(), 2u * 4000u);
  EXPECT_FALSE(ahead.take("long", samples)) << "handed over twice";
  EXPECT_FALSE(ahead.take("never asked for", samples));
  ASSERT_TRUE(ahead.take("short", samples));
  EXPECT_EQ(samples, synthesised_samples(chirp(0.1), 8000, 2));
}

}  // namespace
}  // namespace bw
