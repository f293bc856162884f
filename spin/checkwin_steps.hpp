// The steps of checkwin, in the order it runs them.
#pragma once

#include "common/types.hpp"

namespace velmora {

class Velmora;

// 1. Clears the game's results and stops the cell animations.
void checkwinReset(Velmora& m);
// 2. Ways mask, combination codes, bridge chain, ways pays.
void evaluateGame(Velmora& m);
// 3. Turns the pays into the win in cents and books stake and win.
void bookGame(Velmora& m);
// 4. May void the game and play a new one inside; true when it did.
bool payoutControl(Velmora& m);
// The payout control's draw and undoing of the booking, without the new game.
bool voidGame(Velmora& m);
// Gives a booked game's stake back: wager, games and bank as before it.
void refundStake(Velmora& m, i16 stake);
// 5. Shows the credit after the stake; processes pending events.
void creditCaptions(Velmora& m);
// 6. Spins the reels to the drawn stops.
void animateReels(Velmora& m);
// 7. Starts the heartbeat and the presentation timers.
void handOver(Velmora& m);
// 8. Awards free games for a bridge chain; true when it did.
bool awardStep(Velmora& m);
// 9. Win-band sound and autoplay delay, or the free-game total.
void winBandStep(Velmora& m);
// 10. Lays the bell picture over the reel-3 logo.
void logoPictureStep(Velmora& m);
// 11. Starts the jackpot feature after three bells.
void jackpotStartStep(Velmora& m);
// 12. Idle ticks, pools, credit, roll-up or "No Win", gamble button; true
// when a free-game feature runs and the counting step follows.
bool endStep(Velmora& m);
// 13. Counts the free game of a running feature.
void countingStep(Velmora& m);

} // namespace velmora
