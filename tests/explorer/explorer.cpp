#include "explorer/explorer.hpp"

#include "common/reels.hpp"
#include "gamble/gamble.hpp"
#include "platform/fake/rig.hpp"
#include "shell/money_invariant.hpp"
#include "shell/player_record.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace velmora::explorer {
namespace {

using fake::FakeFace;

// Scripted draws first; once they run out (an injected input may start games
// the phase did not plan), a seeded generator. A scripted value is taken into
// the range of the draw that uses it.
class ExplorerRandom final : public Random {
  public:
    explicit ExplorerRandom(std::uint64_t seed = 0x5eed) : gen_(seed) {}
    void push(std::initializer_list<int> values) { script_.insert(script_.end(), values); }
    int draw(int n) override {
        int v = 0;
        if (!script_.empty()) {
            v = (script_.front() - 1) % n + 1;
            script_.pop_front();
        } else {
            v = std::uniform_int_distribution<int>(1, n)(gen_);
        }
        if (onDraw) onDraw(n, v);
        return v;
    }
    // Sees every draw as it is made: the explorer follows the games from it.
    std::function<void(int n, int v)> onDraw;

  private:
    std::deque<int> script_;
    std::mt19937_64 gen_;
};

using Rig = fake::RigWith<ExplorerRandom>;

// Aborts a run whose procedures never return to the event loop.
struct Runaway {};

constexpr std::int64_t kMaxPoints = 400'000;
constexpr std::int64_t kMaxVirtualMs = 40 * 60 * 1000;
constexpr i32 kStartBank = 1000;
constexpr i32 kStartInvested = 1000;
constexpr i32 kStake = 25; // bet 1 at 243 ways, as the start-up sets it

constexpr std::array<int, 5> kNoWin{2, 4, 1, 1, 1};
constexpr std::array<int, 5> kWin2{2, 1, 4, 1, 1};
constexpr std::array<int, 5> kWin22{2, 1, 16, 16, 1};
constexpr std::array<int, 5> kWin500{9, 21, 4, 21, 17};
constexpr std::array<int, 5> kThreeBells{5, 18, 12, 1, 1};
constexpr std::array<int, 5> kChain3{1, 1, 7, 1, 1};
constexpr int kTimes2 = 15, kTimes3 = 6;
// A game the payout control voids at levels 2 and 3: a win far above twice
// the stake, and a payout draw other than 1.
constexpr std::array<int, 5> kVoided = kWin500;
constexpr int kVoidDraw = 2;

// The jackpot board as the player sees it, tile 1 to 16: a multiple of the
// stake, or one of the pools.
constexpr int kGrandTile = -1, kMajorTile = -2, kMinorTile = -3;
// clang-format off
constexpr std::array<int, 17> kBoard{0,
    20, 10, 20, kGrandTile, 10, kMinorTile,
    10, 30, 20,
    10, kMinorTile, 10, kMajorTile, 10,
    20, 30};
// clang-format on

std::string name(Input::Kind k) {
    switch (k) {
    case Input::Kind::MouseDown:
        return "mouse-down";
    case Input::Kind::MouseUp:
        return "mouse-up";
    case Input::Kind::Tap:
        return "tap";
    case Input::Kind::Click:
        return "click";
    case Input::Kind::MouseMove:
        return "mouse-move";
    case Input::Kind::Key:
        return "key";
    case Input::Kind::CloseBox:
        return "close box";
    case Input::Kind::Exit:
        return "EXIT";
    case Input::Kind::Signal:
        return "signal";
    case Input::Kind::Save:
        return "session save";
    }
    return "?";
}

// Controls of the main window with a procedure for their input.
constexpr const char* kPressed[] = {"btnspin", "btnbet", "btnlines", "btncredit", "autoplayon"};
constexpr const char* kClicked[] = {"takewin", "btndouble", "cancelbet",
                                    "betred",  "betblack",  "btnoptions",
                                    "btnhelp", "about",     "mnuviewpaytable"};
constexpr const char* kSecondaryWindows[] = {"velmoraoptions", "aboutvelmora", "velmorapays"};

// Everything that could be given now; `held` are the controls pressed and
// not yet released, whose release can come whatever the press did to them.
std::vector<Input> possibleInputs(const FakeFace& face, const std::map<std::string, int>& held) {
    std::vector<Input> out;
    auto add = [&](Input::Kind k, const char* c, int index = 0) {
        Input in;
        in.kind = k;
        in.control = c;
        in.index = index;
        out.push_back(in);
    };
    for (const char* c : kPressed) {
        if (face.canReach(c)) {
            add(Input::Kind::MouseDown, c);
            add(Input::Kind::MouseUp, c);
            add(Input::Kind::Tap, c);
        } else if (held.count(c) && held.at(c) > 0) {
            add(Input::Kind::MouseUp, c);
        }
    }
    for (const char* c : kClicked)
        if (face.canReach(c)) add(Input::Kind::Click, c);
    for (int k = 1; k <= 4; ++k)
        if (face.canReach(Ctl{"suitbet", k})) add(Input::Kind::Click, "suitbet", k);
    if (face.canReach("btndouble")) add(Input::Kind::MouseUp, "btndouble");
    if (face.canReach("btnopenmenu")) add(Input::Kind::MouseMove, "btnopenmenu");
    for (int key : {32, 13}) {
        Input in;
        in.kind = Input::Kind::Key;
        in.key = key;
        out.push_back(in);
    }
    add(Input::Kind::CloseBox, "velmora");
    add(Input::Kind::Exit, "xit");
    add(Input::Kind::Signal, "");
    add(Input::Kind::Save, "");
    return out;
}

void queue(FakeFace& face, const Input& in) {
    const Ctl c{in.control, in.index};
    switch (in.kind) {
    case Input::Kind::MouseDown:
        face.queueMouseDown(c);
        break;
    case Input::Kind::MouseUp:
        face.queueMouseUp(c);
        break;
    case Input::Kind::Tap:
        face.queueTap(c);
        break;
    case Input::Kind::Click:
        face.queueClick(c);
        break;
    case Input::Kind::MouseMove:
        face.queueMouseMove(c);
        break;
    case Input::Kind::Key:
        face.queueKey(in.key);
        break;
    case Input::Kind::CloseBox:
        face.queueCloseBox(in.control);
        break;
    case Input::Kind::Exit:
        // The menu was left open: EXIT can be clicked whatever runs.
        if (!face.canReach("xit")) face.setVisible("menupic", true);
        face.queueClick("xit");
        break;
    case Input::Kind::Signal:
        face.queueSignal();
        break;
    case Input::Kind::Save:
        face.queueSave();
        break;
    }
}

} // namespace

