/*
 * Tests that loadSoundBank fills 26 named clips from WAVE resources called RESOURCE_ID_n, asked
 * for in ascending number order, and that clips play only while sound is on. It also checks that a
 * MIDI tune resource is written byte for byte into the program folder and deleted again, and it
 * pins the three sequencer command strings. The fake rig supplies resources and files, and
 * CountingResources records the order of requests.
 */
#include "shell/sound_bank.hpp"

#include "platform/fake/rig.hpp"

#include <gtest/gtest.h>

#include <set>

namespace velmora {
namespace {

// Resources that remember the order in which they were asked for.
class CountingResources final : public Resources {
  public:
    std::vector<std::string> asked;
    std::vector<std::uint8_t> load(std::string_view type, std::string_view name) override {
        asked.push_back(std::string(type) + "/" + std::string(name));
        // Each answer is one byte holding the running request count, which is enough for the bank
        // to store something for every clip.
        return {static_cast<std::uint8_t>(asked.size())};
    }
    // The file calls always report success, because these tests only follow the order of the load
    // calls.
    std::string programFolder() override { return "/x"; }
    bool writeFile(const std::string&, const std::vector<std::uint8_t>&) override { return true; }
    bool removeFile(const std::string&) override { return true; }
};

// Each entry binds a SoundBank member, the name the clip should carry and the resource number it
// should be loaded from.
struct Expected {
    Clip SoundBank::*member;
    const char* name;
    int resource;
};

// Which resource each clip holds.
const Expected clips[] = {
    {&SoundBank::sndclick, "sndclick", 128},
    {&SoundBank::sndcredit, "sndcredit", 102},
    {&SoundBank::sndnomoney, "sndnomoney", 103},
    {&SoundBank::sndreelstop, "sndreelstop", 104},
    {&SoundBank::sndwin1, "sndwin1", 105},
    {&SoundBank::sndlose, "sndlose", 106},
    {&SoundBank::sndbridge1, "sndbridge1", 107},
    {&SoundBank::sndbridge2, "sndbridge2", 108},
    {&SoundBank::sndbridge3, "sndbridge3", 109},
    {&SoundBank::sndbridge4, "sndbridge4", 110},
    {&SoundBank::sndbridge5, "sndbridge5", 111},
    {&SoundBank::sndwin11, "sndwin11", 112},
    {&SoundBank::sndwin22, "sndwin22", 117},
    {&SoundBank::sndwin31, "sndwin31", 114},
    {&SoundBank::sndwin41, "sndwin41", 115},
    {&SoundBank::sndwin101, "sndwin101", 118},
    {&SoundBank::sndwin121, "sndwin121", 119},
    {&SoundBank::sndwin151, "sndwin151", 120},
    {&SoundBank::sndfreespins, "sndfreespins", 121},
    {&SoundBank::sndwin301, "sndwin301", 122},
    {&SoundBank::sndwin601, "sndwin601", 123},
    {&SoundBank::sndbigwin, "sndbigwin", 124},
    {&SoundBank::sndjackpot, "sndjackpot", 125},
    {&SoundBank::sndwin751, "sndwin751", 126},
    {&SoundBank::snd130, "snd130", 130},
    {&SoundBank::sndbell, "sndbell", 138},
};

std::string resourceName(int n) {
    // For example, 128 gives "RESOURCE_ID_128".
    return "RESOURCE_ID_" + std::to_string(n);
}

TEST(SoundBank, EachClipHoldsItsResourceAndCarriesItsName) {
    fake::Rig rig;
    for (const Expected& c : clips)
        rig.resources.resources[{"WAVE", resourceName(c.resource)}] = {
            static_cast<std::uint8_t>(c.resource), 'R', 'I', 'F', 'F'};
    loadSoundBank(rig.m);
    std::set<std::string> names;
    for (const Expected& c : clips) {
        // The member pointer reaches the clip inside rig.m.bank for each table entry in turn.
        const Clip& clip = rig.m.bank.*c.member;
        EXPECT_EQ(clip.name, c.name);
        ASSERT_EQ(clip.bytes.size(), 5u) << c.name;
        EXPECT_EQ(clip.bytes[0], c.resource) << c.name;
        names.insert(clip.name);
    }
    // Twenty-six distinct names mean no two clips share a name.
    EXPECT_EQ(names.size(), 26u);
}

TEST(SoundBank, LoadsInResourceNumberOrderOnlyTheTwentySixClips) {
    fake::Rig rig;
    CountingResources counting;
    Velmora m(
        Services{rig.face, rig.sound, rig.random, rig.store, rig.display, rig.shell, counting},
        rig.g);
    loadSoundBank(m);
    std::vector<std::string> expected;
    // The order is strictly ascending, so sndclick (128) is asked for after 126 even though the
    // table lists it first. Numbers such as 113, 116, 127 and 129 are never asked for.
    for (int n : {102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115,
                  117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 128, 130, 138})
        expected.push_back("WAVE/" + resourceName(n));
    EXPECT_EQ(counting.asked, expected);
}

TEST(SoundBank, PlayedClipsAreHeardByTheirNames) {
    fake::Rig rig;
    loadSoundBank(rig.m);
    rig.g.soundonoff = kTrue;
    rig.m.playClip(rig.m.bank.sndreelstop);
    rig.m.playClipLooped(rig.m.bank.sndwin601);
    // With sound off the click produces no call, and the looped clip is heard as "loop" rather
    // than "play".
    rig.g.soundonoff = kFalse;
    rig.m.playClip(rig.m.bank.sndclick);
    EXPECT_EQ(rig.sound.calls(),
              (std::vector<std::string>{"sound play sndreelstop", "sound loop sndwin601"}));
}

TEST(TuneFile, WrittenIntoTheProgramFolderByteForByteAndOverwritten) {
    fake::Rig rig;
    const std::vector<std::uint8_t> tune = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    rig.resources.resources[{"MIDI", "1"}] = tune;
    // A 10-byte file already sits at the tune's path and must be replaced completely by the 8-byte
    // tune, with no second file appearing.
    rig.resources.files["/opt/velmora/rididir.midi"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    writeTuneFile(rig.m);
    EXPECT_EQ(rig.resources.files.at("/opt/velmora/rididir.midi"), tune);
    EXPECT_EQ(rig.resources.files.size(), 1u);
}

TEST(TuneFile, NoTuneResourceWritesNoFile) {
    fake::Rig rig;
    // Without a MIDI resource "1", the folder stays empty.
    writeTuneFile(rig.m);
    EXPECT_TRUE(rig.resources.files.empty());
}

TEST(TuneFile, DeletedAtShutDownAndASecondDeleteIsPassedOver) {
    fake::Rig rig;
    rig.resources.resources[{"MIDI", "1"}] = {'M', 'T', 'h', 'd'};
    writeTuneFile(rig.m);
    deleteTuneFile(rig.m);
    EXPECT_TRUE(rig.resources.files.empty());
    // Deleting a file that is already gone leaves the files unchanged and does not fail the test.
    deleteTuneFile(rig.m);
    EXPECT_TRUE(rig.resources.files.empty());
}

TEST(TuneCommands, SequencerStringsForTheAliasRididir) {
    fake::Rig rig;
    EXPECT_EQ(tuneOpenCommand("/opt/velmora"),
              "open /opt/velmora\\rididir.MIDi type sequencer alias rididir");
    EXPECT_EQ(tuneOpenCommand(rig.m),
              "open /opt/velmora\\rididir.MIDi type sequencer alias rididir");
    EXPECT_EQ(tunePlayCommand(), "play rididir ");
    EXPECT_EQ(tuneCloseCommand(), "close rididir");
    EXPECT_EQ(tuneFilePath("/opt/velmora"), "/opt/velmora/rididir.midi");
}

} // namespace
} // namespace velmora
