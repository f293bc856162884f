// Writes the free-game tune as a Standard MIDI File: format 1, a conductor
// track and eighteen instrument tracks, 192 ticks per quarter note, 130
// beats per minute, General MIDI sounds, about 137 seconds.
//
// The piece: a bright four-bar intro, theme A on alto sax, theme B on
// vibraphone and flute over a four-on-the-floor beat, a half-time bridge
// with strings that lifts a whole step into G, theme A again on trumpet,
// a short B, and an outro that slows into the last chord.
//
//   make_tune <out-file>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Ticks per quarter note. A bar is 768 ticks and a sixteenth is 48, and every position in the
// arrangement is built from these.
constexpr int ppq = 192;
constexpr int bar = 4 * ppq;
constexpr int sixteenth = ppq / 4;

// ---- a small MIDI writer ------------------------------------------------

struct Event {
    // Absolute tick. smf turns these into deltas after sorting, so events may be added in any
    // order.
    int tick;
    int order; // at one tick: setup, then note-offs, then note-ons
    std::vector<std::uint8_t> bytes;
};

// Gathers one channel's events with absolute ticks. smf sorts and serialises them later, so the
// helpers below may be called in any order.
struct Track {
    std::string name;
    int channel = 0;
    std::vector<Event> events;

    void raw(int tick, int order, std::vector<std::uint8_t> b) {
        events.push_back({tick, order, std::move(b)});
    }
    void meta(int tick, std::uint8_t type, const std::string& text) {
        // Meta event: FF, type, a length byte, then the text. The length is written as one byte,
        // which matches a variable-length count only while the text is under 128 bytes, as every
        // name here is.
        std::vector<std::uint8_t> b{0xff, type, static_cast<std::uint8_t>(text.size())};
        b.insert(b.end(), text.begin(), text.end());
        raw(tick, 0, b);
    }
    void cc(int tick, int control, int value) {
        // Order 0 puts controller settings ahead of any note at the same tick, so a volume or
        // expression change applies to a note starting there.
        raw(tick, 0,
            {static_cast<std::uint8_t>(0xb0 | channel), static_cast<std::uint8_t>(control),
             static_cast<std::uint8_t>(std::clamp(value, 0, 127))});
    }
    void program(int tick, int number) {
        raw(tick, 0,
            {static_cast<std::uint8_t>(0xc0 | channel), static_cast<std::uint8_t>(number)});
    }
    // Adds a note-on and its note-off as two events. Velocity is kept at least 1 because a note-on
    // with velocity 0 acts as a note-off.
    void note(int tick, int length, int key, int velocity) {
        if (key < 0 || key > 127 || length <= 0) throw std::logic_error("bad note");
        const auto k = static_cast<std::uint8_t>(key);
        raw(tick, 2,
            {static_cast<std::uint8_t>(0x90 | channel), k,
             static_cast<std::uint8_t>(std::clamp(velocity, 1, 127))});
        // Offs sort before ons at the same tick (order 1 before 2), so a note ending exactly where
        // the same key starts again releases first instead of cutting the new note. Release
        // velocity is a fixed 64.
        raw(tick + length, 1, {static_cast<std::uint8_t>(0x80 | channel), k, 64});
    }
};

// Writes a MIDI variable-length quantity: seven bits per byte, most significant group first, top
// bit set on every byte but the last. Example: 192 splits into groups 1 and 64, giving 0x81 0x40;
// zero gives the single byte 0x00.
void putVarLen(std::vector<std::uint8_t>& o, std::uint32_t v) {
    std::uint8_t tmp[5];
    int n = 0;
    do {
        tmp[n++] = static_cast<std::uint8_t>(v & 0x7f);
        v >>= 7;
    } while (v != 0);
    while (n-- > 0) o.push_back(static_cast<std::uint8_t>(tmp[n] | (n > 0 ? 0x80 : 0)));
}
void put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) o.push_back(static_cast<std::uint8_t>((v >> s) & 0xff));
}
void put16(std::vector<std::uint8_t>& o, unsigned v) {
    o.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    o.push_back(static_cast<std::uint8_t>(v & 0xff));
}
void putTag(std::vector<std::uint8_t>& o, const char* t) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(t[i]));
}

