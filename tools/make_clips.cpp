// Writes the machine's sound clips as WAVE files into a folder: one file per
// resource, named after it ("RESOURCE_ID_102.wav"), mono PCM at the rate,
// sample size and length the machine expects of each clip.
//
//   make_clips <out-folder>
#include "synth.hpp"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace synth;

namespace {

// ---- the clips ----------------------------------------------------------

// One step of a fanfare: a melody note (one interval) or a chord (several),
// in semitones above the fanfare's root.
struct Step {
    // t is when the step starts and held is how long its notes sound; both go straight to tone. iv
    // must hold at least one interval, because fanfare reads front() and back() of every step.
    double t, held;
    std::vector<int> iv;
};

// Brass melody and chords with chimes on top; the higher the level, the more
// weight: a bass voice from 3, timpani from 4, kick from 5, cymbal from 6.
void fanfare(Buffer& b, double root, int level, const std::vector<Step>& steps) {
    // One brass timbre is built once and shared by every melody note, chord note and bass voice of
    // the fanfare.
    const Timbre tb = brass();
    for (const Step& s : steps) {
        const bool chord = s.iv.size() > 1;
        // Each note's level is divided by the square root of the note count, so fuller chords get
        // only somewhat louder. A single note plays at 0.5, and a four-note chord plays each note
        // at 0.42 / 2 = 0.21.
        const double each = (chord ? 0.42 : 0.5) / std::sqrt(static_cast<double>(s.iv.size()));
        for (int i : s.iv) tone(b, s.t, s.held, hz(root + i), each, tb);
        // Every step, single note or chord, gets a chime an octave above its highest interval.
        // With root 60 and {0, 4, 7, 12}, that chime is at 84.
        chime(b, s.t, root + 12 + s.iv.back(), 0.22, 0.5);
        // Single melody notes stop here, so the level layers below only ever thicken chords.
        if (!chord) continue;
        // The layers add up: level 4 gets the bass an octave below the lowest interval and the
        // timpani two octaves below. Level 6 and above also gets the kick and the cymbal.
        if (level >= 3) tone(b, s.t, s.held, hz(root - 12 + s.iv.front()), 0.3, tb);
        if (level >= 4) timpani(b, s.t, hz(root - 24 + s.iv.front()), 0.45);
        if (level >= 5) kick(b, s.t, 0.55);
        if (level >= 6) crash(b, s.t, 0.22);
    }
}

// A shower of coins between two times.
void coins(Buffer& b, double t0, double t1, int count, double amp, double scale) {
    // The generator is seeded with a constant, not with anything taken from the run.
    Noise rnd(77);
    for (int i = 0; i < count; ++i) {
        // The offset is 0.5 + 0.5 * next(), so a draw of 0 lands halfway. For example, 1.25 to 2.2
        // gives 1.725.
        const double t = t0 + (t1 - t0) * (0.5 + 0.5 * rnd.next());
        // abs() keeps the level between 0.6 and 1.0 of amp, and each coin's scale moves by 6%
        // times the draw. The last argument differs per coin: 1, 8, 15, and so on.
        coin(b, t, amp * (0.6 + 0.4 * std::abs(rnd.next())), scale * (1.0 + 0.06 * rnd.next()),
             static_cast<std::uint32_t>(i * 7 + 1));
    }
}

// Chimes falling down the chord, for the sparkle after a big chord.
void cascade(Buffer& b, double t0, double step, double root, double amp) {
    // The intervals run down from two octaves above the root to a third above it, then climb back
    // to two octaves.
    const int iv[] = {24, 19, 16, 12, 7, 4, 12, 16, 19, 24};
    // Each chime is 5% quieter than the one before, so the tenth sounds at 55% of amp, nine steps
    // after t0.
    for (int i = 0; i < 10; ++i) chime(b, t0 + i * step, root + iv[i], amp * (1.0 - 0.05 * i), 0.4);
}

void click(Buffer& b) {
    noise(b, 0, 0.7, 0.0025, Biquad(Biquad::BandPass, 2600, 1.0, b.rate), 5);
    struck(b, 0, 1450, 0.55, {{1.0, 1.0, 0.012}, {2.32, 0.45, 0.006}}, 0.0008);
    thump(b, 0, 0.45, 700, 330, 0.008, 0.018);
}

void credit(Buffer& b) {
    // Four coins start at 0, 0.075, 0.13 and 0.17 s with falling levels, 1.0 down to 0.15. The
    // thump lands with the second coin.
    coin(b, 0.0, 1.0, 1.0, 3);
    thump(b, 0.075, 0.35, 320, 170, 0.01, 0.03);
    coin(b, 0.075, 0.55, 1.03, 5);
    coin(b, 0.13, 0.3, 0.98, 9);
    coin(b, 0.17, 0.15, 1.01, 13);
}

void noMoney(Buffer& b) {
    Timbre buzz;
    // The buzz uses only odd partials, 15 of them. The second tone starts at 0.29 s, after the
    // first one's 0.2 s, and sits four steps lower, at 46 instead of 50.
    buzz.env = {0.012, 0.12, 0.8, 0.05};
    buzz.partials = 15;
    buzz.oddOnly = true;
    buzz.tilt = 1.1;
    tone(b, 0.0, 0.2, hz(50), 0.6, buzz);
    tone(b, 0.29, 0.26, hz(46), 0.6, buzz);
}

void reelStop(Buffer& b) {
    thump(b, 0, 1.0, 140, 55, 0.015, 0.035);
    noise(b, 0, 0.45, 0.004, Biquad(Biquad::BandPass, 2500, 0.8, b.rate), 17);
    struck(b, 0, 620, 0.35, {{1.0, 1.0, 0.02}, {2.4, 0.5, 0.01}}, 0.0008);
}

void win1(Buffer& b) {
    // The notes climb 0.09 s apart and each chime is louder than the last, 0.55 up to 0.91. Under
    // each chime, a pluck sounds an octave lower.
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        chime(b, 0.09 * i, notes[i], 0.55 + 0.12 * i, 0.45);
        pluck(b, 0.09 * i, notes[i] - 12, 0.3);
    }
}

