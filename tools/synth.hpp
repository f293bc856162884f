// A small offline synthesizer for the sound clips: additive tones with
// envelopes, struck partials (bells, bars, coins), filtered noise and drums.
// Everything renders into a mono buffer at the clip's own rate; partials
// above the band edge are left out, so nothing aliases.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace synth {

constexpr double pi = 3.14159265358979323846;

inline double hz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

// Deterministic noise, so every build makes the same bytes.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

struct Buffer {
    double rate;
    std::vector<double> s;
    Buffer(double r, std::size_t frames) : rate(r), s(frames, 0.0) {}
    double seconds() const { return static_cast<double>(s.size()) / rate; }
    // Highest frequency a partial may have.
    double edge() const { return 0.45 * rate; }
    long index(double t) const { return std::lround(t * rate); }
    void add(long i, double v) {
        if (i >= 0 && i < static_cast<long>(s.size())) s[static_cast<std::size_t>(i)] += v;
    }
};

// RBJ biquad.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    enum Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double f, double q, double rate) {
        f = std::min(f, 0.49 * rate);
        const double w = 2 * pi * f / rate, c = std::cos(w), al = std::sin(w) / (2 * q);
        double n0, n1, n2;
        switch (kind) {
        case LowPass:
            n0 = (1 - c) / 2, n1 = 1 - c, n2 = (1 - c) / 2;
            break;
        case HighPass:
            n0 = (1 + c) / 2, n1 = -(1 + c), n2 = (1 + c) / 2;
            break;
        default:
            n0 = al, n1 = 0, n2 = -al;
            break;
        }
        const double a0 = 1 + al;
        b0 = n0 / a0, b1 = n1 / a0, b2 = n2 / a0, a1 = -2 * c / a0, a2 = (1 - al) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// A partial of a struck sound: frequency ratio, amplitude, decay time
// constant in seconds.
struct Partial {
    double ratio, amp, decay;
};

// A struck, freely ringing sound (bell, bar, coin, chime). `beat` detunes a
// twin of each partial by that many hertz for the shimmer of a real bell.
inline void struck(Buffer& b, double t0, double f0, double amp, std::initializer_list<Partial> ps,
                   double attack = 0.002, double beat = 0.0, double length = 1e9) {
    const long start = b.index(t0);
    for (const Partial& p : ps) {
        const double f = f0 * p.ratio;
        if (f >= b.edge() || f <= 0) continue;
        const long n = std::min<long>(static_cast<long>(std::min(p.decay * 7.0, length) * b.rate),
                                      static_cast<long>(b.s.size()) - start);
        for (long i = 0; i < n; ++i) {
            const double t = i / b.rate;
            double env = p.amp * std::exp(-t / p.decay) * std::min(1.0, t / attack);
            if (t > length - 0.01) env *= std::max(0.0, (length - t) / 0.01);
            double v = std::sin(2 * pi * f * t);
            if (beat != 0.0) v = 0.75 * v + 0.25 * std::sin(2 * pi * (f + beat) * t + 1.0);
            b.add(start + i, amp * env * v);
        }
    }
}

// Attack, decay, sustain level, release.
struct Adsr {
    double a = 0.01, d = 0.1, s = 0.7, r = 0.08;
    double at(double t, double held) const {
        if (t <= held) return body(t);
        const double x = std::max(0.0, 1.0 - (t - held) / r);
        return body(held) * x * x;
    }
    double body(double t) const {
        return t < a ? t / a : s + (1 - s) * std::exp(-(t - a) / std::max(d, 1e-4));
    }
};

// A sustained harmonic tone. Partial n has amplitude 1/n^tilt; with `brassy`
// the upper partials grow with the envelope, as a brass note brightens.
struct Timbre {
    Adsr env;
    int partials = 12;
    double tilt = 1.0;
    bool oddOnly = false;
    double brassy = 0.0;
    double vibratoHz = 5.5, vibratoDepth = 0.0, vibratoDelay = 0.15;
    double detune = 0.0; // cents of a second voice (chorus)
};

