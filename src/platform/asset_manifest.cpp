/*
 * Reads the JSON manifests of sprites and sounds into an AssetManifest and passes their sizes and
 * lengths on to the interned assets. load_asset_manifests locates the two files; read_manifest
 * parses a text, finds its table and gives each entry to read_sprite or read_sound. Problems are
 * collected as messages instead of stopping the load: an entry with a problem is left out while
 * the others still go in. Nothing reaches the interned assets until apply_asset_manifest is
 * called.
 */
#include "platform/detail/asset_manifest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/asset.h"
#include "platform/detail/text_file.h"

namespace bw {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The result points into the manifest and must not outlive it; null for an unknown name.
const SpriteDefinition* AssetManifest::sprite(std::string_view name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : &it->second;
}

const SoundDefinition* AssetManifest::sound(std::string_view name) const {
  auto it = sounds.find(name);
  return it == sounds.end() ? nullptr : &it->second;
}

// Returns 0 for text that is not a note of octaves 0 to 8; a real note is above 0, so callers can
// test the result. Semitones are counted from A4 at 440 Hz. For Bb3, semitone is 11 - 1 = 10 and
// from_a4 is -12 + 10 - 9 = -11, which gives about 233 Hz.
double note_frequency(std::string_view note) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  int semitone = kSemitone[note[0] - 'A'];
  size_t i = 1;
  if (note[i] == '#' || note[i] == 'b') {
    semitone += note[i] == '#' ? 1 : -1;
    ++i;
  }
  // The length is tested first, so a note without an octave, such as C#, is refused before note[i]
  // is read.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
  int octave = note[i] - '0';
  int from_a4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, from_a4 / 12.0);
}

namespace {

constexpr double kLargestSize = 1e6;    // world units; also keeps the size a float
constexpr double kLongestSound = 3600;  // seconds, as for a given "length"

// Collects the problems of one entry, each prefixed with the file and entry names.
class EntryErrors {
 public:
  EntryErrors(std::string_view label, std::string_view entry, std::vector<std::string>& out)
      : prefix_(std::string(label) + ": " + std::string(entry) + ": "), out_(out) {}
  void add(const std::string& message) {
    out_.push_back(prefix_ + message);
    failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  std::string prefix_;
  std::vector<std::string>& out_;
  // Never reset: one problem keeps the whole entry out, while reading can go on and report more.
  bool failed_ = false;
};

// An unknown key is an error, so that a misspelt 'volum' does not quietly leave the default volume
// in place.
bool check_keys(const json& object, std::initializer_list<std::string_view> known,
                EntryErrors& errors, std::string_view where = {}) {
  bool ok = true;
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    std::string known_list;
    for (std::string_view k : known)
      known_list += (known_list.empty() ? "" : ", ") + std::string(k);
    errors.add(std::string(where) + "unknown key '" + key + "' (known: " + known_list + ")");
    ok = false;
  }
  return ok;
}

// Reads an optional number in [low, high]; leaves `out` as it is when the key is absent.
void read_number(const json& object, const char* key, double low, double high, double& out,
                 EntryErrors& errors, std::string_view where = {}) {
  auto it = object.find(key);
  if (it == object.end()) return;
  // A refused value leaves `out` alone too, so callers can go on with the default and look for
  // further problems.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < low ||
      it->get<double>() > high) {
    std::ostringstream m;
    m << where << "'" << key << "' must be a number from " << low << " to " << high;
    errors.add(m.str());
    return;
  }
  out = it->get<double>();
}

bool parse_json(std::string_view text, std::string_view label, json& out,
                std::vector<std::string>& errors) {
  try {
    // The last two arguments turn on exceptions, caught below, and allow comments in the
    // manifests.
    out = json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const json::exception& e) {  // also numbers too large for a double
    errors.push_back(std::string(label) + ": " + e.what());
    return false;
  }
  return true;
}