void lose(Buffer& b) {
    // The brass is made plainer: fewer partials, a steeper tilt, and no vibrato or detune for the
    // three falling notes. Vibrato is then switched back on only for the held last note at 0.6 s.
    Timbre muted = brass();
    muted.partials = 10;
    muted.tilt = 1.5;
    muted.vibratoDepth = 0;
    muted.detune = 0;
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) tone(b, 0.2 * i, 0.15, hz(notes[i]), 0.6, muted);
    muted.vibratoDepth = 0.35;
    muted.vibratoDelay = 0.12;
    tone(b, 0.6, 0.42, hz(64), 0.6, muted, hz(63.4));
}

// A bridge lands: a soft thud under a chime that climbs with the chain.
void bridge(Buffer& b, int reel) {
    // reel indexes this table, so it must be 0 to 4, as the clip table passes. The chime climbs
    // with the reel: reel 0 gives 72 and reel 4 gives 88. Only reel 4 adds the extra chime, at 88
    // + 19 = 107.
    const int steps[] = {0, 4, 7, 12, 16};
    const double note = 72 + steps[reel];
    thump(b, 0, 0.5, 180, 70, 0.02, 0.06);
    noise(b, 0, 0.2, 0.04, Biquad(Biquad::BandPass, 1200, 1.2, b.rate), 29, 0.006);
    chime(b, 0.01, note, 0.7, 0.35);
    chime(b, 0.01, note + 12, 0.25, 0.2);
    marimba(b, 0.01, note - 12, 0.4);
    if (reel == 4) chime(b, 0.06, note + 19, 0.3, 0.15);
}

void win11(Buffer& b) {
    const int notes[] = {74, 81, 86};
    for (int i = 0; i < 3; ++i) {
        chime(b, 0.08 * i, notes[i], 0.5 + 0.15 * i, 0.22);
        pluck(b, 0.08 * i, notes[i] - 12, 0.25);
    }
}