inline void tone(Buffer& b, double t0, double held, double f0, double amp, const Timbre& tb,
                 double glideTo = 0.0) {
    const long start = b.index(t0);
    const long n = std::min<long>(static_cast<long>((held + tb.env.r) * b.rate),
                                  static_cast<long>(b.s.size()) - start);
    std::vector<double> phase(static_cast<std::size_t>(tb.partials) * 2, 0.0);
    const double dt = 1.0 / b.rate;
    const double twin = std::pow(2.0, tb.detune / 1200.0);
    std::vector<double> slope;
    for (int k = 1; k <= tb.partials; ++k) slope.push_back(1.0 / std::pow(k, tb.tilt));
    for (long i = 0; i < n; ++i) {
        const double t = i * dt;
        const double e = tb.env.at(t, held);
        if (e <= 0.0 && t > held) break;
        double f = glideTo > 0 ? f0 * std::pow(glideTo / f0, std::min(1.0, t / held)) : f0;
        if (tb.vibratoDepth > 0 && t > tb.vibratoDelay) {
            const double ramp = std::min(1.0, (t - tb.vibratoDelay) / 0.2);
            f *= std::pow(2.0, ramp * tb.vibratoDepth / 12.0 * std::sin(2 * pi * tb.vibratoHz * t));
        }
        double v = 0.0;
        // Each partial up is darker by this factor while the note is quiet.
        const double bright = tb.brassy > 0 ? std::pow(std::max(e, 1e-3), tb.brassy * 0.25) : 1.0;
        double shade = 1.0;
        for (int k = 1; k <= tb.partials; ++k, shade *= bright) {
            if (tb.oddOnly && k % 2 == 0) continue;
            const double fk = f * k;
            if (fk >= b.edge()) break;
            const double a = slope[static_cast<std::size_t>(k - 1)] * shade;
            auto& p1 = phase[static_cast<std::size_t>(2 * (k - 1))];
            p1 += 2 * pi * fk * dt;
            v += a * std::sin(p1);
            if (tb.detune != 0.0) {
                auto& p2 = phase[static_cast<std::size_t>(2 * (k - 1) + 1)];
                p2 += 2 * pi * fk * twin * dt;
                v += a * std::sin(p2);
            }
        }
        if (tb.detune != 0.0) v *= 0.5;
        b.add(start + i, amp * e * v);
    }
}

// Filtered noise with an exponential decay (clicks, hats, snares, shakers).
inline void noise(Buffer& b, double t0, double amp, double decay, Biquad filter, std::uint32_t seed,
                  double attack = 0.0005, double length = 1e9) {
    Noise rnd(seed);
    const long start = b.index(t0);
    const long n = std::min<long>(static_cast<long>(std::min(decay * 7.0, length) * b.rate),
                                  static_cast<long>(b.s.size()) - start);
    for (long i = 0; i < n; ++i) {
        const double t = i / b.rate;
        const double env = std::exp(-t / decay) * std::min(1.0, t / attack);
        b.add(start + i, amp * env * filter(rnd.next()));
    }
}

// A sine whose pitch falls from `from` to `to` with time constant `sweep`.
inline void thump(Buffer& b, double t0, double amp, double from, double to, double sweep,
                  double decay) {
    const long start = b.index(t0);
    const long n = std::min<long>(static_cast<long>(decay * 7.0 * b.rate),
                                  static_cast<long>(b.s.size()) - start);
    double ph = 0.0;
    for (long i = 0; i < n; ++i) {
        const double t = i / b.rate;
        const double f = to + (from - to) * std::exp(-t / sweep);
        ph += 2 * pi * f / b.rate;
        const double env = std::exp(-t / decay) * std::min(1.0, t / 0.001);
        b.add(start + i, amp * env * std::sin(ph));
    }
}

// Percussion.
inline void kick(Buffer& b, double t, double amp) {
    thump(b, t, amp, 150, 48, 0.03, 0.12);
    noise(b, t, amp * 0.15, 0.004, Biquad(Biquad::LowPass, 3000, 0.7, b.rate), 7);
}
inline void snare(Buffer& b, double t, double amp, std::uint32_t seed = 11) {
    thump(b, t, amp * 0.5, 240, 185, 0.01, 0.05);
    noise(b, t, amp * 0.9, 0.09,
          Biquad(Biquad::BandPass, std::min(3500.0, 0.3 * b.rate), 0.6, b.rate), seed);
}
inline void hat(Buffer& b, double t, double amp, bool open = false, std::uint32_t seed = 23) {
    noise(b, t, amp, open ? 0.18 : 0.025,
          Biquad(Biquad::HighPass, std::min(7000.0, 0.33 * b.rate), 0.7, b.rate), seed);
}
inline void crash(Buffer& b, double t, double amp, std::uint32_t seed = 31) {
    noise(b, t, amp, 0.7, Biquad(Biquad::HighPass, std::min(4500.0, 0.3 * b.rate), 0.5, b.rate),
          seed, 0.002);
    noise(b, t, amp * 0.5, 0.3,
          Biquad(Biquad::BandPass, std::min(6000.0, 0.4 * b.rate), 2.0, b.rate), seed + 1, 0.002);
}
inline void timpani(Buffer& b, double t, double f, double amp) {
    struck(b, t, f, amp, {{1.0, 1.0, 0.5}, {1.5, 0.5, 0.35}, {1.98, 0.3, 0.25}, {2.44, 0.15, 0.2}},
           0.004);
    noise(b, t, amp * 0.2, 0.02, Biquad(Biquad::LowPass, 900, 0.7, b.rate), 41);
}
// A snare roll that swells from `from` to `to` in amplitude.
inline void roll(Buffer& b, double t0, double t1, double from, double to) {
    std::uint32_t seed = 101;
    for (double t = t0; t < t1; t += 0.035) {
        const double k = (t - t0) / std::max(1e-6, t1 - t0);
        snare(b, t, from + (to - from) * k, seed++);
    }
}