std::string describe(const Input& in) {
    std::string s = name(in.kind);
    if (in.kind == Input::Kind::Key) return s + (in.key == ' ' ? " Space" : " Enter");
    if (!in.control.empty() && in.kind != Input::Kind::Exit) s += " " + in.control;
    if (in.index) s += "(" + std::to_string(in.index) + ")";
    return s;
}

// One run: the machine on the fake face, the checks after every top-level
// event, the injections at their points.
class Player : public EventSink {
  public:
    Player(const std::vector<Injection>& injections, bool countChoices, bool trace, Outcome& out)
        : face(rig_.face), m(rig_.m), injections_(injections), countChoices_(countChoices),
          trace_(trace), out_(out) {
        rig_.random.onDraw = [this](int n, int v) { onDraw(n, v); };
        rig_.store.onSet = [this](std::string_view app, std::string_view section) {
            if (app == kRecordApp && section == placeSection(m.g.playerno)) recordWritten_ = true;
        };
        rig_.store.onFlush = [this] { onFlush(); };
    }

    // Games at payout levels 2 and 3 are each preceded by a game that is voided.
    void setPayoutLevel(int level) { level_ = level; }

    FakeFace& face;
    Velmora& m;

    // The stored record the program starts from.
    void start(int winroll, int reelspeed) {
        const std::string section = placeSection("1");
        auto put = [&](std::string_view app, const char* key, i64 v) {
            rig_.store.set(app, section, key, std::to_string(v));
        };
        rig_.store.set(kNoticeApp, kNoticeSection, kNoticeFirstStart, "-1");
        put(kRecordApp, "bank", kStartBank);
        put(kRecordApp, "amountinvested", kStartInvested);
        put(kRecordApp, "wager", 0);
        put(kRecordApp, "total", 0);
        put(kRecordApp, "games", 0);
        put(kRecordApp, "soundonoff", kTrue);
        put(kRecordApp, "machinepay", level_);
        put(kRecordApp, "winroll", winroll);
        put(kRecordApp, "reelspeed", reelspeed);
        put(kPoolApp, "grand", 2'100'000);
        put(kPoolApp, "major", 250'000);
        put(kPoolApp, "minor", 2'500);
        face.setEventSink(this);
        face.setPendingHook(
            [this](FakeFace& f, std::int64_t ordinal, fake::PendingPoint) { atPoint(f, ordinal); });
        try {
            face.loadWindow("velmora");
        } catch (const fake::ProgramEnded&) {}
        readOpening_ = m.ledger.opening;
    }

    // --- the phase's moves; each does nothing once the program has ended ---
    void game(std::array<int, 5> stops, int gate = 2) {
        if (level_ > 1)
            rig_.random.push(
                {kVoided[0], kVoided[1], 2, kVoided[2], kVoided[3], kVoided[4], kVoidDraw});
        rig_.random.push({stops[0], stops[1], gate, stops[2], stops[3], stops[4], 1});
    }
    void freeGame(std::array<int, 5> stops, int multiplier, bool voidedFirst = false) {
        if (level_ > 1 && voidedFirst)
            rig_.random.push({kVoided[0], kVoided[1], 2, kVoided[2], kVoided[3], kVoided[4],
                              multiplier, kVoidDraw});
        rig_.random.push({stops[0], stops[1], 2, stops[2], stops[3], stops[4], multiplier, 1});
    }
    void draws(std::initializer_list<int> values) { rig_.random.push(values); }
    void press(const char* c) {
        face.mouseDown(c);
        face.mouseUp(c);
    }
    void click(Ctl c) { face.click(c); }
    void spin(std::array<int, 5> stops, int gate = 2) {
        game(stops, gate);
        press("btnspin");
    }
    template <class Cond> bool waitUntil(Cond cond, std::int64_t limitMs) {
        const std::int64_t until = face.now() + limitMs;
        while (!face.ended() && !cond()) {
            if (face.now() >= until) return false;
            face.advance(100);
            if (!face.ended()) checkTray();
        }
        return !face.ended();
    }
    void wait(std::int64_t ms) {
        waitUntil([] { return false; }, ms);
    }
    bool counting() const { return face.timerEnabled("Timerwincounter"); }
    bool jackpotRuns() const {
        return face.timerEnabled("tmrbell") || face.timerEnabled("tmrdecidejackpot") ||
               face.timerEnabled("tmrshowjackpot");
    }
    void waitCount() {
        waitUntil([&] { return !counting(); }, 30'000);
    }

    // After the phase: whatever the injections left open is closed as a
    // player would; then the tray must be usable again.
    void settle() {
        // The player lets go of whatever is still pressed.
        const auto held = held_;
        for (const auto& [c, presses] : held)
            if (presses > 0) face.mouseUp(Ctl{c});
        auto idle = [&] {
            return m.autoplay == 0 && m.freespins == 0 && !gambleOpen(m) && !jackpotRuns() &&
                   !openSecondaryWindow() &&
                   (face.canReach("btnspin") || face.visible("pannomoney"));
        };
        const std::int64_t until = face.now() + 20 * 60 * 1000;
        while (!face.ended() && !idle()) {
            if (face.now() >= until) {
                fail("the tray never came back (autoplay " + std::to_string(m.autoplay) +
                     ", free games " + std::to_string(m.freespins) + ", gamble " +
                     (gambleOpen(m) ? "open" : "closed") + ", SPIN " +
                     (face.canReach("btnspin") ? "reachable" : "unreachable") + ")");
                return;
            }
            for (const char* w : kSecondaryWindows)
                if (face.state(Ctl{w}) && face.visible(Ctl{w})) face.closeBox(w);
            if (m.autoplay > 0 && face.canReach("autoplayon")) press("autoplayon");
            if (face.canReach("takewin")) click("takewin");
            if (face.canReach("cancelbet")) click("cancelbet");
            face.advance(100);
        }
        // At rest the tray is whole.
        for (int t = 0; t < 8 && !face.ended(); ++t) {
            face.advance(100);
            checkTray();
        }
    }

    // The explorer closes the program itself when no injection did.
    void shutDown() {
        if (!face.ended()) face.signal();
        if (!face.ended()) fail("a signal at the top level did not end the program");
    }

    // No input was injected so far.
    bool undisturbed() const { return out_.given.empty(); }

    void fail(const std::string& what) {
        if (out_.failures.size() >= 4) return; // the first ones tell the story
        std::ostringstream s;
        s << "at " << face.now() << " ms, point " << face.pendingPoints() << ": " << what;
        out_.failures.push_back(s.str());
    }

    void finish() {
        out_.reached.assign(reached_.begin(), reached_.end());
        out_.points = face.pendingPoints();
        face.setPendingHook(nullptr);
        rig_.random.onDraw = nullptr;
        rig_.store.onSet = nullptr;
        rig_.store.onFlush = nullptr;
    }

    // Every top-level event: the money rule, the bank, the stake.
    void onPendingPoint() override { m.onPendingPoint(); }
    void onEvent(Event& e) override {
        if (trace_ && e.kind != EventKind::Timer)
            out_.trace.push_back("  arrives at depth " + std::to_string(depth_) + ": " +
                                 eventName(e) + (face.visible("btnspin") ? "" : " (SPIN hidden)"));
        if (e.window == "velmora" && e.kind == EventKind::MouseDown) {
            ++held_[e.name];
            released_.erase(e.name);
        }
        if (e.window == "velmora" && e.kind == EventKind::MouseUp && held_[e.name] > 0 &&
            --held_[e.name] == 0)
            released_.insert(e.name);
        if (e.kind == EventKind::Timer && e.name == "Tmrtick") heartbeatTicked_ = true;
        ++depth_;
        try {
            m.onEvent(e);
        } catch (...) {
            --depth_;
            if (depth_ == 0) afterTopLevel(e);
            throw;
        }
        --depth_;
        if (depth_ == 0) afterTopLevel(e);
    }

  private:
    bool openSecondaryWindow() const {
        for (const char* w : kSecondaryWindows)
            if (face.state(Ctl{w}) && face.visible(Ctl{w})) return true;
        return false;
    }

    static std::string eventName(const Event& e) {
        switch (e.kind) {
        case EventKind::Timer:
            return "tick " + e.name;
        case EventKind::QueryUnload:
            return "unload " + e.window;
        case EventKind::Save:
            return "save";
        case EventKind::KeyPress:
            return "key " + std::to_string(e.keyAscii);
        default:
            return e.window + "." + (e.name.empty() ? "<window>" : e.name) + " " +
                   std::to_string(static_cast<int>(e.kind));
        }
    }

    // What the run has gone through, so that a phase that never happens is
    // seen and not taken for a phase explored.
    void observe(const Event& e) {
        if (counting() && m.g.winroll != 0 && m.freespins == 0) reached_.insert("roll-up");
        if (face.timerEnabled("Timerflash")) reached_.insert("flashing");
        if (m.autoplay > 0) reached_.insert("autoplay");
        if (m.freespins > 0) reached_.insert("free games");
        if (m.freespins > 11) reached_.insert("retrigger");
        if (face.visible("takewin")) reached_.insert("take-win");
        if (gambleOpen(m)) reached_.insert("gamble");
        if (gambleOpen(m) && m.atrisk > m.gamblestake) reached_.insert("card won");
        if (m.ledger.gambleLost > 0) reached_.insert("card lost");
        if (e.name == "cancelbet" && !gambleOpen(m)) reached_.insert("collect");
        if (m.prizeunbooked) reached_.insert("prize on tile " + std::to_string(m.balltarget));
    }

    void afterTopLevel(const Event& e) {
        if (trace_) {
            std::string line = std::to_string(face.now()) + " ms " + eventName(e) + ":";
            for (const std::string& j : rig_.journal.entries())
                if (j.rfind("press ", 0) == 0 || j.rfind("msgbox", 0) == 0 || j == "end")
                    line += " [" + j.substr(0, 40) + "]";
            line += " bank " + std::to_string(m.g.bank) + " atrisk " + std::to_string(m.atrisk) +
                    " panel " + (gambleOpen(m) ? "open" : "closed") + " autoplay " +
                    std::to_string(m.autoplay) + " total " + std::to_string(m.g.total);
            out_.trace.push_back(line);
        }
        rig_.journal.clear();
        if (!face.ended()) observe(e);
        if (m.bet * m.lines != kStake) stakeChanged_ = true;
        if (face.now() > kMaxVirtualMs) {
            fail("the clock ran away");
            throw Runaway{};
        }
        if (face.ended()) {
            if (!recordChecked_) checkRecord(e);
            recordChecked_ = true;
            return;
        }
        followRecordRead();
        if (!moneyBalances(m)) {
            fail("money after " + eventName(e) + ": on the machine " +
                 std::to_string(moneyOnMachine(m)) + ", accounted " +
                 std::to_string(moneyAccounted(m)));
        }
        if (const auto why = imbalance(m.g.bank, statistics(m.g)))
            fail("money by the prizes the board showed, after " + eventName(e) + ": " + *why);
        if (m.prizeunbooked && m.g.jackpotprize != lastPrize_)
            fail("prize " + std::to_string(m.g.jackpotprize) + " decided, tile " +
                 std::to_string(lastTile_) + " shows " + std::to_string(lastPrize_));
        if (m.g.bank < 0) fail("the bank is negative after " + eventName(e));
        checkTray();
        // A mouse-up shows its button, whatever the press did to it; only
        // their own presses hide these (SPIN is hidden by every game start
        // too, and shown by the heartbeat).
        for (const char* c : {"btnbet", "btnlines", "btncredit", "autoplayon"})
            if (released_.count(c) && !face.visible(c))
                fail(std::string(c) + " released and still hidden after " + eventName(e));
        released_.clear();
    }

    // Between games (once the heartbeat has ticked) and before the first
    // game, every tray button a press hid is shown again once it is
    // released: by its mouse-up, or by the heartbeat's next tick.
    void checkTray() {
        constexpr std::int64_t kGraceMs = 500;
        const bool rest = (face.timerEnabled("Tmrtick") && heartbeatTicked_) || !gameBegun_;
        std::string hidden;
        if (rest)
            for (const char* c : kPressed)
                if (pressed(c) == 0 && !face.visible(c))
                    hidden += std::string(hidden.empty() ? "" : ", ") + c;
        if (hidden.empty()) {
            hiddenSince_ = -1;
            return;
        }
        if (hiddenSince_ < 0) hiddenSince_ = face.now();
        if (face.now() - hiddenSince_ > kGraceMs && !trayFailed_) {
            trayFailed_ = true;
            fail("at rest, released and hidden since " + std::to_string(hiddenSince_) +
                 " ms: " + hidden);
        }
    }

    static i64 statistics(const Module& g) { return i64{g.amountinvested} - g.wager + g.total; }

    // Follows the games and the jackpot board from the draws, as the Parts
    // order them: five stops (the bell kind after the second), a free game's
    // multiplier, then the payout draw; a feature's ball start, then its target.
    void onDraw(int n, int v) {
        if (n == kStops) {
            ++stops_;
            gameBegun_ = true;
            heartbeatTicked_ = false;
        } else if (n == 25) {
            freeGameDrawn_ = true;
        } else if (n == 16) {
            if (++ballDraws_ % 2 == 0) targetDrawn(v);
        } else if (stops_ == 5 && n == level_) {
            // A win above twice the stake stands only on a payout draw of 1.
            const bool voided = v != 1 && m.spinwin > 2 * (i64{m.bet} * m.lines);
            if (voided)
                reached_.insert("void");
            else if (!freeGameDrawn_)
                ++baseGames_;
            stops_ = 0;
            freeGameDrawn_ = false;
        }
    }

    // What the tile the ball stops on pays: the pool as it stands before the
    // show, or a multiple of the stake.
    void targetDrawn(int tile) {
        const int prize = kBoard[static_cast<std::size_t>(tile)];
        i64 owed = 0;
        switch (prize) {
        case kGrandTile:
            owed = m.g.grand;
            break;
        case kMajorTile:
            owed = m.g.major;
            break;
        case kMinorTile:
            owed = m.g.minor;
            break;
        default:
            owed = i64{m.bet} * m.lines * prize;
            break;
        }
        owed_ += owed;
        lastPrize_ = owed;
        lastTile_ = tile;
    }

    // Prizes owed so far; one whose ball still runs to its drawn target is
    // not decided yet.
    i64 prizesDecided() const {
        const bool running =
            ballDraws_ > 0 && ballDraws_ % 2 == 0 && face.timerEnabled("tmrdecidejackpot");
        return running ? owed_ - lastPrize_ : owed_;
    }

    // The money rule with this explorer's own count of prizes, for a bank and
    // statistics live or as stored.
    std::optional<std::string> imbalance(i64 bank, i64 stats) const {
        i64 onMachine = bank + pendingMoney(m);
        if (m.prizeunbooked) onMachine += lastPrize_ - m.g.jackpotprize;
        const i64 gambleGain = riskOnPanel(m) ? std::max<i64>(i64{m.atrisk} - m.gamblestake, 0) : 0;
        const i64 accounted = stats + opening_ + prizesDecided() - m.ledger.gambleLost + gambleGain;
        if (onMachine == accounted) return std::nullopt;
        return "on the machine " + std::to_string(onMachine) + ", accounted " +
               std::to_string(accounted);
    }

    // The options window reads the record of its place back (and may clear
    // it): counting starts again from what was read.
    void followRecordRead() {
        const bool read = m.ledger.opening != readOpening_ || m.ledger.gambleLost < gambleLost_;
        gambleLost_ = m.ledger.gambleLost;
        if (!read) return;
        readOpening_ = m.ledger.opening;
        opening_ = readOpening_;
        owed_ = 0;
        baseGames_ = m.g.games;
    }

    // Every stored record balances at the moment it is stored.
    void onFlush() {
        followRecordRead();
        if (!recordWritten_) return;
        recordWritten_ = false;
        ++saves_;
        const i64 bank = stored("bank");
        const i64 stats = stored("amountinvested") - stored("wager") + stored("total");
        if (const auto why = imbalance(bank, stats))
            fail("record stored (save " + std::to_string(saves_) + ") does not balance: " + *why);
        if (bank < 0) fail("stored bank negative (save " + std::to_string(saves_) + ")");
    }

    i64 stored(std::string_view key) const {
        const auto v = rig_.store.get(kRecordApp, placeSection(m.g.playerno), key);
        return v ? std::stoll(*v) : 0;
    }

    void checkRecord(const Event& e) {
        followRecordRead();
        const i64 bank = stored("bank");
        const i64 stats = stored("amountinvested") - stored("wager") + stored("total");
        const i64 expected = opening_ + owed_ - m.ledger.gambleLost;
        const std::string after = " (shut-down by " + eventName(e) + ")";
        if (bank - stats != expected)
            fail("stored record: bank " + std::to_string(bank) + " - (invested - wager + total) " +
                 std::to_string(stats) + " = " + std::to_string(bank - stats) + ", ledger says " +
                 std::to_string(expected) + after);
        if (pendingMoney(m) != 0)
            fail("money still pending after the shut-down: " + std::to_string(pendingMoney(m)) +
                 after);
        if (bank < 0) fail("stored bank negative" + after);
        // Every base game kept is one game; a whole free-game feature is
        // counted with its awarding game.
        const i64 games = stored("games");
        if (games != baseGames_)
            fail("stored games " + std::to_string(games) + ", games played " +
                 std::to_string(baseGames_) + after);
        if (!stakeChanged_ && stored("wager") != games * kStake)
            fail("stored wager " + std::to_string(stored("wager")) + " for " +
                 std::to_string(games) + " games at " + std::to_string(kStake) + after);
    }

    void atPoint(FakeFace& f, std::int64_t ordinal) {
        if (ordinal > kMaxPoints) {
            fail("no end to pending-events points");
            throw Runaway{};
        }
        if (countChoices_)
            out_.choicesAt.push_back(static_cast<int>(possibleInputs(f, held_).size()));
        while (next_ < injections_.size() && injections_[next_].point <= ordinal) {
            const Injection& inj = injections_[next_++];
            if (inj.point != ordinal) continue;
            const auto possible = possibleInputs(f, held_);
            const Input& in = possible[inj.choice % possible.size()];
            out_.given.push_back(describe(in) + " at point " + std::to_string(ordinal) + " (" +
                                 std::to_string(f.now()) + " ms, choice " +
                                 std::to_string(inj.choice % possible.size()) + ")");
            queue(f, in);
        }
    }

    Rig rig_;
    const std::vector<Injection>& injections_;
    std::size_t next_ = 0;
    bool countChoices_;
    bool trace_;
    Outcome& out_;
    int depth_ = 0;
    std::set<std::string> reached_;
    bool stakeChanged_ = false;
    bool recordChecked_ = false;
    int level_ = 1;
    // The record the run starts from: bank - (invested - wager + total).
    i64 opening_ = kStartBank - kStartInvested;
    i64 readOpening_ = 0;
    i64 gambleLost_ = 0;
    int stops_ = 0;
    bool freeGameDrawn_ = false;
    i64 baseGames_ = 0;
    int ballDraws_ = 0;
    i64 owed_ = 0;
    i64 lastPrize_ = 0;
    int lastTile_ = 0;
    bool recordWritten_ = false;
    int saves_ = 0;
    int pressed(const std::string& c) const {
        const auto it = held_.find(c);
        return it == held_.end() ? 0 : it->second;
    }
    // Presses of each control not yet released, and the controls released
    // during the current top-level event.
    std::map<std::string, int> held_;
    std::set<std::string> released_;
    bool heartbeatTicked_ = false;
    bool gameBegun_ = false;
    std::int64_t hiddenSince_ = -1;
    bool trayFailed_ = false;
};

namespace {

void gambleThenCollect(Player& p, std::initializer_list<std::pair<Ctl, int>> bets) {
    p.click("btndouble");
    for (const auto& [button, suit] : bets) {
        p.draws({suit});
        p.click(button);
    }
    p.click("cancelbet");
    p.wait(1'000);
}

std::vector<Scenario> makeScenarios() {
    std::vector<Scenario> s;
    s.push_back({"base loss", [](Player& p) {
                     p.start(0, 1);
                     p.spin(kNoWin);
                     p.wait(1'500);
                 }});
    // A long roll-up, then a bet change, credit and a game at the new stake.
    s.push_back({"roll-up, bet, credit", [](Player& p) {
                     p.start(1, 10);
                     p.spin(kWin500);
                     p.waitCount();
                     p.press("btnbet");
                     p.press("btncredit");
                     p.spin(kWin22);
                     p.waitCount();
                 }});
    // A win without the roll-up: the symbols flash; then autoplay goes on.
    s.push_back({"flashing, autoplay", [](Player& p) {
                     p.start(0, 1);
                     p.spin(kWin22);
                     p.wait(1'000);
                     p.face.answerNextMessageBox(MsgResult::Ok, 1'500);
                     p.game(kWin2);
                     p.game(kNoWin);
                     p.game(kWin22);
                     p.press("autoplayon");
                     p.waitUntil([&] { return p.m.g.games >= 3; }, 30'000);
                     p.press("autoplayon");
                     p.waitCount();
                 }});
    // Autoplay whose first games lose: Auto On/Off shows between games, and a
    // press there stops autoplay.
    s.push_back(
        {"autoplay from lost games", [](Player& p) {
             p.start(0, 1);
             p.game(kNoWin);
             p.game(kNoWin);
             p.game(kWin2);
             p.press("autoplayon");
             if (!p.waitUntil([&] { return p.m.g.games >= 2 && p.face.canReach("autoplayon"); },
                              30'000)) {
                 if (!p.face.ended() && p.undisturbed())
                     p.fail("Auto On/Off was not shown between autoplay games");
                 return;
             }
             const i32 asked = p.m.g.games;
             p.press("autoplayon");
             p.wait(3'000);
             // Injected input may have pressed it or started games itself.
             if (p.undisturbed() && (p.m.autoplay != 0 || p.m.g.games != asked))
                 p.fail("Auto Off between games " + std::to_string(asked) + " and " +
                        std::to_string(asked + 1) + ": autoplay " + std::to_string(p.m.autoplay) +
                        ", games " + std::to_string(p.m.g.games));
         }});
    s.push_back({"gamble colour won, suit won, collect", [](Player& p) {
                     p.start(1, 1);
                     p.spin(kWin22);
                     p.waitCount();
                     gambleThenCollect(p, {{"betred", 3}, {Ctl{"suitbet", 2}, 2}});
                 }});
    s.push_back({"gamble colour lost", [](Player& p) {
                     p.start(0, 1);
                     p.spin(kWin22);
                     p.wait(500);
                     gambleThenCollect(p, {{"betblack", 1}});
                 }});
    s.push_back({"gamble suit lost", [](Player& p) {
                     p.start(0, 1);
                     p.spin(kWin2);
                     p.wait(500);
                     gambleThenCollect(p, {{Ctl{"suitbet", 4}, 2}});
                 }});
    // Eleven free games, a retrigger to 22, the take-win and its gamble.
    s.push_back({"free games, retrigger, take-win", [](Player& p) {
                     p.start(1, 10);
                     p.game(kChain3);
                     p.freeGame(kChain3, kTimes2);
                     for (int g = 3; g <= 22; ++g)
                         p.freeGame(g % 3 ? kNoWin : kWin2, kTimes3, g == 5 || g == 15);
                     p.press("btnspin");
                     p.waitUntil([&] { return p.face.visible("takewin"); }, 400'000);
                     p.click("takewin");
                     p.wait(300);
                     gambleThenCollect(p, {{"betred", 1}});
                 }});
    struct Prize {
        const char* name;
        int tile;
    };
    for (Prize prize : {Prize{"grand", 4}, Prize{"major", 13}, Prize{"minor", 6},
                        Prize{"10 x stake", 2}, Prize{"20 x stake", 1}, Prize{"30 x stake", 8}}) {
        s.push_back({std::string("jackpot ") + prize.name, [prize](Player& p) {
                         p.start(0, 1);
                         p.game(kThreeBells, 1);
                         p.draws({10, prize.tile});
                         p.press("btnspin");
                         p.waitUntil([&] { return !p.jackpotRuns(); }, 60'000);
                         p.wait(500);
                     }});
    }
    // Every phase at each payout level: at 2 and 3 games are voided and drawn again.
    std::vector<Scenario> all;
    for (int level : {1, 2, 3})
        for (const Scenario& one : s)
            all.push_back({one.name + " at payout level " + std::to_string(level),
                           [play = one.play, level](Player& p) {
                               p.setPayoutLevel(level);
                               play(p);
                           }});
    return all;
}

} // namespace

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> s = makeScenarios();
    return s;
}

Outcome run(const Scenario& s, const std::vector<Injection>& injections, bool countChoices,
            bool trace) {
    Outcome out;
    auto p = std::make_unique<Player>(injections, countChoices, trace, out);
    try {
        s.play(*p);
        out.ended = p->face.ended();
        p->settle();
        p->shutDown();
    } catch (const Runaway&) {
    } catch (const std::exception& e) { p->fail(std::string("exception: ") + e.what()); }
    p->finish();
    return out;
}

namespace {

struct Job {
    const Scenario* scenario;
    std::vector<Injection> injections;
};

std::string failureText(const Job& job, const Outcome& out) {
    std::string s = "[" + job.scenario->name + "] ";
    if (out.given.empty()) s += "no input";
    for (std::size_t i = 0; i < out.given.size(); ++i) s += (i ? ", then " : "") + out.given[i];
    for (const std::string& f : out.failures) s += "\n    " + f;
    return s;
}

} // namespace

Report explore(const Plan& plan) {
    std::vector<Job> jobs;
    std::mt19937_64 gen(plan.seed);
    for (const Scenario& s : scenarios()) {
        if (!plan.only.empty() && s.name.find(plan.only) == std::string::npos) continue;
        const Outcome dry = run(s, {}, true);
        jobs.push_back({&s, {}});
        const auto points = static_cast<std::int64_t>(dry.choicesAt.size());
        for (std::int64_t k = 0; k < points; k += std::max(plan.stride, 1))
            for (int c = 0; c < dry.choicesAt[static_cast<std::size_t>(k)]; ++c)
                jobs.push_back({&s, {{k, static_cast<std::uint32_t>(c)}}});
        if (points == 0) continue;
        std::uniform_int_distribution<std::int64_t> point(0, points - 1);
        for (int r = 0; r < plan.randomRuns; ++r) {
            const int n = 1 + static_cast<int>(gen() % 3);
            std::vector<Injection> inj;
            // Often close together: input that piles up while one procedure runs.
            const std::int64_t first = point(gen);
            for (int i = 0; i < n; ++i) {
                const std::int64_t at =
                    gen() % 2 ? first + static_cast<std::int64_t>(gen() % 8) : point(gen);
                inj.push_back({at, static_cast<std::uint32_t>(gen())});
            }
            std::sort(inj.begin(), inj.end(),
                      [](const Injection& a, const Injection& b) { return a.point < b.point; });
            jobs.push_back({&s, std::move(inj)});
        }
    }

    Report report;
    std::mutex mu;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (;;) {
            const std::size_t i = next++;
            if (i >= jobs.size()) return;
            const Outcome out = run(*jobs[i].scenario, jobs[i].injections);
            std::lock_guard lock(mu);
            ++report.runs;
            if (out.failures.empty()) continue;
            ++report.failedRuns;
            if (report.failures.size() < plan.keepFailures)
                report.failures.push_back(failureText(jobs[i], out));
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < plan.threads; ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    return report;
}

} // namespace velmora::explorer
