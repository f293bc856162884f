// The embedded clips and tune, read back as the program holds them.
#include "platform/qt/services.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::qt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads n bytes starting at `at` as a little-endian unsigned value by walking from the
// highest-addressed byte down, so that byte ends up most significant. For example, bytes 44 AC 00
// 00 at offset 24 give 0xAC44 = 44100. b.at throws std::out_of_range if the field runs past the
// buffer.
std::uint32_t le(const Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}
// Same field read big-endian, first byte most significant, which is how the MIDI header and chunk
// lengths below are stored.
std::uint32_t be(const Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}
// True only when four bytes exist at `at` and spell t. The size check keeps a short buffer from
// being read past its end, and a false result is what ends readTune's chunk loop.
bool tag(const Bytes& b, std::size_t at, const char* t) {
    return b.size() >= at + 4 && std::string(b.begin() + static_cast<long>(at),
                                             b.begin() + static_cast<long>(at) + 4) == t;
}

// One expected row of the table; seconds is compared only after the measured length is rounded to
// hundredths the same way.
struct ClipRow {
    int id;
    int bits;
    int rate;
    double seconds;
};

// Every WAVE resource: sample size, rate and length to the hundredth.
const ClipRow table[] = {
    {101, 8, 11025, 0.37}, {102, 8, 22050, 0.23}, {103, 8, 11025, 0.62}, {104, 16, 22050, 0.11},
    {105, 8, 11025, 1.14}, {106, 8, 11025, 1.16}, {107, 8, 44100, 0.50}, {108, 8, 44100, 0.50},
    {109, 8, 44100, 0.50}, {110, 8, 44100, 0.50}, {111, 8, 44100, 0.34}, {112, 8, 44100, 0.33},
    {114, 8, 44100, 2.16}, {115, 8, 44100, 1.76}, {117, 8, 44100, 1.49}, {118, 8, 44100, 2.53},
    {119, 8, 44100, 2.52}, {120, 8, 44100, 0.81}, {121, 8, 11025, 3.02}, {122, 8, 44100, 2.40},
    {123, 8, 44100, 2.57}, {124, 8, 44100, 5.03}, {125, 8, 11025, 5.87}, {126, 8, 44100, 2.53},
    {128, 8, 11025, 0.14}, {130, 8, 22050, 0.10}, {131, 8, 11025, 2.30}, {138, 8, 22050, 2.72},
};

// Sample i of a clip on a -1..1 scale.
double sample(const Bytes& b, int bits, std::size_t i) {
    // Samples are taken from offset 44 onward, the fixed header layout the first test checks.
    // 8-bit data is unsigned with 128 as silence, so byte 128 gives 0 and 255 gives 0.992. 16-bit
    // data is signed little-endian divided by 32768.
    return bits == 8 ? (static_cast<int>(b.at(44 + i)) - 128) / 128.0
                     : static_cast<std::int16_t>(le(b, 44 + 2 * i, 2)) / 32768.0;
}

// Each clip must carry the plain 44-byte header: RIFF size equal to file size minus 8, one PCM
// channel, the row's rate and sample size, a byte rate of rate × bits / 8 (22050 × 16 / 8 = 44100
// for clip 104), and a data length that fits in the file.
TEST(SoundClips, FormatRateAndLengthOfEveryWaveResource) {
    FileResources res("/nonexistent");
    for (const ClipRow& row : table) {
        SCOPED_TRACE(row.id);
        const Bytes b = res.load("WAVE", "RESOURCE_ID_" + std::to_string(row.id));
        ASSERT_GE(b.size(), 44u);
        ASSERT_TRUE(tag(b, 0, "RIFF") && tag(b, 8, "WAVE") && tag(b, 12, "fmt ") &&
                    tag(b, 36, "data"));
        EXPECT_EQ(le(b, 4, 4), b.size() - 8);
        EXPECT_EQ(le(b, 20, 2), 1u); // PCM
        EXPECT_EQ(le(b, 22, 2), 1u); // mono
        EXPECT_EQ(le(b, 24, 4), static_cast<std::uint32_t>(row.rate));
        EXPECT_EQ(le(b, 34, 2), static_cast<std::uint32_t>(row.bits));
        EXPECT_EQ(le(b, 28, 4), static_cast<std::uint32_t>(row.rate * row.bits / 8));
        // Mono, so one sample per frame: data bytes divided by bytes per sample.
        const std::size_t frames = le(b, 40, 4) / static_cast<std::size_t>(row.bits / 8);
        EXPECT_LE(44 + le(b, 40, 4), b.size());
        // 4079 frames at 11025 Hz give 100 × 4079 / 11025 = 36.998, which rounds to 37 and then
        // reads back as 0.37.
        EXPECT_NEAR(std::round(100.0 * frames / row.rate) / 100.0, row.seconds, 1e-9);
    }
    // Id 113 is left out of the table, and loading it yields no bytes.
    EXPECT_TRUE(res.load("WAVE", "RESOURCE_ID_113").empty());
}