void win22(Buffer& b) {
    fanfare(b, 60, 3,
            {{0.0, 0.07, {0}},
             {0.09, 0.07, {4}},
             {0.18, 0.07, {7}},
             {0.27, 0.07, {12}},
             {0.38, 0.9, {0, 4, 7, 12}}});
}

void win31(Buffer& b) {
    fanfare(b, 62, 4,
            {{0.0, 0.1, {0}},
             {0.14, 0.1, {4}},
             {0.28, 0.1, {7}},
             {0.42, 0.3, {0, 4, 7, 12}},
             {0.9, 0.22, {5, 9, 12}},
             {1.2, 0.2, {7, 11, 14}},
             {1.45, 0.5, {0, 4, 7, 12}}});
}

void win41(Buffer& b) {
    fanfare(b, 64, 4,
            {{0.0, 0.06, {0}},
             {0.08, 0.06, {4}},
             {0.16, 0.06, {7}},
             {0.24, 0.06, {12}},
             {0.32, 0.06, {16}},
             {0.45, 1.0, {0, 4, 7, 12}}});
    cascade(b, 0.5, 0.09, 64, 0.2);
}

void win101(Buffer& b) {
    fanfare(b, 65, 5,
            {{0.0, 0.08, {0}},
             {0.1, 0.08, {4}},
             {0.2, 0.08, {7}},
             {0.3, 0.08, {12}},
             {0.4, 0.08, {16}},
             {0.52, 0.45, {0, 4, 7, 12}},
             {1.05, 1.2, {0, 4, 7, 12, 16}}});
    cascade(b, 1.1, 0.1, 65, 0.22);
}

void win121(Buffer& b) {
    fanfare(b, 67, 6,
            {{0.0, 0.08, {0}},
             {0.1, 0.08, {4}},
             {0.2, 0.08, {7}},
             {0.32, 0.4, {0, 4, 7}},
             {0.8, 0.08, {5}},
             {0.9, 0.08, {9}},
             {1.0, 0.08, {12}},
             {1.12, 0.25, {5, 9, 12}},
             {1.45, 0.9, {0, 4, 7, 12}}});
    cascade(b, 1.5, 0.08, 67, 0.2);
}

void win151(Buffer& b) {
    fanfare(b, 69, 5,
            {{0.0, 0.05, {0}},
             {0.06, 0.05, {4}},
             {0.12, 0.05, {7}},
             {0.18, 0.05, {12}},
             {0.25, 0.42, {0, 4, 7, 12}}});
}

void win301(Buffer& b) {
    roll(b, 0.0, 0.45, 0.08, 0.35);
    fanfare(b, 60, 7,
            {{0.05, 0.08, {0}},
             {0.15, 0.08, {4}},
             {0.25, 0.08, {7}},
             {0.35, 0.08, {12}},
             {0.45, 0.3, {0, 4, 7, 12}},
             {0.85, 0.2, {5, 9, 12}},
             {1.1, 0.2, {7, 11, 14}},
             {1.35, 0.85, {0, 4, 7, 12, 16}}});
    cascade(b, 1.4, 0.08, 60, 0.2);
}

// Loops under the jackpot ball run, so it keeps a steady beat from its first
// sample to its last.
void win601(Buffer& b) {
    // The buffer is split into 24 equal steps, so the beat fills the clip exactly and loops
    // without a gap. At its 2.57 s in the table, each step is about 0.107 s.
    const double step = b.seconds() / 24.0;
    const int arp[] = {0, 4, 7, 12, 7, 4};
    // Each chord lasts four steps, so 24 steps use all six entries.
    const int chords[] = {0, 0, 5, 5, 7, 0};
    for (int i = 0; i < 24; ++i) {
        const double t = i * step;
        // Chords above 5 drop an octave. At step 16, chords[4] is 7, so the root is 62 + 7 - 12 =
        // 57 and not 69.
        const int root = 62 + chords[i / 4] - (chords[i / 4] > 5 ? 12 : 0);
        marimba(b, t, root + arp[i % 6], 0.5);
        // Kick and hat alternate: a kick on even steps, a hat on odd ones.
        if (i % 2 == 0)
            kick(b, t, 0.45);
        else
            hat(b, t, 0.18);
        // On every fourth step, a brass triad on the current root is held for a step and a half,
        // so it overlaps the next step.
        if (i % 4 == 0) {
            const Timbre tb = brass();
            for (int iv : {0, 4, 7}) tone(b, t, step * 1.5, hz(root + iv), 0.16, tb);
        }
    }
}

