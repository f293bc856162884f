/*
 * Tests QSettingsStore, which keeps application, section and key texts in one INI file per
 * application inside a folder. Texts are stored, flushed and read back through a fresh store, and
 * names that could become paths must leave no file. A Velmora is started over hand-written bad
 * files to check the values it takes, and writability is reported with pending values kept until
 * they can be written. A separate writer process is killed at random moments to show the file is
 * always whole.
 */
#include "platform/fake/rig.hpp"
#include "platform/qt/services.hpp"
#include "shell/player_record.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <random>

namespace velmora {
namespace {

using qt::QSettingsStore;

// ASSERT in a void helper only returns from the helper; the calling test still records the
// failure.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(QSettingsStore, TextsRoundTripThroughTheFile) {
    QTemporaryDir dir;
    // Texts that INI syntax or QSettings treat specially: empty, padded, commas, quotes,
    // separators, @-prefixed forms, backslashes, non-ASCII letters, control characters and a
    // section header.
    const std::string names[] = {
        "",           " Ann ",      "Lee, Kim",    "say \"hi\"",
        "a=b;c#d",    "@Invalid()", "@Variant(x)", "back\\slash",
        "Zoë Ørsted", "tab\there",  "line\nbreak", "[section]",
    };
    {
        // The first store lives only in this block, so the reads below come from the file through
        // a new store.
        auto store = QSettingsStore::inFolder(dir.path());
        int i = 0;
        for (const auto& n : names) store.set("velmora", "player1", "k" + std::to_string(i++), n);
        store.flush();
    }
    auto store = QSettingsStore::inFolder(dir.path());
    int i = 0;
    for (const auto& n : names)
        EXPECT_EQ(store.get("velmora", "player1", "k" + std::to_string(i++)), n) << n;
    // A missing key, a missing section and a missing application all read as nullopt.
    EXPECT_EQ(store.get("velmora", "player1", "missing"), std::nullopt);
    EXPECT_EQ(store.get("velmora", "player2", "k1"), std::nullopt);
    EXPECT_EQ(store.get("kelvray", "player1", "k1"), std::nullopt);
    EXPECT_TRUE(QFile::exists(dir.filePath("velmora.ini")));
}

TEST(QSettingsStore, OneFilePerApplicationWithPlainSections) {
    QTemporaryDir dir;
    {
        auto store = QSettingsStore::inFolder(dir.path());
        Module g;
        g.bank = 5000;
        g.grand = 500000;
        // One record goes to two files: bank to velmora.ini and grand to kelvray.ini.
        storePlayerRecord(g, store, "player3");
    }
    QSettings record(dir.filePath("velmora.ini"), QSettings::IniFormat);
    EXPECT_EQ(record.value("player3/bank").toString(), "5000");
    // Sections are plain: the file holds only player3, with no extra group.
    EXPECT_EQ(record.childGroups(), QStringList{"player3"});
    QSettings pools(dir.filePath("kelvray.ini"), QSettings::IniFormat);
    EXPECT_EQ(pools.value("player3/grand").toString(), "500000");
}

TEST(QSettingsStore, NamesThatWouldBecomePathsAreRefused) {
    QTemporaryDir dir;
    {
        auto store = QSettingsStore::inFolder(dir.path());
        // A slash in a section, a backslash in a key, a path in the application and an empty
        // section are each refused.
        store.set("velmora", "player1/x", "bank", "1");
        store.set("velmora", "player1", "a\\b", "1");
        store.set("../escape", "player1", "bank", "1");
        store.set("velmora", "", "bank", "1");
        // A refused set is not even held in memory.
        EXPECT_EQ(store.get("velmora", "player1/x", "bank"), std::nullopt);
        store.flush();
    }
    QDir d(dir.path());
    // No file at all was made, not even for the accepted application.
    EXPECT_TRUE(d.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    QDir parent(dir.path() + "/..");
    EXPECT_FALSE(parent.exists("escape.ini"));
}

// Start-up on a settings file of any content: it must not crash, every
// numeric item takes a value in its range or keeps 0, and the lifts apply.
struct BadFile {
    const char* what;
    QByteArray record;
    i32 bank;
    i16 howmanyspins;
    std::string name;
};

// Lets gtest name each case by its what text in its output.
void PrintTo(const BadFile& b, std::ostream* os) {
    *os << b.what;
}

class StartupOnBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(StartupOnBadFile, KeepsItemsAsTheRulesSay) {
    QTemporaryDir dir;
    // velmora.ini gets a notice section with firststart set to -1 before the record; kelvray.ini
    // gets the record alone.
    writeFile(dir.filePath("velmora.ini"),
              QByteArray("[notice]\nfirststart=-1\n") + GetParam().record);
    writeFile(dir.filePath("kelvray.ini"), GetParam().record);
    auto store = QSettingsStore::inFolder(dir.path());
    fake::Rig r;
    Services s{r.face, r.sound, r.random, store, r.display, r.shell, r.resources};
    Velmora m(s, r.g);
    // Loading the main window is what shows the bank on PANELBANK.
    r.face.loadWindow("velmora");
    EXPECT_EQ(r.g.bank, GetParam().bank);
    EXPECT_EQ(r.g.howmanyspins, GetParam().howmanyspins);
    EXPECT_EQ(r.g.currentplayer.text(), GetParam().name);
    EXPECT_EQ(r.face.caption("PANELBANK"), std::to_string(GetParam().bank));
    // Whatever the file says, the speed is at least 1 and the payout setting is never 0.
    EXPECT_GE(r.g.reelspeed, 1);
    EXPECT_NE(r.g.machinepay, 0);
}

QByteArray binaryJunk() {
    // A fixed seed makes the 64 KiB of bytes the same on every run.
    std::mt19937 gen(7);
    QByteArray b;
    for (int i = 0; i < 64 * 1024; ++i) b.append(static_cast<char>(gen()));
    return b;
}

// Out-of-range, word, list and variant values read as 0, while a negative in range is kept;
// -2147483647 - 1 spells the least i32, since 2147483648 alone is not an int literal.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupOnBadFile,
    testing::Values(
        BadFile{"empty", "", 0, 0, ""},
        BadFile{"garbage text", "this is not = an ini [file\n===\n[[[\n\\\\\\\n", 0, 0, ""},
        BadFile{"huge numbers",
                "[player1]\nbank=99999999999999999999999999\nhowmanyspins=40000\n"
                "grand=1e309\nreelspeed=100000\nmachinepay=-99999999\n",
                0, 0, ""},
        BadFile{"negative numbers", "[player1]\nbank=-2147483648\nhowmanyspins=-5\nreelspeed=-3\n",
                -2147483647 - 1, -5, ""},
        BadFile{"words and lists",
                "[player1]\nbank=lots\nhowmanyspins=1,2\ncurrentplayer=Lee, Kim\n", 0, 0,
                "Lee, Kim"},
        BadFile{"variants",
                "[player1]\nbank=@Variant(\\0\\0\\0\\x7f\\0\\0)\nhowmanyspins=@Invalid()\n"
                "currentplayer=@ByteArray(Bo)\n",
                0, 0, "Bo"},
        BadFile{"good values among junk", "\x01\x02junk\n[player1]\nbank=777\n\xff\xfe\n", 777, 0,
                ""},
        BadFile{"binary", binaryJunk(), 0, 0, ""}));

TEST(QSettingsStore, AnUnreadableFileReadsAsMissing) {
    QTemporaryDir dir;
    // A folder with the file's name cannot be opened as a file.
    QDir(dir.path()).mkdir("velmora.ini"); // a folder where the file should be
    auto store = QSettingsStore::inFolder(dir.path());
    EXPECT_EQ(store.get("velmora", "player1", "bank"), std::nullopt);
    store.set("velmora", "player1", "bank", "5");
    // The flush fails, and the folder in the file's place is left as it was.
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(QFileInfo(dir.filePath("velmora.ini")).isDir());
}

QByteArray fileText(const QString& path) {
    QFile f(path);
    // Empty when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder that cannot be written keeps nothing, and the store says so. The
// superuser passes permission bits, so the folder here lies under a plain
// file, where no one can make it.
TEST(QSettingsStore, AFolderThatCannotBeWrittenKeepsNothingAndSaysSo) {
    QTemporaryDir dir;
    writeFile(dir.filePath("home"), "a plain file");
    // A path under the plain file home, so no part of it can ever be created.
    const QString folder = dir.filePath("home/.config/velmora");
    auto store = QSettingsStore::inFolder(folder);
    EXPECT_FALSE(store.writable());
    EXPECT_EQ(store.location(), folder.toStdString());
    store.set("velmora", "player1", "bank", "5000");
    EXPECT_FALSE(store.flush());
    // A failed flush keeps the value pending, so a second one fails the same way.
    EXPECT_FALSE(store.flush());
    // The run goes on with what it stored.
    EXPECT_EQ(store.get("velmora", "player1", "bank"), "5000");

    // Once the folder can be made, what is pending is written.
    QFile::remove(dir.filePath("home"));
    // With the plain file gone the folder can be made, and the store now reports so.
    EXPECT_TRUE(store.writable());
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(fileText(folder + "/velmora.ini").contains("bank=5000"));
    // With nothing pending, a flush succeeds at once.
    EXPECT_TRUE(store.flush()); // nothing new
}

// A folder that is there but takes no new file, whatever its permission bits
// tell: the store tries.
TEST(QSettingsStore, AFolderThatTakesNoFileIsNotWritable) {
    // /proc/self exists as a directory, but no new file can be created in it.
    auto store = QSettingsStore::inFolder(QStringLiteral("/proc/self"));
    ASSERT_TRUE(QFileInfo(QStringLiteral("/proc/self")).isDir());
    EXPECT_FALSE(store.writable());
    store.set("velmora", "player1", "bank", "1");
    EXPECT_FALSE(store.flush());
}

TEST(QSettingsStore, AWritableFolderIsToldWithoutLeavingAnythingInIt) {
    QTemporaryDir dir;
    // Two levels that do not exist yet.
    const QString folder = dir.filePath("config/velmora");
    auto store = QSettingsStore::inFolder(folder);
    EXPECT_TRUE(store.writable());
    EXPECT_TRUE(
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    store.set("kelvray", "player1", "grand", "2000000");
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(fileText(folder + "/kelvray.ini").contains("grand=2000000"));
}

// A writer stores a consistent record again and again; killed at any moment,
// it leaves the old file or the new one, never a mix or a part.
TEST(QSettingsStore, AKilledWriterNeverLeavesATornFile) {
    QTemporaryDir dir;
    // A fixed seed, so the sleep before each kill follows the same sequence on every run.
    std::mt19937 gen(11);
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        // The helper program named by VELMORA_SETTINGS_WRITER stores records into the given folder
        // and prints a line after each store.
        writer.start(QStringLiteral(VELMORA_SETTINGS_WRITER), {dir.path()});
        ASSERT_TRUE(writer.waitForStarted());
        // The kill falls among the later stores: the first one may take a
        // while on a loaded machine, and a kill before it proves nothing.
        while (!writer.canReadLine()) ASSERT_TRUE(writer.waitForReadyRead(60000)) << round;
        ASSERT_EQ(writer.readLine().trimmed(), "stored");
        // Up to 39 ms, so the kill can fall at any point of a later store.
        QThread::msleep(gen() % 40);
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        writer.waitForFinished();

        ASSERT_TRUE(QFile::exists(dir.filePath("velmora.ini"))) << round;
        QSettings record(dir.filePath("velmora.ini"), QSettings::IniFormat);
        ASSERT_EQ(record.status(), QSettings::NoError);
        const QStringList keys = record.allKeys();
        // A whole record has 16 keys and its counters all equal games, with the player named n
        // followed by that number; any mix of two records would break this.
        ASSERT_EQ(keys.size(), 16) << round;
        const QString games = record.value("player1/games").toString();
        for (const char* key : {"bank", "wager", "total", "howmanyspins", "amountinvested"})
            EXPECT_EQ(record.value(QStringLiteral("player1/") + key).toString(), games) << key;
        EXPECT_EQ(record.value("player1/currentplayer").toString(), "n" + games);
    }
}

} // namespace
} // namespace velmora