// Each clip's first and last sample must lie within one step of silence (8-bit bytes 127 to 129
// pass). Its peak must fall between 0.5 and 0.97, and its root-mean-square level must be above
// 0.03.
TEST(SoundClips, StartAndEndOnSilenceNeverClipAndAreHeard) {
    FileResources res("/nonexistent");
    for (const ClipRow& row : table) {
        SCOPED_TRACE(row.id);
        const Bytes b = res.load("WAVE", "RESOURCE_ID_" + std::to_string(row.id));
        ASSERT_GE(b.size(), 44u);
        const std::size_t frames = le(b, 40, 4) / static_cast<std::size_t>(row.bits / 8);
        const double lsb = row.bits == 8 ? 1.0 / 128 : 1.0 / 32768;
        EXPECT_LE(std::abs(sample(b, row.bits, 0)), lsb);
        EXPECT_LE(std::abs(sample(b, row.bits, frames - 1)), lsb);
        double peak = 0, sum = 0;
        for (std::size_t i = 0; i < frames; ++i) {
            const double v = sample(b, row.bits, i);
            peak = std::max(peak, std::abs(v));
            sum += v * v;
        }
        EXPECT_LT(peak, 0.97); // headroom: nothing at full scale
        EXPECT_GT(peak, 0.5);  // and not timid
        // Root mean square over every frame: square root of the mean of the squared samples.
        EXPECT_GT(std::sqrt(sum / static_cast<double>(frames)), 0.03); // something to hear
    }
}

// A small reader of the tune: its tracks, tempo map and length.
struct Tune {
    // Left at -1 when the buffer does not start with an MThd chunk.
    int format = -1, tracks = -1, division = -1;
    int trackChunks = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> tempos; // tick, microseconds per quarter
    std::uint32_t lastTick = 0;
    // One entry per MTrk chunk read, in file order, as is channelsByTrack.
    std::vector<int> programsByTrack; // -1 where a track sets none
    std::vector<int> channelsByTrack; // the channel of its notes, -1 for none
    int noteOns = 0;
};

