// Pieces shared by the panel and the card bets.
#pragma once

#include <string_view>

namespace velmora {

class Velmora;

inline constexpr std::string_view kCards = "imagelistcards";
inline constexpr int kCardBack = 5;
inline constexpr int kSuitSymbol = 5; // picture kSuitSymbol + suit

// risklab, lblblackred and lblsuit from the amount at risk; a doubled or
// quadrupled amount beyond 32 bits leaves its caption as it was.
void showRiskCaptions(Velmora& m);
// RED, BLACK, TAKE WIN and the four suit buttons together.
void enableBetButtons(Velmora& m, bool on);
// The tray buttons that wait while the gamble is open.
void giveTrayBack(Velmora& m);

} // namespace velmora
