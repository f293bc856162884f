/*
 * Loads the machine's sound clips and handles the tune file. bankEntries pairs each SoundBank
 * member with its name and resource id in one static table. loadSoundBank walks that table in
 * order, naming each clip and filling its bytes from its WAVE resource. The tune is written from
 * MIDI resource 1 into the program's folder and removed again, and the sequencer command strings
 * refer to it by the alias rididir.
 */
#include "shell/sound_bank.hpp"

#include "shell/velmora.hpp"

namespace velmora {

// The table is built on the first call, and the same reference is returned every time after. Its
// rows follow ascending resource id, which fixes the loading order.
const std::array<BankEntry, 26>& bankEntries() {
    static const std::array<BankEntry, 26> entries = {{
        {&SoundBank::sndcredit, "sndcredit", "RESOURCE_ID_102"},
        {&SoundBank::sndnomoney, "sndnomoney", "RESOURCE_ID_103"},
        {&SoundBank::sndreelstop, "sndreelstop", "RESOURCE_ID_104"},
        {&SoundBank::sndwin1, "sndwin1", "RESOURCE_ID_105"},
        {&SoundBank::sndlose, "sndlose", "RESOURCE_ID_106"},
        {&SoundBank::sndbridge1, "sndbridge1", "RESOURCE_ID_107"},
        {&SoundBank::sndbridge2, "sndbridge2", "RESOURCE_ID_108"},
        {&SoundBank::sndbridge3, "sndbridge3", "RESOURCE_ID_109"},
        {&SoundBank::sndbridge4, "sndbridge4", "RESOURCE_ID_110"},
        {&SoundBank::sndbridge5, "sndbridge5", "RESOURCE_ID_111"},
        {&SoundBank::sndwin11, "sndwin11", "RESOURCE_ID_112"},
        {&SoundBank::sndwin31, "sndwin31", "RESOURCE_ID_114"},
        {&SoundBank::sndwin41, "sndwin41", "RESOURCE_ID_115"},
        {&SoundBank::sndwin22, "sndwin22", "RESOURCE_ID_117"},
        {&SoundBank::sndwin101, "sndwin101", "RESOURCE_ID_118"},
        {&SoundBank::sndwin121, "sndwin121", "RESOURCE_ID_119"},
        {&SoundBank::sndwin151, "sndwin151", "RESOURCE_ID_120"},
        {&SoundBank::sndfreespins, "sndfreespins", "RESOURCE_ID_121"},
        {&SoundBank::sndwin301, "sndwin301", "RESOURCE_ID_122"},
        {&SoundBank::sndwin601, "sndwin601", "RESOURCE_ID_123"},
        {&SoundBank::sndbigwin, "sndbigwin", "RESOURCE_ID_124"},
        {&SoundBank::sndjackpot, "sndjackpot", "RESOURCE_ID_125"},
        {&SoundBank::sndwin751, "sndwin751", "RESOURCE_ID_126"},
        {&SoundBank::sndclick, "sndclick", "RESOURCE_ID_128"},
        {&SoundBank::snd130, "snd130", "RESOURCE_ID_130"},
        {&SoundBank::sndbell, "sndbell", "RESOURCE_ID_138"},
    }};
    return entries;
}

void loadSoundBank(Velmora& m) {
    for (const BankEntry& e : bankEntries()) {
        // A pointer to member picks the clip inside m.bank, so one loop serves every field listed
        // in the table.
        Clip& clip = m.bank.*e.member;
        clip.name = e.name;
        clip.bytes = m.resources.load("WAVE", e.resource);
    }
}

// Joins the folder and the name with a forward slash, so "games" gives "games/rididir.midi".
std::string tuneFilePath(const std::string& folder) {
    return folder + "/rididir.midi";
}

void writeTuneFile(Velmora& m) {
    const std::vector<std::uint8_t> tune = m.resources.load("MIDI", "1");
    // An empty resource writes nothing, so an earlier tune file is left as it is.
    if (tune.empty()) return;
    m.resources.writeFile(tuneFilePath(m.resources.programFolder()), tune);
}

void deleteTuneFile(Velmora& m) {
    m.resources.removeFile(tuneFilePath(m.resources.programFolder()));
}

// Builds the text from the folder as given, so "games" gives "open games\rididir.MIDi type
// sequencer alias rididir".
std::string tuneOpenCommand(const std::string& folder) {
    return "open " + folder + "\\rididir.MIDi type sequencer alias rididir";
}
std::string tuneOpenCommand(Velmora& m) {
    return tuneOpenCommand(m.resources.programFolder());
}
// The play command keeps a trailing space after the alias.
std::string tunePlayCommand() {
    return "play rididir ";
}
std::string tuneCloseCommand() {
    return "close rididir";
}

} // namespace velmora