// Reads the header fields, skips the header chunk by its stored length, then walks consecutive
// MTrk chunks. In each chunk it decodes a delta time, then either a meta event or a channel
// message with running status, keeping a running tick count. It stops at the first position that
// is not an MTrk tag.
Tune readTune(const Bytes& b) {
    Tune t;
    if (!tag(b, 0, "MThd")) return t;
    t.format = static_cast<int>(be(b, 8, 2));
    t.tracks = static_cast<int>(be(b, 10, 2));
    t.division = static_cast<int>(be(b, 12, 2));
    // Header length plus its 8 bytes of tag and length is where the first track chunk begins.
    std::size_t at = 8 + be(b, 4, 4);
    while (tag(b, at, "MTrk")) {
        ++t.trackChunks;
        const std::size_t end = at + 8 + be(b, at + 4, 4);
        std::size_t p = at + 8;
        std::uint32_t tick = 0;
        int status = 0, program = -1, channel = -1;
        while (p < end) {
            std::uint32_t delta = 0;
            std::uint8_t c;
            // Delta times are 7 bits per byte, and a set high bit means another byte follows. For
            // example, 0x81 0x40 gives 1 << 7 | 0x40 = 192, which is one quarter note at a
            // division of 192.
            do c = b.at(p++), delta = delta << 7 | (c & 0x7f);
            while (c & 0x80);
            tick += delta;
            // A meta event is 0xFF, a type and a one-byte length. Type 0x51 holds a tempo as three
            // big-endian bytes of microseconds per quarter note.
            if (b.at(p) == 0xff) {
                const int type = b.at(p + 1), len = b.at(p + 2);
                if (type == 0x51) t.tempos.push_back({tick, be(b, p + 3, 3)});
                p += 3 + static_cast<std::size_t>(len);
                continue;
            }
            // A data byte where a status is expected reuses the previous status (running status),
            // so p advances only past a new status byte.
            if (b.at(p) & 0x80) status = b.at(p++);
            const int kind = status & 0xf0;
            if (kind == 0xc0) program = b.at(p);
            // A note-on with velocity 0 is not counted. The channel kept is that of the track's
            // last counted note-on.
            if (kind == 0x90 && b.at(p + 1) > 0) ++t.noteOns, channel = status & 0x0f;
            // Program change and channel pressure carry one data byte; the other channel messages
            // read here carry two.
            p += (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
        }
        // The latest end tick over all tracks is taken as the end of the piece.
        t.lastTick = std::max(t.lastTick, tick);
        t.programsByTrack.push_back(program);
        t.channelsByTrack.push_back(channel);
        at = end;
    }
    return t;
}

// Sums time segment by segment between tempo changes. Until the first change the tempo is 500000
// µs per quarter. Each segment lasts ticks × µs-per-quarter / division / 10^6 seconds; for
// example, 192 ticks at 461538 µs and division 192 last 0.4615 s.
double seconds(const Tune& t) {
    double s = 0, us = 500000;
    std::uint32_t last = 0;
    for (const auto& [tick, tempo] : t.tempos) {
        s += (tick - last) * us / t.division / 1e6;
        last = tick, us = tempo;
    }
    return s + (t.lastTick - last) * us / t.division / 1e6;
}

TEST(Tune, StandardMidiFileOfNineteenTracksAt130BeatsPerMinute) {
    FileResources res("/nonexistent");
    const Tune t = readTune(res.load("MIDI", "1"));
    EXPECT_EQ(t.format, 1);
    EXPECT_EQ(t.tracks, 19);
    EXPECT_EQ(t.trackChunks, 19);
    EXPECT_EQ(t.division, 192);
    ASSERT_FALSE(t.tempos.empty());
    EXPECT_EQ(t.tempos.front().first, 0u);
    // Beats per minute = 60,000,000 / µs per quarter: 60000000 / 461538 = 130.0001, which integer
    // division truncates to 130.
    EXPECT_EQ(60000000u / t.tempos.front().second, 130u);
    EXPECT_NEAR(seconds(t), 137.0, 1.0);
}

TEST(Tune, EveryInstrumentTrackPlaysAGeneralMidiSoundOrTheDrums) {
    FileResources res("/nonexistent");
    const Tune t = readTune(res.load("MIDI", "1"));
    ASSERT_EQ(t.channelsByTrack.size(), 19u);
    // Channel 9 counted from zero is the General MIDI drum channel, so those tracks need no
    // program change.
    EXPECT_EQ(t.channelsByTrack[0], -1); // the conductor track holds no notes
    int drumTracks = 0;
    for (std::size_t i = 1; i < t.channelsByTrack.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(t.channelsByTrack[i], -1);
        if (t.channelsByTrack[i] == 9)
            ++drumTracks;
        else
            EXPECT_GE(t.programsByTrack[i], 0);
    }
    EXPECT_GE(drumTracks, 1);
    EXPECT_GT(t.noteOns, 2000); // a whole piece, not a sketch
}

} // namespace
} // namespace velmora::qt
