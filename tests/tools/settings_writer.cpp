// Stores a consistent player record again and again until killed: every
// number of round k is k, the name "n<k>". Says "stored" once the first
// record is whole on the disk.
#include "platform/qt/services.hpp"
#include "shell/player_record.hpp"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    auto store = velmora::qt::QSettingsStore::inFolder(QString::fromLocal8Bit(argv[1]));
    for (velmora::i16 k = 1;; k = static_cast<velmora::i16>(k % 30000 + 1)) {
        velmora::Module g;
        g.howmanyspins = k;
        g.amountinvested = g.wager = g.total = g.bank = g.games = k;
        g.currentplayer = velmora::EmptyOr("n" + std::to_string(k));
        velmora::storePlayerRecord(g, store, "player1");
        // The first record is in place: from here on a kill finds a file.
        if (k == 1) {
            std::puts("stored");
            std::fflush(stdout);
        }
    }
}
