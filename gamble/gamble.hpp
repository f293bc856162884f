// The gamble: the panel opened by the gamble button, the card bets on colour
// or suit, the history row of the last five suits, and the collect.
#pragma once

namespace velmora {

class Velmora;

// GAMBLE: stakes the game's win (or a handed-over free-game total) and opens
// the panel.
void btndouble_Click(Velmora& m);
void btndouble_MouseUp(Velmora& m);
// TAKE WIN: pays the amount at risk into the bank and closes the panel.
void cancelbet_Click(Velmora& m);
// The collect itself, also while a card is being turned (the program ends).
void collectAtRisk(Velmora& m);

// Card bets: a colour pays twice the amount at risk, a suit four times.
void betred_Click(Velmora& m);
void betblack_Click(Velmora& m);
void suitbet_Click(Velmora& m, int index); // suit 1 hearts, 2 clubs, 3 diamonds, 4 spades

// True while the gamble panel is open.
bool gambleOpen(const Velmora& m);
// True while the panel holds an amount at risk that is still the player's:
// open, and its last card has not lost it.
bool riskOnPanel(const Velmora& m);

} // namespace velmora