// Timbres of the pitched instruments.
inline void chime(Buffer& b, double t, double note, double amp, double ring = 0.6) {
    struck(b, t, hz(note), amp,
           {{1.0, 1.0, ring},
            {2.0, 0.35, ring * 0.5},
            {2.76, 0.3, ring * 0.35},
            {5.40, 0.15, ring * 0.18},
            {8.93, 0.08, ring * 0.1}},
           0.0015);
}
inline void marimba(Buffer& b, double t, double note, double amp) {
    struck(b, t, hz(note), amp, {{1.0, 1.0, 0.35}, {3.93, 0.35, 0.06}, {9.2, 0.12, 0.02}}, 0.002);
}
inline void pluck(Buffer& b, double t, double note, double amp) {
    struck(b, t, hz(note), amp,
           {{1.0, 1.0, 0.4}, {2.0, 0.5, 0.25}, {3.0, 0.3, 0.15}, {4.0, 0.2, 0.1}, {5.0, 0.1, 0.07}},
           0.001);
}
// A coin: a stiff metal disc rings at inharmonic partials; `scale` moves the
// whole spectrum so it fits a low-rate clip.
inline void coin(Buffer& b, double t, double amp, double scale = 1.0, std::uint32_t seed = 3) {
    struck(b, t, 2350.0 * scale, amp,
           {{1.0, 0.8, 0.09},
            {1.63, 1.0, 0.07},
            {2.31, 0.6, 0.05},
            {3.05, 0.4, 0.035},
            {3.71, 0.25, 0.025}},
           0.0005);
    noise(b, t, amp * 0.3, 0.003,
          Biquad(Biquad::BandPass, std::min(5000.0 * scale, 0.4 * b.rate), 1.0, b.rate), seed);
}
inline Timbre brass() {
    Timbre tb;
    tb.env = {0.03, 0.25, 0.75, 0.09};
    tb.partials = 16;
    tb.tilt = 1.1;
    tb.brassy = 1.0;
    tb.vibratoDepth = 0.12;
    tb.vibratoDelay = 0.25;
    tb.detune = 6;
    return tb;
}
inline Timbre pad() {
    Timbre tb;
    tb.env = {0.08, 0.4, 0.8, 0.25};
    tb.partials = 8;
    tb.tilt = 1.6;
    tb.detune = 9;
    return tb;
}

// Tidies a rendered clip: removes DC, softens any overs, sets the peak and
// fades both ends so the clip starts and stops on silence.
inline void finish(Buffer& b, double peak) {
    double prevX = 0, prevY = 0;
    const double k = std::exp(-2 * pi * 20.0 / b.rate);
    for (double& v : b.s) {
        const double y = v - prevX + k * prevY;
        prevX = v, prevY = y, v = y;
    }
    double top = 1e-9;
    for (double v : b.s) top = std::max(top, std::abs(v));
    // A soft curve keeps the body of a fanfare loud without letting its
    // attacks clip.
    for (double& v : b.s) {
        const double x = v / top;
        v = std::tanh(1.6 * x) / std::tanh(1.6);
    }
    top = 1e-9;
    for (double v : b.s) top = std::max(top, std::abs(v));
    for (double& v : b.s) v *= peak / top;
    const std::size_t in = std::min(b.s.size(), static_cast<std::size_t>(0.0015 * b.rate));
    const std::size_t out = std::min(b.s.size(), static_cast<std::size_t>(0.008 * b.rate));
    for (std::size_t i = 0; i < in; ++i) b.s[i] *= 0.5 - 0.5 * std::cos(pi * i / in);
    for (std::size_t i = 0; i < out; ++i)
        b.s[b.s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(pi * i / out);
}

} // namespace synth