void win751(Buffer& b) {
    roll(b, 0.0, 0.4, 0.08, 0.4);
    fanfare(b, 65, 8,
            {{0.0, 0.08, {0}},
             {0.1, 0.08, {4}},
             {0.2, 0.08, {7}},
             {0.3, 0.08, {12}},
             {0.4, 0.3, {0, 4, 7, 12}},
             {0.78, 0.18, {5, 9, 12}},
             {1.0, 0.18, {7, 11, 14}},
             {1.22, 1.0, {0, 4, 7, 12, 16}}});
    coins(b, 1.25, 2.2, 14, 0.25, 1.0);
    cascade(b, 1.25, 0.08, 65, 0.2);
}

void bigWin(Buffer& b) {
    roll(b, 0.0, 1.2, 0.05, 0.45);
    fanfare(b, 60, 9,
            {{0.1, 0.12, {0}},
             {0.25, 0.12, {4}},
             {0.4, 0.12, {7}},
             {0.55, 0.12, {12}},
             {0.7, 0.12, {16}},
             {0.85, 0.12, {19}},
             {1.0, 0.15, {24}},
             {1.2, 0.5, {0, 4, 7, 12}},
             {1.85, 0.35, {5, 9, 12, 17}},
             {2.3, 0.35, {7, 11, 14, 19}},
             {2.75, 1.9, {0, 4, 7, 12, 16}}});
    coins(b, 2.8, 4.4, 30, 0.25, 1.0);
    cascade(b, 2.8, 0.1, 60, 0.25);
    cascade(b, 3.8, 0.09, 72, 0.15);
}

// A church-bell spectrum: hum, prime, minor-third tierce, quint, nominal.
void bellStrike(Buffer& b, double t, double note, double amp, double ring) {
    // ring multiplies only the third value of each partial. The jackpot's ring of 0.25 therefore
    // scales every one of them to a quarter.
    struck(b, t, hz(note), amp,
           {{0.5, 0.5, 1.6 * ring},
            {1.0, 1.0, 1.2 * ring},
            {1.19, 0.6, 0.9 * ring},
            {1.5, 0.35, 0.7 * ring},
            {2.0, 0.8, 0.6 * ring},
            {2.5, 0.3, 0.4 * ring},
            {3.0, 0.25, 0.3 * ring},
            {4.2, 0.15, 0.2 * ring},
            {5.4, 0.1, 0.15 * ring}},
           0.001, 1.3);
    noise(b, t, amp * 0.3, 0.006, Biquad(Biquad::BandPass, 3000, 0.8, b.rate), 61);
}

void bell(Buffer& b) {
    bellStrike(b, 0.0, 76, 1.0, 1.0);
    bellStrike(b, 0.9, 76, 0.8, 1.0);
}

void jackpot(Buffer& b) {
    // The alarm bell rings, then the fanfare, then the coins pour.
    for (int i = 0; i < 26; ++i) bellStrike(b, i * 0.06, i % 2 ? 79 : 76, 0.35, 0.25);
    // The 26 alarm strikes, 0.06 s apart and alternating 76 and 79, start their last one at 1.5 s.
    // The roll between 1.2 and 1.7 s then leads into this fanfare at 1.7 s.
    fanfare(b, 62, 10,
            {{1.7, 0.1, {0}},
             {1.82, 0.1, {4}},
             {1.94, 0.1, {7}},
             {2.06, 0.1, {12}},
             {2.2, 0.45, {0, 4, 7, 12}},
             {2.8, 0.3, {5, 9, 12}},
             {3.2, 0.3, {7, 11, 14}},
             {3.6, 1.7, {0, 4, 7, 12, 16}}});
    coins(b, 3.65, 5.4, 40, 0.25, 0.55);
    roll(b, 1.2, 1.7, 0.05, 0.4);
}

