// Start-up and shut-down of the main window, the screen check and the
// display-mode switch.
#pragma once

namespace velmora {

class Velmora;

// The main window's load: screen check, first-start hint, sound bank, tune
// file, record of place 1, display mode and first captions.
void Form_Load(Velmora& m);
// The main window is closing, by any way: closes the tune, deletes its file,
// stores the record under the current place, restores the display and ends
// the program.
void Form_QueryUnload(Velmora& m);
// The menu's exit button.
void xit_Click(Velmora& m);

// Reads the screen's pixels per inch into `dpi`; true at 96.
bool IsScreenFontSmall(Velmora& m);
void ChangeResolution(Velmora& m, float width, float height);
void RestoreResolution(Velmora& m);

// Stores the player record and the pools under the section of the current
// place; without the name when `withName` is false. When they cannot be
// kept, the player is told (once in a run).
void storeCurrentPlace(Velmora& m, bool withName = true);
// The same without a word, for the way out: a message then would hold up the
// end of the program (and the player has been told at start).
void storeOnLeaving(Velmora& m);

// Tells the player, once in a run, that the settings store keeps nothing and
// where it would have; the game plays on.
void tellNothingKept(Velmora& m);

// The message boxes of start-up, as shown.
extern const char* const kLargeFontsTitle;
extern const char* const kLargeFontsText;
extern const char* const kFirstStartText;
extern const char* const kNothingKeptTitle;

} // namespace velmora