// Builds the file: a header chunk, then one MTrk chunk per track in vector order, so the conductor
// must already be first. Events are sorted in place by tick, then order; stable_sort keeps
// insertion order among equal keys, which holds the name, program and controllers in the order add
// wrote them.
std::vector<std::uint8_t> smf(std::vector<Track>& tracks, int endTick) {
    std::vector<std::uint8_t> o;
    putTag(o, "MThd");
    put32(o, 6);
    // Format 1, the track count, then the division in ticks per quarter note.
    put16(o, 1);
    put16(o, static_cast<unsigned>(tracks.size()));
    put16(o, ppq);
    for (Track& t : tracks) {
        std::stable_sort(t.events.begin(), t.events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> body;
        int now = 0;
        for (const Event& e : t.events) {
            // Sorting guarantees each delta from the previous event is non-negative.
            putVarLen(body, static_cast<std::uint32_t>(e.tick - now));
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
            now = e.tick;
        }
        // End-of-track sits at endTick so every track ends together; a track whose last note-off
        // passes endTick gets a zero delta instead.
        putVarLen(body, static_cast<std::uint32_t>(std::max(0, endTick - now)));
        body.insert(body.end(), {0xff, 0x2f, 0x00});
        putTag(o, "MTrk");
        // The chunk length is known only once the body is complete, hence the separate buffer.
        put32(o, static_cast<std::uint32_t>(body.size()));
        o.insert(o.end(), body.begin(), body.end());
    }
    return o;
}

// ---- notation -----------------------------------------------------------

// "c5" "bb4" "f#5" to a MIDI key (c4 = 60).
int key(const std::string& s) {
    // Letter, optional flat or sharp, then octave; octave n starts at key 12 * (n + 1). Example:
    // "bb4" gives 11 - 1 + 60 = 70 and "c5" gives 72. A one-character string throws from at(1).
    static const std::map<char, int> base{{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                          {'g', 7}, {'a', 9}, {'b', 11}};
    int k = base.at(s.at(0));
    std::size_t i = 1;
    if (s.at(i) == 'b')
        k -= 1, ++i;
    else if (s.at(i) == '#')
        k += 1, ++i;
    return k + 12 * (std::stoi(s.substr(i)) + 1);
}

// Bars [from, from + count) of a phrase.
std::string slice(const std::string& text, int from, int count) {
    // Splits at every '|', so bars keep their surrounding spaces; they are rejoined with " | " and
    // phrase reads tokens by whitespace, so the spaces do no harm. Example: slice(themeB, 8, 8) is
    // the second half of theme B.
    std::vector<std::string> bars;
    std::size_t at = 0;
    while (true) {
        const auto bar = text.find('|', at);
        bars.push_back(text.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    // A range running past the last bar throws rather than returning a shorter phrase.
    if (from < 0 || count < 1 || static_cast<std::size_t>(from + count) > bars.size())
        throw std::logic_error("slice out of range");
    std::string out;
    for (int i = from; i < from + count; ++i)
        out += (i > from ? " | " : "") + bars[static_cast<std::size_t>(i)];
    return out;
}

struct Note {
    int start, length, key; // in sixteenths from the phrase start
};

// A phrase: "c5:2 f5:2 r:4 | ..." with lengths in sixteenths; bars are
// checked to hold sixteen each.
std::vector<Note> phrase(const std::string& text) {
    // Tokens are "pitch:length" or "r:length"; rests only advance the position. Each '|' checks
    // that the bar just closed sums to sixteen, which catches a mistyped length before it shifts
    // every later bar.
    std::vector<Note> out;
    std::istringstream in(text);
    std::string tok;
    int at = 0, barStart = 0;
    while (in >> tok) {
        if (tok == "|") {
            if (at - barStart != 16)
                throw std::logic_error("bar of wrong length near " + text.substr(0, 40));
            barStart = at;
            continue;
        }
        const auto colon = tok.find(':');
        const int len = std::stoi(tok.substr(colon + 1));
        const std::string p = tok.substr(0, colon);
        // Example: "c5:2 f5:2" gives {0, 2, 72} and {2, 2, 77}.
        if (p != "r") out.push_back({at, len, key(p)});
        at += len;
    }
    // The last bar has no closing '|', so it is checked here.
    if (at - barStart != 16) throw std::logic_error("last bar of wrong length");
    return out;
}

// Chords by name: "F", "Am", "C7", "Bb", "F#m".
struct Chord {
    int root;               // pitch class
    std::vector<int> tones; // intervals above the root
};

// Capital letter, optional flat or sharp folded into 0..11, then a suffix choosing the intervals:
// none is major, "m" minor, "7" dominant seventh, "m7" minor seventh. Example: "Bb" gives root 10;
// "F#m" gives root 6 with {0, 3, 7}. Any other suffix throws.
Chord chord(const std::string& name) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                          {'G', 7}, {'A', 9}, {'B', 11}};
    int root = base.at(name.at(0));
    std::size_t i = 1;
    if (i < name.size() && name[i] == 'b')
        root = (root + 11) % 12, ++i;
    else if (i < name.size() && name[i] == '#')
        root = (root + 1) % 12, ++i;
    const std::string q = name.substr(i);
    if (q.empty()) return {root, {0, 4, 7}};
    if (q == "m") return {root, {0, 3, 7}};
    if (q == "7") return {root, {0, 4, 7, 10}};
    if (q == "m7") return {root, {0, 3, 7, 10}};
    throw std::logic_error("unknown chord " + name);
}

// The chord's tones placed between lo and hi, lowest first.
std::vector<int> voicing(const Chord& c, int lo, int hi) {
    // For each tone, finds the lowest key at or above lo with that pitch class, then every octave
    // up to hi inclusive; the double modulo keeps the offset in 0..11 when the difference is
    // negative. Example: F with 57..70 yields 65, then 57 and 69, then 60, sorted to 57 60 65 69.
    std::vector<int> out;
    for (int iv : c.tones) {
        int k = lo + ((c.root + iv - lo) % 12 + 12) % 12;
        while (k <= hi) out.push_back(k), k += 12;
    }
    std::sort(out.begin(), out.end());
    return out;
}
int bassRoot(const Chord& c) {
    // Same folding as voicing, landing the root in 33..44. Example: F (5) gives 41, A (9) gives
    // 33.
    return 33 + ((c.root - 33) % 12 + 12) % 12;
} // A1..G#2

// ---- the arrangement ----------------------------------------------------

enum Section { Intro, A, B, Bridge, A2, B2, Outro };

struct Bar {
    Section section;
    // Restarts at 0 in each section; the arrangement tests it for phrase positions such as index %
    // 4 == 3.
    int index; // bar within its section
    Chord chord;
    std::string chordName;
};

// Expands the plan into one Bar per chord name, in order. A bar's vector position times bar ticks
// is its start, so the plan fixes the whole timeline: 4 + 16 + 16 + 8 + 16 + 8 + 6 = 74 bars.
std::vector<Bar> form() {
    const std::vector<std::pair<Section, std::string>> plan = {
        {Intro, "Bb C Dm C7"},
        {A, "F Am Bb C F Am Bb C Dm Am Bb F Gm C F C7"},
        {B, "Bb C Am Dm Gm C F F7 Bb C Am Dm Gm Bb C C7"},
        {Bridge, "Dm Bb F C Dm Bb C D7"},
        {A2, "G Bm C D G Bm C D Em Bm C G Am D G D7"},
        {B2, "C D Bm Em Am D G G7"},
        {Outro, "C D Em C D G"},
    };
    std::vector<Bar> bars;
    for (const auto& [section, chords] : plan) {
        std::istringstream in(chords);
        std::string name;
        int i = 0;
        while (in >> name) bars.push_back({section, i++, chord(name), name});
    }
    return bars;
}

// Sixteen bars in F, written an octave high; play lowers it by twelve for the sax and by ten for
// the trumpet's statement in G.
const char* themeA = "c5:2 f5:2 a5:3 g5:1 f5:2 c5:2 r:2 c5:2 | e5:4 c5:2 e5:2 a5:4 g5:4 | "
                     "f5:3 d5:1 bb4:2 d5:2 f5:4 d5:2 f5:2 | g5:6 e5:2 c5:4 r:4 | "
                     "c5:2 f5:2 a5:3 g5:1 f5:2 a5:2 c6:4 | c6:3 a5:1 e5:4 a5:2 g5:2 e5:4 | "
                     "d5:2 f5:2 bb5:4 a5:2 g5:2 f5:4 | g5:12 r:4 | "
                     "a5:4 f5:2 d5:2 a5:4 c6:4 | e5:2 a5:2 c6:4 a5:4 e5:4 | "
                     "f5:2 bb5:2 d6:4 c6:2 bb5:2 a5:4 | a5:6 g5:2 f5:8 | "
                     "g5:2 bb5:2 d6:3 c6:1 bb5:2 a5:2 g5:4 | e5:2 g5:2 c6:4 bb5:4 g5:4 | "
                     "a5:4 c6:4 f6:6 e6:2 | f6:2 r:2 c6:2 a5:2 g5:4 e5:4";

const char* themeB =
    "d6:6 c6:2 bb5:4 f5:4 | e5:6 g5:2 c6:4 e6:4 | e6:6 c6:2 a5:8 | "
    "f5:2 a5:2 d6:2 c6:2 a5:4 f5:4 | bb5:6 a5:2 g5:4 d5:4 | e5:4 g5:4 bb5:4 c6:4 | "
    "a5:12 r:4 | a5:2 c6:2 eb6:4 c6:2 a5:2 f5:4 | "
    "d6:6 c6:2 bb5:4 f5:4 | e5:6 g5:2 c6:4 e6:4 | e6:6 c6:2 a5:8 | "
    "f5:2 a5:2 d6:2 c6:2 a5:4 f5:4 | g5:2 bb5:2 d6:4 f6:4 d6:4 | "
    "d6:3 c6:1 bb5:4 f5:4 d5:4 | e5:4 g5:4 c6:4 e6:4 | g6:8 e6:2 c6:2 bb5:4";

// Eight bars, one per bridge chord.
const char* themeBridge = "a5:8 f5:8 | d6:8 bb5:8 | c6:8 a5:4 f5:4 | g5:16 | "
                          "a5:8 d6:8 | f6:8 d6:8 | e6:4 c6:4 g5:4 c6:4 | d6:8 c6:4 a5:4";

const char* themeOutro =
    "e5:4 g5:4 c6:8 | f#5:4 a5:4 d6:8 | b5:4 g5:4 e5:8 | e5:2 g5:2 c6:4 e6:8 | "
    "d6:4 e6:2 f#6:2 a6:8 | g6:16";

// Four bars for the intro; the second is silent.
const char* glockIntro = "r:8 c6:2 f6:2 a6:3 g6:1 | r:16 | r:8 d6:2 f6:2 a6:4 | g6:8 e6:4 c6:4";

// Deterministic humanising of velocities.
struct Jitter {
    // Linear congruential generator with a fixed seed, so each run writes the same file. One
    // instance serves every track, so the order of calls in main and inside each bar callback
    // decides every velocity; reordering calls changes the output.
    std::uint32_t s = 12345;
    int operator()(int spread) {
        s = s * 1103515245u + 12345u;
        // Takes bits 16 and up of the state, reduced to 0..2*spread and shifted down by spread.
        // Example: spread 5 gives offsets from -5 to 5.
        return static_cast<int>((s >> 16) % static_cast<unsigned>(2 * spread + 1)) - spread;
    }
};

// General MIDI percussion keys, heard on channel 9.
enum Gm {
    Kick = 36,
    SideStick = 37,
    Snare = 38,
    Clap = 39,
    LowTom = 45,
    ClosedHat = 42,
    PedalHat = 44,
    MidTom = 47,
    OpenHat = 46,
    Crash = 49,
    HighTom = 50,
    Ride = 51,
    Tambourine = 54,
    HighConga = 62,
    LowConga = 64,
    Maracas = 70
};

struct Score {
    std::vector<Track> tracks;
    // Members initialise in declaration order, so bars is filled from form() before any track is
    // added.
    std::vector<Bar> bars = form();
    Jitter jitter;

    // Tracks are handed out by reference while more are added.
    Score() { tracks.reserve(32); }

    // Writes the track name, then the program (skipped when negative, as for the drum tracks),
    // then controllers 7 volume, 10 pan, 91 reverb and 93 chorus, all at tick 0. The returned
    // reference stays valid only while the vector does not reallocate; the reserve of 32 covers
    // the eighteen tracks added.
    Track& add(const std::string& name, int channel, int program, int volume, int pan, int reverb,
               int chorus = 0) {
        Track t;
        t.name = name;
        t.channel = channel;
        t.meta(0, 0x03, name);
        if (program >= 0) t.program(0, program);
        t.cc(0, 7, volume);
        t.cc(0, 10, pan);
        t.cc(0, 91, reverb);
        t.cc(0, 93, chorus);
        tracks.push_back(std::move(t));
        return tracks.back();
    }
    // Linear scan for a section's first bar; throws if the plan lacks the section.
    int firstBar(Section s) const {
        for (std::size_t i = 0; i < bars.size(); ++i)
            if (bars[i].section == s) return static_cast<int>(i);
        throw std::logic_error("no section");
    }
    void play(Track& t, Section s, const std::string& text, int transpose, int velocity,
              int atBar = 0, double legato = 0.92) {
        // atBar offsets within the section, so a phrase slice can enter mid-section.
        const int start = (firstBar(s) + atBar) * bar;
        for (const Note& n : phrase(text)) {
            // Each note sounds legato times its written length, never under half a sixteenth.
            // Example: two sixteenths at 0.92 give 96 * 0.92 = 88 ticks; one at 0.5 gives 24,
            // exactly the floor.
            const int len =
                std::max(sixteenth / 2, static_cast<int>(n.length * sixteenth * legato));
            t.note(start + n.start * sixteenth, len, n.key + transpose, velocity + jitter(5));
        }
    }
    // Notes of a pattern in every bar of the given sections: {position,
    // length} in sixteenths, one chord voicing each.
    template <class F> void eachBar(F f) {
        // Calls f with each bar, its start tick and its index, in bar order; callers use the index
        // to look one bar ahead.
        for (std::size_t i = 0; i < bars.size(); ++i) f(bars[i], static_cast<int>(i) * bar, i);
    }
};

// Builds the tempo-map track: name, text, time signature, tempos, key signatures and section
// markers. It is inserted at the front, which moves every element, so it must run after all tracks
// are added and their references are no longer used.
void conductor(Score& sc) {
    Track t;
    t.name = "Velmora free games";
    t.meta(0, 0x03, t.name);
    t.meta(0, 0x01, "Free-game theme of the Velmora machine");
    // Numerator 4, denominator as a power of two (2 means a quarter), 24 MIDI clocks per click,
    // eight 32nd notes per quarter.
    t.raw(0, 0, {0xff, 0x58, 0x04, 4, 2, 24, 8}); // 4/4
    auto tempo = [&](int tick, int bpm) {
        // Tempo is microseconds per quarter in three bytes: 130 bpm gives 60000000 / 130 = 461538.
        const std::uint32_t us = 60000000u / static_cast<std::uint32_t>(bpm);
        t.raw(tick, 0,
              {0xff, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16),
               static_cast<std::uint8_t>((us >> 8) & 0xff), static_cast<std::uint8_t>(us & 0xff)});
    };
    tempo(0, 130);
    // 0xff is -1, one flat, with mode byte 0 for major; the event at A2 uses 0x01, one sharp.
    t.raw(0, 0, {0xff, 0x59, 0x02, 0xff, 0x00}); // F major
    const char* names[] = {"Intro", "A", "B", "Bridge", "A2", "B2", "Outro"};
    for (int s = Intro; s <= Outro; ++s)
        t.meta(sc.firstBar(static_cast<Section>(s)) * bar, 0x06, names[s]);
    t.raw(sc.firstBar(A2) * bar, 0, {0xff, 0x59, 0x02, 0x01, 0x00}); // G major
    // The last bar broadens.
    const int last = (static_cast<int>(sc.bars.size()) - 1) * bar;
    // Tempo drops on beats three and four of the last bar: 130, then 122, then 112.
    tempo(last + 2 * ppq, 122);
    tempo(last + 3 * ppq, 112);
    sc.tracks.insert(sc.tracks.begin(), std::move(t));
}

// Places the four melody tracks. B2 reuses the first eight bars of theme B a whole step up, and
// the vibraphone plays at full legato.
void melodies(Score& sc) {
    Track& sax = sc.add("Alto sax", 0, 65, 100, 58, 50, 10);
    sc.play(sax, A, themeA, -12, 104);
    sc.play(sax, Outro, themeOutro, -12, 84); // in unison with the trumpet
    Track& trumpet = sc.add("Trumpet", 1, 56, 96, 70, 55, 0);
    sc.play(trumpet, A2, themeA, -12 + 2, 96);
    sc.play(trumpet, Outro, themeOutro, -12, 96);
    Track& vib = sc.add("Vibraphone", 2, 11, 100, 44, 60, 20);
    sc.play(vib, B, themeB, 0, 88, 0, 1.0);
    // B2 has eight bars, so only the first half of theme B fits.
    sc.play(vib, B2, slice(themeB, 0, 8), 2, 88, 0, 1.0);
    Track& flute = sc.add("Flute", 3, 73, 92, 78, 60, 0);
    sc.play(flute, Bridge, themeBridge, 0, 90, 0, 0.97);
    // The flute joins the second half of B and the whole of B2.
    sc.play(flute, B, slice(themeB, 8, 8), 0, 76, 8, 0.95);
    sc.play(flute, B2, slice(themeB, 0, 8), 2, 74, 0, 0.95);
}

// Adds nine chord and colour tracks and fills them in one pass over the bars, each choosing its
// pattern by section and bar index; the glockenspiel melody lines come after the pass.
void harmony(Score& sc) {
    Track& ep = sc.add("Electric piano", 4, 4, 78, 40, 45, 40);
    Track& organ = sc.add("Organ", 5, 16, 58, 80, 50, 30);
    Track& strings = sc.add("Strings", 6, 48, 80, 64, 80, 0);
    Track& brass = sc.add("Brass section", 7, 61, 88, 60, 50, 0);
    Track& guitar = sc.add("Guitar", 8, 27, 74, 90, 35, 20);
    Track& pad = sc.add("Warm pad", 11, 89, 62, 64, 90, 40);
    Track& glock = sc.add("Glockenspiel", 12, 9, 70, 84, 70, 0);
    Track& marimba = sc.add("Marimba", 13, 12, 78, 36, 40, 0);
    Track& harp = sc.add("Harp", 14, 46, 84, 52, 70, 0);
    auto& j = sc.jitter;

    sc.eachBar([&](const Bar& b, int t, std::size_t n) {
        const Section s = b.section;
        // The fourth bar of each four-bar group.
        const bool phraseEnd = b.index % 4 == 3;
        const bool lastBar = n + 1 == sc.bars.size();
        // Long chords of the last bar ring on through the final beat.
        const int whole = lastBar ? bar + ppq - 24 : bar - 8;
        if (lastBar)
            for (int k : voicing(b.chord, 58, 74)) brass.note(t + bar, ppq - 24, k, 110);
        // Electric piano: syncopated comping, sustained in B and the bridge.
        for (int k : voicing(b.chord, 57, 70)) {
            if (s == A || s == A2 || s == B2) {
                // Hits on sixteenths 0, 6 and 10.
                ep.note(t, 3 * sixteenth, k, 70 + j(4));
                ep.note(t + 6 * sixteenth, 2 * sixteenth, k, 62 + j(4));
                ep.note(t + 10 * sixteenth, 4 * sixteenth, k, 66 + j(4));
            } else if (s == B) {
                ep.note(t, 7 * sixteenth, k, 60 + j(4));
                ep.note(t + 8 * sixteenth, 7 * sixteenth, k, 56 + j(4));
            } else if (s == Bridge) {
                ep.note(t, bar - sixteenth, k, 52 + j(4));
            }
        }
        // Organ under B and the second half of A2.
        if (s == B || s == B2 || (s == A2 && b.index >= 8) || s == Outro)
            for (int k : voicing(b.chord, 55, 67)) organ.note(t, whole, k, 56);
        // Strings: long chords, swelling through the bridge.
        {
            // In the bridge velocity grows 3 per bar, from 56 to 77; elsewhere it is 52 in Intro
            // and A, 68 otherwise.
            const int vel = s == Bridge ? 56 + 3 * b.index : (s == A || s == Intro ? 52 : 68);
            for (int k : voicing(b.chord, 60, 79)) strings.note(t, whole, k, vel + j(3));
            // The root in 48..59 under the voicing, without jitter.
            strings.note(t, whole, 48 + ((b.chord.root - 48) % 12 + 12) % 12, vel);
        }
        if (s == Bridge)
            for (int beat = 0; beat < 4; ++beat)
                strings.cc(t + beat * ppq, 11, 72 + (b.index * 4 + beat) * 36 / 31);
        // A2 resets expression to 100 after the swell reached 108.
        if (s == A2 && b.index == 0) strings.cc(t, 11, 100);
        // Brass: stabs at the starts and ends of phrases.
        if (s == A || s == A2 || s == B2 || s == Outro) {
            const auto v = voicing(b.chord, 58, 72);
            for (int k : v) {
                // A stab on the first bar of each four-bar group; phrase ends add two more, on
                // sixteenths 10 and 14.
                if (b.index % 4 == 0) brass.note(t, 2 * sixteenth, k, 96 + j(4));
                if (phraseEnd) {
                    brass.note(t + 10 * sixteenth, sixteenth + 8, k, 88 + j(4));
                    brass.note(t + 14 * sixteenth, 2 * sixteenth, k, 100 + j(4));
                }
                if (s == A2 && b.index % 2 == 1) brass.note(t + 6 * sixteenth, sixteenth, k, 84);
            }
        }
        // Guitar chops on the off-beats.
        if (s == A || s == A2 || s == B2 || s == B)
            for (int k : voicing(b.chord, 64, 76))
                for (int p : {2, 6, 10, 14})
                    guitar.note(t + p * sixteenth, sixteenth - 6, k,
                                (p == 6 || p == 14 ? 72 : 60) + j(5));
        // Warm pad at the intro, the bridge and the outro.
        if (s == Intro || s == Bridge || s == Outro)
            for (int k : voicing(b.chord, 53, 72)) pad.note(t, whole, k, s == Intro ? 48 : 60);
        // Glockenspiel: a sparkle rising through the chord on beat four.
        if ((s == B || s == B2) && b.index % 2 == 1) {
            const auto v = voicing(b.chord, 84, 98);
            // Up to four voicing notes, one per sixteenth from 12 to 15.
            for (std::size_t i = 0; i < v.size() && i < 4; ++i)
                glock.note(t + (12 + static_cast<int>(i)) * sixteenth, sixteenth, v[i], 70 + j(5));
        }
        // Marimba: running sixteenths in B.
        if (s == B || s == B2) {
            const auto v = voicing(b.chord, 67, 81);
            const int walk[] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 1, 2, 1};
            for (int p = 0; p < 16; ++p) {
                // walk picks voicing positions; the modulo wraps when the voicing has fewer notes
                // than a position asks for.
                const int k = v[static_cast<std::size_t>(walk[p]) % v.size()];
                marimba.note(t + p * sixteenth, sixteenth, k, (p % 4 == 0 ? 72 : 56) + j(6));
            }
        }
        // Harp: eighth-note arpeggios in the bridge.
        if (s == Bridge) {
            const auto v = voicing(b.chord, 55, 79);
            for (int p = 0; p < 8; ++p)
                harp.note(t + p * 2 * sixteenth, ppq, v[static_cast<std::size_t>(p) % v.size()],
                          60 + j(6));
        }
        // Harp glissandi into the next section.
        const bool sectionEnd = n + 1 < sc.bars.size() && sc.bars[n + 1].section != s;
        if (sectionEnd) {
            const auto v = voicing(sc.bars[n + 1].chord, 55, 91);
            // The next chord's keys are spread evenly over beats three and four. A triad across
            // these 37 keys gives nine notes, or ten if it holds G, so the step is 42 or 38 ticks;
            // velocity rises 2 per note.
            const int step = 2 * ppq / static_cast<int>(v.size());
            for (std::size_t i = 0; i < v.size(); ++i)
                harp.note(t + 2 * ppq + static_cast<int>(i) * step, ppq, v[i],
                          66 + static_cast<int>(i) * 2);
        }
    });
    sc.play(glock, Intro, glockIntro, 0, 70);
    // The glockenspiel doubles the theme where it returns.
    sc.play(glock, A, slice(themeA, 8, 8), 0, 58, 8, 0.5);
    sc.play(glock, A2, slice(themeA, 0, 8), 2, 56, 0, 0.5);
    // Outro theme an octave above the written notes.
    sc.play(glock, Outro, themeOutro, 12, 52, 0, 0.5);
}

