// Helpers for tests that play whole games on the fake services.
#pragma once

#include "platform/fake/rig.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace velmora::testing_support {

// Gives every clip of the sound bank its own name, so that the journal tells
// which one played.
inline void nameClips(SoundBank& b) {
    b.sndcredit.name = "sndcredit";
    b.sndnomoney.name = "sndnomoney";
    b.sndreelstop.name = "sndreelstop";
    b.sndwin1.name = "sndwin1";
    b.sndlose.name = "sndlose";
    b.sndbridge1.name = "sndbridge1";
    b.sndbridge2.name = "sndbridge2";
    b.sndbridge3.name = "sndbridge3";
    b.sndbridge4.name = "sndbridge4";
    b.sndbridge5.name = "sndbridge5";
    b.sndwin11.name = "sndwin11";
    b.sndwin31.name = "sndwin31";
    b.sndwin41.name = "sndwin41";
    b.sndwin22.name = "sndwin22";
    b.sndwin101.name = "sndwin101";
    b.sndwin121.name = "sndwin121";
    b.sndwin151.name = "sndwin151";
    b.sndfreespins.name = "sndfreespins";
    b.sndwin301.name = "sndwin301";
    b.sndwin601.name = "sndwin601";
    b.sndbigwin.name = "sndbigwin";
    b.sndjackpot.name = "sndjackpot";
    b.sndwin751.name = "sndwin751";
    b.sndclick.name = "sndclick";
    b.snd130.name = "snd130";
    b.sndbell.name = "sndbell";
}

// A machine ready to play: bet 1 at 243 ways (stake 25), credit, sound on,
// every game kept by the payout control.
struct Table : fake::Rig {
    Table() {
        nameClips(m.bank);
        m.bet = 1;
        m.lines = 25;
        g.bank = 1000;
        g.machinepay = 1;
        g.reelspeed = 1;
        g.soundonoff = kTrue;
    }
};

// The draws of one base game: five stops (the logo gate drawn before reel
// 3's stop), then the payout draw.
inline void scriptGame(fake::Rig& rig, std::array<int, 5> stops, int gate = 2) {
    rig.random.push({stops[0], stops[1], gate, stops[2], stops[3], stops[4], 1});
}

// Stops of known base games at bet 1, 243 ways.
inline constexpr std::array<int, 5> kNoWin{2, 4, 1, 1, 1};
inline constexpr std::array<int, 5> kWin2{2, 1, 4, 1, 1};
inline constexpr std::array<int, 5> kWin22{2, 1, 16, 16, 1};
// Three bells: reel 1 top, reel 2 top, the logo in reel 3's bottom cell.
inline constexpr std::array<int, 5> kThreeBells{5, 18, 12, 1, 1};
// Bridge chains from reel 1 over 3, 4 and 5 reels: they pay 50, 250 and 2500
// and award 11, 21 and 31 free games.
inline constexpr std::array<int, 5> kChain3{1, 1, 7, 1, 1};
inline constexpr std::array<int, 5> kChain4{1, 1, 7, 6, 1};
inline constexpr std::array<int, 5> kChain5{1, 1, 7, 6, 7};

// Multiplier draws (1 to 25) of a free game.
inline constexpr int kTimes10 = 1, kTimes5 = 2, kTimes3 = 6, kTimes2 = 15;

// The draws of one free game: the five stops (the gate is still drawn), the
// multiplier, then the payout draw.
inline void scriptFreeGame(fake::Rig& rig, std::array<int, 5> stops, int multiplierDraw,
                           int pay = 1) {
    rig.random.push({stops[0], stops[1], 2, stops[2], stops[3], stops[4], multiplierDraw, pay});
}

// Advances the virtual clock in 100-ms steps until `done`, calling `during`
// after each step; fails the test past `limitMs`. Returns the clock.
template <class Done, class During>
std::int64_t runUntil(fake::FakeFace& face, Done done, During during,
                      std::int64_t limitMs = 60'000) {
    const std::int64_t from = face.now();
    while (!done()) {
        face.advance(100);
        if (face.now() - from > limitMs) {
            ADD_FAILURE() << "did not happen within " << limitMs << " ms";
            break;
        }
        during();
    }
    return face.now();
}
template <class Done>
std::int64_t waitFor(fake::FakeFace& face, Done done, std::int64_t limitMs = 60'000) {
    return runUntil(
        face, done, [] {}, limitMs);
}

// Input that arrives while the reels spin. No events are processed during the
// animation, so it waits for checkwin's first pending-events point after it.
// Installed before the spin: a marker click rides the game's first two
// pending-events points (the draw's reset and the credit captions, just before
// the reels move) and queues the input at the second.
struct DuringReels : EventSink {
    DuringReels(fake::Rig& rig, std::function<void(fake::FakeFace&)> input)
        : rig_(rig), input_(std::move(input)) {
        rig_.face.setEventSink(this);
        rig_.face.queueClick("LABWIN");
    }
    ~DuringReels() override { rig_.face.setEventSink(&rig_.m); }
    void onEvent(Event& e) override {
        if (e.kind == EventKind::Click && e.name == "LABWIN") {
            if (++points_ < 2)
                rig_.face.queueClick("LABWIN");
            else
                input_(rig_.face);
            return;
        }
        rig_.m.onEvent(e);
    }

  private:
    fake::Rig& rig_;
    std::function<void(fake::FakeFace&)> input_;
    int points_ = 0;
};

// For each entry of the journal that starts with `prefix`, the number of
// animation frames (sleeps) before it.
inline std::vector<std::pair<std::string, int>> atFrames(const fake::Journal& j,
                                                         const std::string& prefix) {
    std::vector<std::pair<std::string, int>> out;
    int frames = 0;
    for (const std::string& e : j.entries()) {
        if (e.rfind("sleep ", 0) == 0) ++frames;
        if (e.rfind(prefix, 0) == 0) out.emplace_back(e.substr(prefix.size()), frames);
    }
    return out;
}

// Position of the first journal entry equal to `entry`; the size when absent.
inline std::size_t indexOf(const fake::Journal& j, const std::string& entry, std::size_t from = 0) {
    const auto& e = j.entries();
    for (std::size_t i = from; i < e.size(); ++i)
        if (e[i] == entry) return i;
    return e.size();
}

} // namespace velmora::testing_support
