// Stand-in until the sound bank lands: names the clips, writes and deletes
// the tune file.
#include "shell/sound_bank.hpp"

#include "shell/velmora.hpp"

namespace velmora {

namespace {
// Joins the program folder and the file name with a forward slash.
std::string tunePath(Velmora& m) {
    return m.resources.programFolder() + "/rididir.midi";
}
} // namespace

void loadSoundBank(Velmora& m) {
    struct Entry {
        Clip SoundBank::*clip;
        const char* name;
        const char* resource;
    };
    // Only these four clips are named and loaded; this function leaves every other SoundBank
    // member untouched.
    static const Entry entries[] = {
        {&SoundBank::sndcredit, "sndcredit", "RESOURCE_ID_102"},
        {&SoundBank::sndwin1, "sndwin1", "RESOURCE_ID_105"},
        {&SoundBank::sndlose, "sndlose", "RESOURCE_ID_106"},
        {&SoundBank::sndclick, "sndclick", "RESOURCE_ID_128"},
    };
    for (const Entry& e : entries) {
        // A pointer to member selects each clip inside m.bank.
        Clip& c = m.bank.*(e.clip);
        c.name = e.name;
        c.bytes = m.resources.load("WAVE", e.resource);
    }
}

void writeTuneFile(Velmora& m) {
    const auto bytes = m.resources.load("MIDI", "1");
    // An empty MIDI resource skips the write, leaving any earlier file in place.
    if (!bytes.empty()) m.resources.writeFile(tunePath(m), bytes);
}

void deleteTuneFile(Velmora& m) {
    m.resources.removeFile(tunePath(m));
}

} // namespace velmora