// One pass over the bars with a pattern per section, built from the root in 33..44, its fifth, and
// an approach note into the next bar.
void bass(Score& sc) {
    Track& t = sc.add("Bass", 10, 33, 108, 64, 20, 0);
    auto& j = sc.jitter;
    sc.eachBar([&](const Bar& b, int at, std::size_t n) {
        const int r = bassRoot(b.chord);
        const int fifth = r + 7;
        const int next = n + 1 < sc.bars.size() ? bassRoot(sc.bars[n + 1].chord) : r;
        // If the next root repeats, the fifth; otherwise a semitone on the near side of the next
        // root. Example: F (41) to Am (33) approaches with 34. At the last bar next equals r.
        const int approach = next == r ? fifth : next + (next > r ? -1 : 1);
        auto hit = [&](int p, int len, int k, int v) {
            // Positions and lengths in sixteenths, each note ending 8 ticks early.
            t.note(at + p * sixteenth, len * sixteenth - 8, k, v + j(5));
        };
        switch (b.section) {
        case Intro:
            hit(0, 8, r, 84);
            hit(8, 8, b.index == 3 ? fifth : r, 80);
            break;
        case A:
        case A2:
            hit(0, 3, r, 100);
            hit(3, 1, r, 76);
            hit(6, 2, r + 12, 86);
            hit(8, 2, fifth, 92);
            hit(10, 2, r, 80);
            hit(12, 2, r + 12, 84);
            hit(14, 2, approach, 86);
            break;
        case B:
        case B2: {
            // tones[1] is the third: 4 for major, 3 for minor chords.
            const int third = r + b.chord.tones[1];
            hit(0, 4, r, 100);
            hit(4, 4, third, 86);
            hit(8, 4, fifth, 90);
            hit(12, 4, approach, 86);
            break;
        }
        case Bridge:
            if (b.index < 4) {
                hit(0, 12, r, 88);
                hit(12, 4, fifth, 76);
            } else {
                // Second half of the bridge: eighths alternating root and octave, one velocity
                // step louder per bar.
                for (int p = 0; p < 16; p += 2) hit(p, 2, p % 4 == 0 ? r : r + 12, 72 + b.index);
            }
            break;
        case Outro:
            if (n + 1 == sc.bars.size()) {
                // The final root holds 936 ticks, into the beat after the bar.
                t.note(at, bar + ppq - 24, r, 104);
            } else {
                for (int p = 0; p < 16; p += 4) hit(p, 3, p == 8 ? fifth : r, 94);
            }
            break;
        }
    });
}