// The top-level object's table of entries, e.g. {"sprites": {...}}.
const json* entry_table(const json& doc, const char* key, std::string_view label,
                        std::vector<std::string>& errors) {
  // contains() has to come before doc[key], because indexing a const object with a missing key is
  // undefined.
  if (!doc.is_object() || !doc.contains(key) || !doc[key].is_object()) {
    errors.push_back(std::string(label) + ": expected an object {\"" + key + "\": {NAME: {...}}}");
    return nullptr;
  }
  // A stray top-level key is reported but does not stop the table from being read.
  for (const auto& [k, v] : doc.items())
    if (k != key) errors.push_back(std::string(label) + ": unknown top-level key '" + k + "'");
  return &doc[key];
}

void read_sprite(const std::string& name, const json& entry, std::string_view label,
                 AssetManifest& into, std::vector<std::string>& out_errors) {
  EntryErrors errors(label, name, out_errors);
  if (!entry.is_object()) return errors.add("expected an object {\"size\": [w, h], \"file\": ...}");
  check_keys(entry, {"size", "file"}, errors);
  // Without a 'size' the sprite is 1 by 1 world units, the same default as in SpriteInfo.
  SpriteDefinition def{name, {}, {1, 1}};
  if (auto it = entry.find("size"); it != entry.end()) {
    bool ok = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
              (*it)[0].get<double>() > 0 && (*it)[1].get<double>() > 0 &&
              (*it)[0].get<double>() <= kLargestSize && (*it)[1].get<double>() <= kLargestSize;
    if (ok)
      def.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    else
      errors.add("'size' must be [width, height] in world units, both above 0");
  }
  if (auto it = entry.find("file"); it != entry.end()) {
    if (it->is_string() && !it->get<std::string>().empty())
      def.file = it->get<std::string>();
    else
      errors.add("'file' must be a file name");
  }
  if (!errors.failed()) into.sprites[name] = std::move(def);
}

bool read_wave(const json& voice, SoundVoice& v, EntryErrors& errors, const std::string& where) {
  auto it = voice.find("wave");
  if (it == voice.end()) return true;
  // Noise is not accepted here: a voice asks for it with its own 'noise' key, see read_voice.
  static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::sine},
                                                        {"square", Wave::square},
                                                        {"triangle", Wave::triangle},
                                                        {"saw", Wave::saw}};
  for (const auto& [name, wave] : kWaves)
    if (it->is_string() && it->get<std::string>() == name) {
      v.wave = wave;
      return true;
    }
  errors.add(where + "'wave' must be one of sine, square, triangle, saw");
  return false;
}

// A melody: notes such as "C5 E5 G5*2 - C6", each lasting one beat (or N with "*N"), "-" a
// rest. Each note becomes one voice shaped like `shape`.
void read_melody(const std::string& notes, double beat, const SoundVoice& shape,
                 std::vector<SoundVoice>& out, EntryErrors& errors, const std::string& where) {
  std::istringstream words(notes);
  std::string word;
  // The running start time in seconds. With a beat of 0.25 and a start of 0, "C5 E5*2 - G5" puts
  // C5 at 0, E5 at 0.25 for 0.5 seconds, a rest at 0.75 and G5 at 1.
  double at = shape.start;
  while (words >> word) {
    double beats = 1;
    std::string note = word;
    if (size_t star = word.find('*'); star != std::string::npos) {
      note = word.substr(0, star);
      char* end = nullptr;
      std::string count = word.substr(star + 1);
      beats = std::strtod(count.c_str(), &end);
      // Text left after the number, as in C5*2x, is refused, and !(beats > 0) also catches NaN,
      // which strtod accepts.
      if (count.empty() || *end != '\0' || !(beats > 0) || beats > 64) {
        errors.add(where + "bad note length in '" + word + "' (write NOTE*BEATS, e.g. C5*2)");
        return;
      }
    }
    // Checked before the voice is added, and for rests too, so that they count towards the limit.
    if (at + beat * beats > kLongestSound) {
      errors.add(where + "'melody' lasts more than " +
                 std::to_string(static_cast<int>(kLongestSound)) + " seconds");
      return;
    }
    if (note != "-") {
      double hz = note_frequency(note);
      if (hz <= 0) {
        errors.add(where + "'" + note +
                   "' is not a note (write e.g. C5, F#4, Bb3 or - for a rest)");
        return;
      }
      SoundVoice v = shape;
      v.start = at;
      v.seconds = beat * beats;
      v.from_hz = v.to_hz = hz;
      out.push_back(v);
    }
    // A rest only moves the time on. One at the end adds no voice, so it does not lengthen a sound
    // whose length is worked out from its voices.
    at += beat * beats;
  }
  if (out.empty()) errors.add(where + "'melody' has no notes");
}