void freeSpins(Buffer& b) {
    // The plucks climb the five-note scale and go up an octave every five notes. Note 7 is 60 + 12
    // + 4 = 76, and the plucks grow slightly louder as they climb.
    const int penta[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 20; ++i)
        pluck(b, 0.045 * i, 60 + 12 * (i / 5) + penta[i % 5], 0.35 + 0.015 * i);
    // At 0.95 s, a pad chord and a low timpani enter under the end of the run.
    const Timbre p = pad();
    for (int iv : {0, 4, 7, 12}) tone(b, 0.95, 1.6, hz(60 + iv), 0.22, p);
    timpani(b, 0.95, hz(36), 0.5);
    const int chord[] = {84, 88, 91, 96};
    // Twenty chimes cycle through the high chord 0.08 s apart, each 4% quieter, so the last one
    // sounds at 24% of 0.3.
    for (int i = 0; i < 20; ++i)
        chime(b, 1.0 + 0.08 * i, chord[i % 4], 0.3 * (1.0 - 0.04 * i), 0.3);
}

void blip(Buffer& b) {
    struck(b, 0, 880, 0.8, {{1.0, 1.0, 0.02}, {2.0, 0.2, 0.01}}, 0.001);
}

void pop(Buffer& b) {
    marimba(b, 0.0, 72, 0.7);
    marimba(b, 0.11, 79, 0.7);
}

void musicBox(Buffer& b) {
    const int notes[] = {84, 83, 79, 76, 72, 74, 76, 79};
    for (int i = 0; i < 8; ++i) chime(b, 0.25 * i, notes[i], 0.6, 0.45);
}

// ---- the table ----------------------------------------------------------

struct ClipRecipe {
    // id becomes the number in the file name. bits chooses the 8-bit or 16-bit branch of wave, and
    // seconds times rate gives the sample count.
    int id;
    int bits;
    int rate;
    double seconds;
    double peak; // share of full scale
    std::function<void(Buffer&)> make;
};

const std::vector<ClipRecipe>& clips() {
    // The table is built on the first call and reused after that. The ids are not contiguous.
    static const std::vector<ClipRecipe> table = {
        {101, 8, 11025, 0.37, 0.7, pop},
        {102, 8, 22050, 0.23, 0.85, credit},
        {103, 8, 11025, 0.62, 0.65, noMoney},
        {104, 16, 22050, 0.11, 0.85, reelStop},
        {105, 8, 11025, 1.14, 0.8, win1},
        {106, 8, 11025, 1.16, 0.65, lose},
        {107, 8, 44100, 0.50, 0.8, [](Buffer& b) { bridge(b, 0); }},
        {108, 8, 44100, 0.50, 0.8, [](Buffer& b) { bridge(b, 1); }},
        {109, 8, 44100, 0.50, 0.8, [](Buffer& b) { bridge(b, 2); }},
        {110, 8, 44100, 0.50, 0.8, [](Buffer& b) { bridge(b, 3); }},
        {111, 8, 44100, 0.34, 0.8, [](Buffer& b) { bridge(b, 4); }},
        {112, 8, 44100, 0.33, 0.8, win11},
        {114, 8, 44100, 2.16, 0.85, win31},
        {115, 8, 44100, 1.76, 0.85, win41},
        {117, 8, 44100, 1.49, 0.85, win22},
        {118, 8, 44100, 2.53, 0.85, win101},
        {119, 8, 44100, 2.52, 0.85, win121},
        {120, 8, 44100, 0.81, 0.85, win151},
        {121, 8, 11025, 3.02, 0.85, freeSpins},
        {122, 8, 44100, 2.40, 0.88, win301},
        {123, 8, 44100, 2.57, 0.85, win601},
        {124, 8, 44100, 5.03, 0.9, bigWin},
        {125, 8, 11025, 5.87, 0.9, jackpot},
        {126, 8, 44100, 2.53, 0.88, win751},
        {128, 8, 11025, 0.14, 0.7, click},
        {130, 8, 22050, 0.10, 0.6, blip},
        {131, 8, 11025, 2.30, 0.7, musicBox},
        {138, 8, 22050, 2.72, 0.85, bell},
    };
    return table;
}

