// The sound bank and the tune file.
#pragma once

namespace velmora {

class Velmora;

// Loads the 26 clips of the sound bank from the program's resources.
void loadSoundBank(Velmora& m);
// Writes the tune to "rididir.midi" in the program's folder.
void writeTuneFile(Velmora& m);
// Deletes the tune file; a missing file is passed over.
void deleteTuneFile(Velmora& m);

} // namespace velmora