void read_voice(const json& voice, const std::string& where, std::vector<SoundVoice>& out,
                EntryErrors& errors) {
  if (!voice.is_object()) return errors.add(where + "expected an object");
  check_keys(voice,
             {"tone", "chirp", "noise", "melody", "beat", "at", "seconds", "wave", "volume",
              "attack", "release", "decay", "lowpass"},
             errors, where);
  // Each contains() counts as 0 or 1, so a voice with none of the four, or with two of them, is
  // refused.
  int kinds = voice.contains("tone") + voice.contains("chirp") + voice.contains("noise") +
              voice.contains("melody");
  if (kinds != 1) return errors.add(where + "give exactly one of tone, chirp, noise, melody");

  SoundVoice v;
  read_number(voice, "at", 0, 600, v.start, errors, where);
  read_number(voice, "volume", 0, 1, v.volume, errors, where);
  read_number(voice, "attack", 0, 60, v.attack, errors, where);
  read_number(voice, "release", 0, 60, v.release, errors, where);
  read_number(voice, "decay", 0, 1000, v.decay, errors, where);
  read_number(voice, "lowpass", 0.001, 1, v.lowpass, errors, where);
  read_wave(voice, v, errors, where);

  // By now v holds the shared shape. read_melody copies it for each note and sets start, duration
  // and pitch itself, so a melody needs no 'seconds'.
  if (voice.contains("melody")) {
    double beat = 0.25;
    read_number(voice, "beat", 0.01, 10, beat, errors, where);
    if (!voice["melody"].is_string()) return errors.add(where + "'melody' must be a text of notes");
    return read_melody(voice["melody"].get<std::string>(), beat, v, out, errors, where);
  }
  if (!voice.contains("seconds")) return errors.add(where + "'seconds' is missing");
  // Zero marks a refused 'seconds': read_number has then reported it and left the 0 in place, and
  // the voice is dropped.
  v.seconds = 0;
  read_number(voice, "seconds", 0.001, 600, v.seconds, errors, where);
  if (v.seconds <= 0) return;
  // A tone of 440 has 440 at both ends; a chirp of [200, 800] goes from 200 to 800.
  if (voice.contains("tone")) {
    read_number(voice, "tone", 1, 20000, v.from_hz, errors, where);
    v.to_hz = v.from_hz;
  } else if (voice.contains("chirp")) {
    const json& c = voice["chirp"];
    bool ok = c.is_array() && c.size() == 2 && c[0].is_number() && c[1].is_number() &&
              c[0].get<double>() >= 1 && c[1].get<double>() >= 1 && c[0].get<double>() <= 20000 &&
              c[1].get<double>() <= 20000;
    if (!ok) return errors.add(where + "'chirp' must be [from Hz, to Hz], each 1 to 20000");
    v.from_hz = c[0].get<double>();
    v.to_hz = c[1].get<double>();
  } else {
    if (!voice["noise"].is_boolean() || !voice["noise"].get<bool>())
      return errors.add(where + "'noise' must be true");
    // Replaces whatever read_wave set.
    v.wave = Wave::noise;
  }
  out.push_back(v);
}