void timpani(Score& sc) {
    Track& t = sc.add("Timpani", 15, 47, 96, 64, 60, 0);
    // Folds each root into 41..52.
    auto drum = [](const Chord& c) { return 41 + ((c.root - 41) % 12 + 12) % 12; }; // F2..E3
    sc.eachBar([&](const Bar& b, int at, std::size_t n) {
        if (b.section == Intro && b.index < 3) t.note(at, ppq, drum(b.chord), 90);
        if ((b.section == Intro && b.index == 3) || (b.section == Outro && b.index == 4)) {
            // 32 notes of 24 ticks fill one bar, crescendo from 50 to 112.
            for (int p = 0; p < 32; ++p)
                t.note(at + p * ppq / 8, ppq / 8, drum(b.chord), 50 + p * 2);
        }
        if (b.section == Bridge && b.index == 7)
            for (int p = 0; p < 16; ++p)
                t.note(at + p * sixteenth, sixteenth, drum(b.chord), 50 + p * 2);
        if (b.section == Outro && b.index < 4) t.note(at, ppq, drum(b.chord), 84);
        // The last bar adds a half-note hit.
        if (n + 1 == sc.bars.size()) t.note(at, ppq * 2, drum(b.chord), 110);
    });
}

// Three tracks on channel 9, split by role, with no program change. Each bar gets kick, then snare
// and fills, then cymbals and percussion, all through hit, which adds up to ±6 jitter.
void drums(Score& sc) {
    Track& kick = sc.add("Drums: kick", 9, -1, 104, 64, 20, 0);
    Track& snare = sc.add("Drums: snare and toms", 9, -1, 104, 64, 30, 0);
    Track& kit = sc.add("Drums: cymbals and percussion", 9, -1, 104, 64, 40, 0);
    auto& j = sc.jitter;
    sc.eachBar([&](const Bar& b, int t, std::size_t n) {
        const Section s = b.section;
        const bool last = n + 1 == sc.bars.size();
        const bool sectionEnd = !last && sc.bars[n + 1].section != s;
        // A phrase ends every eight bars and at each section's last bar.
        const bool phraseEnd = b.index % 8 == 7 || sectionEnd;
        auto hit = [&](Track& tr, int p, int k, int v) {
            tr.note(t + p * sixteenth, sixteenth, k, v + j(6));
        };

        if (b.index == 0 && s != Intro) hit(kit, 0, Crash, 104);
        if (last) {
            hit(kick, 0, Kick, 112);
            hit(kit, 0, Crash, 112);
            for (int p = 4; p < 16; ++p) hit(snare, p, Snare, 40 + p * 4);
            // Position 16 is the beat after the final bar, inside endTick.
            hit(kick, 16, Kick, 112); // the final beat, after the bar
            hit(kit, 16, Crash, 120);
            // The last bar skips all the patterns below.
            return;
        }
        // Kick.
        switch (s) {
        case Intro:
            if (b.index >= 2)
                for (int p : {0, 8}) hit(kick, p, Kick, 90);
            break;
        case A:
            for (int p : {0, 6, 8}) hit(kick, p, Kick, p == 0 ? 104 : 92);
            if (b.index % 2 == 1) hit(kick, 11, Kick, 80);
            break;
        case B:
        case B2:
        case A2:
            for (int p : {0, 4, 8, 12}) hit(kick, p, Kick, p % 8 == 0 ? 106 : 96);
            if (s == A2) hit(kick, 14, Kick, 78);
            break;
        case Bridge:
            hit(kick, 0, Kick, 96);
            if (b.index >= 4) hit(kick, 8, Kick, 90);
            if (b.index == 7)
                for (int p = 8; p < 16; p += 2) hit(kick, p, Kick, 90);
            break;
        case Outro:
            for (int p : {0, 8}) hit(kick, p, Kick, 100);
            break;
        }
        // Snare: the back-beat, a fill at the end of every phrase.
        const int fillFrom = phraseEnd ? (sectionEnd ? 8 : 12) : 16;
        if (s == Bridge) {
            if (b.index < 7) hit(snare, 8, SideStick, 80);
        } else if (s != Intro || b.index == 3) {
            for (int p : {4, 12})
                if (p < fillFrom) {
                    hit(snare, p, Snare, 100);
                    if (s == A2 || s == B2) hit(snare, p, Clap, 84);
                }
        }
        if (phraseEnd && s != Intro) {
            const int toms[] = {HighTom, HighTom, MidTom, MidTom, LowTom, LowTom, Snare, Snare};
            for (int p = fillFrom; p < 16; ++p)
                hit(snare, p, sectionEnd ? toms[p - 8] : Snare, 70 + (p - fillFrom) * 8);
        }
        // The intro's own roll, since the fill above skips the intro.
        if (s == Intro && b.index == 3)
            for (int p = 12; p < 16; ++p) hit(snare, p, Snare, 70 + (p - 12) * 10);
        // Hats, ride and percussion.
        switch (s) {
        case Intro:
            if (b.index >= 1)
                for (int p = 0; p < 16; p += 4) hit(kit, p, PedalHat, 70);
            break;
        case A:
        case A2:
            for (int p = 0; p < 16; p += 2) {
                // Open hat on the last eighth of odd bars.
                const bool open = p == 14 && b.index % 2 == 1;
                hit(kit, p, open ? OpenHat : ClosedHat, p % 4 == 0 ? 86 : 66);
            }
            if (s == A2)
                for (int p : {4, 12}) hit(kit, p, Tambourine, 70);
            break;
        case B:
        case B2:
            for (int p = 0; p < 16; ++p) {
                hit(kit, p, ClosedHat, p % 4 == 0 ? 84 : (p % 2 == 0 ? 66 : 50));
                hit(kit, p, Maracas, p % 2 == 0 ? 52 : 40);
            }
            break;
        case Bridge:
            for (int p = 0; p < 16; p += 4) hit(kit, p, Ride, 72);
            // Positions 6, 10 and 14 take the high conga, 3 the low.
            for (int p : {3, 6, 10, 14}) hit(kit, p, p % 4 == 2 ? HighConga : LowConga, 70);
            break;
        case Outro:
            for (int p = 0; p < 16; p += 2) hit(kit, p, ClosedHat, p % 4 == 0 ? 82 : 62);
            break;
        }
    });
}

} // namespace

// Builds the parts in a fixed order because they share one jitter sequence; conductor comes last
// so its front insert happens after every track reference is done. Returns 2 on wrong usage, 1 on
// any thrown error.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tune <out-file>\n");
        return 2;
    }
    try {
        Score sc;
        melodies(sc);
        harmony(sc);
        bass(sc);
        timpani(sc);
        drums(sc);
        // One beat after the last bar for the final hit to ring.
        const int endTick = static_cast<int>(sc.bars.size()) * bar + ppq;
        conductor(sc);
        const std::vector<std::uint8_t> bytes = smf(sc.tracks, endTick);
        std::ofstream f(argv[1], std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        // The stream state reports both a failed open and a failed write.
        if (!f) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_tune: %s\n", e.what());
        return 1;
    }
    return 0;
}
