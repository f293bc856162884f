// The main window's drop-down menu, its buttons, the options plate and the
// help box.
#pragma once

namespace velmora {

class Velmora;

// The menu plate: the pointer over it opens the menu, a release closes it.
void btnopenmenu_MouseMove(Velmora& m);
void btnopenmenu_MouseUp(Velmora& m);
// The pointer over the main window's background closes the menu.
void Form_MouseMove(Velmora& m);

void about_Click(Velmora& m);
void mnuviewpaytable_Click(Velmora& m);
void btnhelp_Click(Velmora& m);
void btnoptions_Click(Velmora& m);

extern const char* const kHelpTitle;
extern const char* const kHelpText;

} // namespace velmora