// ---- WAVE output --------------------------------------------------------

void put16(std::vector<std::uint8_t>& o, unsigned v) {
    // Little-endian: the low byte comes first, as WAVE headers and 16-bit samples need.
    o.push_back(static_cast<std::uint8_t>(v & 0xff));
    o.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void put32(std::vector<std::uint8_t>& o, unsigned long v) {
    // The low 16 bits come first, which keeps all four bytes little-endian.
    put16(o, static_cast<unsigned>(v & 0xffff));
    put16(o, static_cast<unsigned>((v >> 16) & 0xffff));
}
void tag(std::vector<std::uint8_t>& o, const char* t) {
    // Exactly four characters are written. The space in "fmt " is part of the tag.
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(t[i]));
}

std::vector<std::uint8_t> wave(const Buffer& b, int bits) {
    std::vector<std::uint8_t> data;
    for (double v : b.s) {
        // 8-bit samples are unsigned and centred on 128. Clamping to 1..255 keeps them symmetric:
        // 1.0 gives 255 and -1.0 gives 1.
        if (bits == 8) {
            data.push_back(
                static_cast<std::uint8_t>(std::clamp(128 + std::lround(v * 127), 1L, 255L)));
        } else {
            // 16-bit samples are signed and clamped to ±32767. The cast through uint16_t keeps
            // their two's-complement bits, so -1 is written as 0xFFFF.
            put16(data, static_cast<unsigned>(static_cast<std::uint16_t>(
                            std::clamp(std::lround(v * 32767), -32767L, 32767L))));
        }
    }
    const unsigned long dataSize = data.size();
    const bool pad = dataSize % 2 != 0; // chunks keep even sizes
    const unsigned rate = static_cast<unsigned>(b.rate);
    const unsigned align = static_cast<unsigned>(bits / 8);
    std::vector<std::uint8_t> o;
    tag(o, "RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16), the
    // data header (8), the data and any pad byte. Clip 101 has 4079 single-byte samples, so it
    // takes a pad byte and gets a size of 36 + 4079 + 1 = 4116.
    put32(o, 4 + 8 + 16 + 8 + dataSize + (pad ? 1 : 0));
    tag(o, "WAVE");
    tag(o, "fmt ");
    put32(o, 16);
    put16(o, 1); // PCM
    put16(o, 1); // mono
    put32(o, rate);
    // The byte rate is rate times bytes per sample. The 16-bit clip at 22050 gets 44100.
    put32(o, static_cast<unsigned long>(rate) * align);
    put16(o, align);
    put16(o, static_cast<unsigned>(bits));
    tag(o, "data");
    // The data chunk's own size leaves out the pad byte, which only the RIFF size includes.
    put32(o, dataSize);
    o.insert(o.end(), data.begin(), data.end());
    if (pad) o.push_back(0);
    return o;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_clips <out-folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Clips are written in table order. The first write that fails ends the run with 1, and files
    // already written stay in place.
    for (const ClipRecipe& c : clips()) {
        // The sample count is rounded from seconds times rate. For example, 0.37 s at 11025 gives
        // 4079 samples.
        Buffer b(c.rate, static_cast<std::size_t>(std::lround(c.seconds * c.rate)));
        c.make(b);
        // finish gets the recipe's peak after the clip is drawn and before it is turned into
        // bytes.
        finish(b, c.peak);
        const std::vector<std::uint8_t> bytes = wave(b, c.bits);
        const std::string path = folder + "/RESOURCE_ID_" + std::to_string(c.id) + ".wav";
        // The folder is not created here, and the path is joined with "/". If the file cannot be
        // opened, the write fails and the check below reports it.
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::fprintf(stderr, "make_clips: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