void read_sound(const std::string& name, const json& entry, std::string_view label,
                AssetManifest& into, std::vector<std::string>& out_errors) {
  EntryErrors errors(label, name, out_errors);
  if (!entry.is_object()) return errors.add("expected an object with \"voices\" or \"file\"");
  check_keys(entry, {"file", "length", "volume", "loop", "voices"}, errors);
  SoundDefinition def;
  def.name = name;
  if (entry.contains("loop")) {
    if (!entry["loop"].is_boolean())
      errors.add("'loop' must be true or false");
    else
      def.loop = entry["loop"].get<bool>();
  }
  read_number(entry, "volume", 0, 1, def.volume, errors);
  read_number(entry, "length", 0.001, kLongestSound, def.length, errors);
  bool has_file = entry.contains("file");
  // Equal flags mean that both keys are present or neither is; exactly one must be given.
  if (has_file == entry.contains("voices"))
    return errors.add("give either \"voices\" (synthesised) or \"file\" with \"length\"");
  if (has_file) {
    if (!entry["file"].is_string() || entry["file"].get<std::string>().empty())
      return errors.add("'file' must be a file name");
    def.file = entry["file"].get<std::string>();
    // The file is not opened here, so its length has to come from the manifest.
    if (!entry.contains("length")) errors.add("a sound file needs its \"length\" in seconds");
  } else {
    const json& voices = entry["voices"];
    if (!voices.is_array() || voices.empty())
      return errors.add("'voices' must be a list of at least one voice");
    // Messages number the voices from 1. A bad voice does not end the loop, so later ones are
    // checked in the same pass.
    for (size_t i = 0; i < voices.size(); ++i)
      read_voice(voices[i], "voice " + std::to_string(i + 1) + ": ", def.voices, errors);
    // A given length stands even if voices run past it. Otherwise it reaches at least to the end
    // of the last voice: one from 0 to 0.5 and one starting at 0.4 for 0.3 seconds make it 0.7 or
    // more.
    if (!entry.contains("length"))
      for (const SoundVoice& v : def.voices) def.length = std::max(def.length, v.start + v.seconds);
  }
  // An entry of the same name already in the manifest is replaced only when this one had no
  // problems.
  if (!errors.failed()) into.sounds[name] = std::move(def);
}

// The entries are read within this call because the table points into the local doc.
template <class ReadEntry>
void read_manifest(std::string_view text, std::string_view label, const char* table_key,
                   AssetManifest& into, std::vector<std::string>& errors, ReadEntry read_entry) {
  json doc;
  if (!parse_json(text, label, doc, errors)) return;
  const json* table = entry_table(doc, table_key, label, errors);
  if (!table) return;
  for (const auto& [name, entry] : table->items()) read_entry(name, entry, label, into, errors);
}

}  // namespace

void read_sprite_manifest(std::string_view text, std::string_view label, AssetManifest& into,
                          std::vector<std::string>& errors) {
  read_manifest(text, label, "sprites", into, errors, read_sprite);
}

void read_sound_manifest(std::string_view text, std::string_view label, AssetManifest& into,
                         std::vector<std::string>& errors) {
  read_manifest(text, label, "sounds", into, errors, read_sound);
}

AssetManifest load_asset_manifests(const std::string& assets_dir,
                                   std::vector<std::string>& errors) {
  AssetManifest m;
  m.sprite_dir = (fs::path(assets_dir) / "sprites").string();
  m.sound_dir = (fs::path(assets_dir) / "sounds").string();
  fs::path sprites = fs::path(m.sprite_dir) / "sprites.json";
  fs::path sounds = fs::path(m.sound_dir) / "sounds.json";
  // With an error code, exists() returns false instead of throwing when it cannot tell. A manifest
  // that is not there is no error and leaves its table empty; one that exists but cannot be read
  // is reported.
  std::error_code ec;
  if (fs::exists(sprites, ec)) {
    if (auto text = read_text_file(sprites.string()))
      read_sprite_manifest(*text, sprites.string(), m, errors);
    else
      errors.push_back(sprites.string() + ": cannot be read");
  }
  if (fs::exists(sounds, ec)) {
    if (auto text = read_text_file(sounds.string()))
      read_sound_manifest(*text, sounds.string(), m, errors);
    else
      errors.push_back(sounds.string() + ": cannot be read");
  }
  return m;
}

// Only sizes and lengths are passed on; the rest of each definition stays in the manifest.
void apply_asset_manifest(const AssetManifest& manifest) {
  for (const auto& [name, sprite] : manifest.sprites) set_sprite_size(name, sprite.size);
  for (const auto& [name, sound] : manifest.sounds) set_clip_length(name, sound.length);
}

}  // namespace bw
