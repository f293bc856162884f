// The sound bank and the tune file: the clips loaded from the program's
// resources, the tune written beside the program for the sequencer, and the
// sequencer's command strings.
#pragma once

#include <array>
#include <string>

namespace velmora {

class Velmora;
struct Clip;
struct SoundBank;

// One clip of the bank: its member, the name it carries and its resource.
struct BankEntry {
    Clip SoundBank::*member;
    const char* name;
    const char* resource;
};

// The bank in loading order (by resource number).
const std::array<BankEntry, 26>& bankEntries();

// Fills every clip of m.bank from its "WAVE" resource, in loading order; each
// clip carries its member's name ("sndclick" ...).
void loadSoundBank(Velmora& m);

// "/rididir.midi" after the program's folder.
std::string tuneFilePath(const std::string& folder);

// Writes the "MIDI" resource 1 to the tune file, replacing one that is there.
// A tune that is missing or cannot be written leaves the machine without it.
void writeTuneFile(Velmora& m);

// Deletes the tune file; a missing file is passed over.
void deleteTuneFile(Velmora& m);

// The sequencer's commands for the tune, under the alias "rididir".
std::string tuneOpenCommand(const std::string& folder);
std::string tuneOpenCommand(Velmora& m); // for the program's folder
std::string tunePlayCommand();
std::string tuneCloseCommand();

} // namespace velmora
