// The one-copy lock: what a start finds in the settings folder, and what it
// leaves for the copy that runs.
#include "platform/qt/single_instance.hpp"
#include "qt_app.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace velmora::qt {
namespace {

using Claim = SingleInstance::Claim;
using namespace std::chrono_literals;

// A copy of the program's start in a process of its own (tools/single_holder).
struct Holder {
    explicit Holder(const QStringList& args) {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(VELMORA_SINGLE_HOLDER), args);
    }
    ~Holder() {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
    }
    // The next line it prints; empty when none comes within 10 s.
    QString line() {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(10000)) return {};
        return QString::fromLatin1(p.readLine()).trimmed();
    }
    void killHard() {
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
    }
    QProcess p;
};

struct Folders {
    Folders() {
        testing::app();
        QDir(dir.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner);
    }
    QStringList args(int patienceMs = 2000) const {
        return {config, run, QString::number(patienceMs)};
    }
    QByteArray lockText() const {
        QFile f(config + QStringLiteral("/velmora.lock"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeLock(const QByteArray& text) const {
        QDir().mkpath(config);
        QFile f(config + QStringLiteral("/velmora.lock"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
    QString config = dir.filePath(QStringLiteral("config/velmora"));
    QString run = dir.filePath(QStringLiteral("run"));
};

// A later start reaches the copy that runs, which is asked to come forward;
// it leaves the owner's lock as it found it.
TEST(SingleInstance, ALaterStartIsForwardedToTheRunningCopy) {
    Folders f;
    Holder owner(f.args());
    ASSERT_EQ(owner.line(), "ours");
    const QByteArray lock = f.lockText();
    ASSERT_TRUE(lock.startsWith(QByteArray::number(owner.p.processId()) + '\n')) << lock.data();

    {
        SingleInstance second(f.config, f.run);
        EXPECT_EQ(second.claim(), Claim::Forwarded);
    }
    EXPECT_EQ(owner.line(), "raised");
    EXPECT_EQ(f.lockText(), lock);
    EXPECT_EQ(owner.p.state(), QProcess::Running);
}

// Copies started together: one owns the lock, every other one reaches it.
TEST(SingleInstance, StartsTogetherLeaveOneOwner) {
    Folders f;
    std::vector<std::unique_ptr<Holder>> starts;
    for (int i = 0; i < 4; ++i) starts.push_back(std::make_unique<Holder>(f.args()));
    Holder* owner = nullptr;
    int forwarded = 0;
    for (auto& h : starts) {
        const QString said = h->line();
        if (said == "ours") {
            EXPECT_EQ(owner, nullptr) << "two owners";
            owner = h.get();
        } else {
            EXPECT_EQ(said, "forwarded");
            ++forwarded;
        }
    }
    ASSERT_NE(owner, nullptr);
    for (int i = 0; i < forwarded; ++i) EXPECT_EQ(owner->line(), "raised");
}

// What a start finds in the folder before it, and what it must make of it.
struct Found {
    const char* tag;
    const char* name;
    // Prepares the folders; may start an owner that lives through the claim.
    std::function<std::unique_ptr<Holder>(Folders&)> prepare;
    std::chrono::milliseconds patience;
    Claim expected;
};

void PrintTo(const Found& c, std::ostream* os) {
    *os << c.name;
}

std::unique_ptr<Holder> liveOwner(Folders& f) {
    auto h = std::make_unique<Holder>(f.args());
    EXPECT_EQ(h->line(), "ours");
    return h;
}

class WhatAStartFinds : public ::testing::TestWithParam<Found> {};

TEST_P(WhatAStartFinds, AndWhatItMakesOfIt) {
    const Found& c = GetParam();
    Folders f;
    std::unique_ptr<Holder> owner = c.prepare(f);
    const QByteArray before = f.lockText();

    SingleInstance start(f.config, f.run);
    EXPECT_EQ(start.claim(c.patience), c.expected);

    if (c.expected == Claim::Ours) {
        EXPECT_TRUE(
            f.lockText().startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        // The next start reaches this copy: a socket left behind was replaced.
        QSignalSpy raised(&start, &SingleInstance::raiseRequested);
        Holder next(f.args());
        EXPECT_EQ(next.line(), "forwarded");
        EXPECT_TRUE(raised.count() == 1 || raised.wait(5000));
    } else if (owner) {
        // A live owner's lock is never taken from it.
        EXPECT_EQ(f.lockText(), before);
        EXPECT_EQ(owner->p.state(), QProcess::Running);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SingleInstance, WhatAStartFinds,
    ::testing::Values(
        Found{"Nothing", "nothing", [](Folders&) { return nullptr; }, 0ms, Claim::Ours},
        Found{"AKilledOwner", "an owner killed with SIGKILL",
              [](Folders& f) {
                  liveOwner(f)->killHard();
                  EXPECT_TRUE(QFileInfo::exists(f.config + "/velmora.lock"));
                  return nullptr;
              },
              0ms, Claim::Ours},
        Found{"AnEmptyLockFile", "an empty lock file, as a crash while it was made leaves it",
              [](Folders& f) {
                  f.writeLock({});
                  return nullptr;
              },
              100ms, Claim::Ours},
        Found{"AnotherMachinesLockFile", "the lock file of a copy on another machine that is gone",
              [](Folders& f) {
                  f.writeLock("4194300\nvelmora\nelsewhere\n0123456789abcdef\nboot\n");
                  return nullptr;
              },
              100ms, Claim::Ours},
        Found{"AnUnreachableOwner", "a live owner that cannot be reached",
              [](Folders& f) {
                  auto h = liveOwner(f);
                  for (const QString& sock : QDir(f.run).entryList(QDir::System))
                      QFile::remove(f.run + '/' + sock);
                  return h;
              },
              200ms, Claim::Busy},
        Found{"AnOwnerWithAnOldLockFile", "a live owner whose lock file is old",
              [](Folders& f) {
                  auto h = liveOwner(f);
                  QFile lock(f.config + "/velmora.lock");
                  EXPECT_TRUE(lock.open(QIODevice::ReadWrite));
                  EXPECT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-3),
                                               QFileDevice::FileModificationTime));
                  return h;
              },
              200ms, Claim::Forwarded},
        Found{"NoSettingsFolder", "a settings folder that cannot be made",
              [](Folders& f) {
                  QFile file(f.dir.filePath("config"));
                  EXPECT_TRUE(file.open(QIODevice::WriteOnly)); // a file where the folder goes
                  return nullptr;
              },
              0ms, Claim::Unguarded}),
    [](const auto& info) { return std::string(info.param.tag); });

// The socket is the user's alone, and the lock and the socket go with the
// copy that made them.
TEST(SingleInstance, TheOwnersSocketIsPrivateAndBothGoAtItsEnd) {
    Folders f;
    QString socket;
    {
        SingleInstance owner(f.config, f.run);
        ASSERT_EQ(owner.claim(0ms), Claim::Ours);
        socket = owner.socketPath();
        ASSERT_TRUE(socket.startsWith(f.run + '/'));
        const QFileInfo info(socket);
        ASSERT_TRUE(info.exists());
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(info.permissions() & others, 0) << std::hex << int(info.permissions());
    }
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_FALSE(QFileInfo::exists(f.config + "/velmora.lock"));
}

// Each settings folder has its own lock and socket: copies that keep their
// records apart do not reach each other.
TEST(SingleInstance, OtherSettingsFoldersDoNotMeet) {
    Folders f;
    SingleInstance one(f.config, f.run);
    SingleInstance other(f.dir.filePath("other/velmora"), f.run);
    ASSERT_EQ(one.claim(0ms), Claim::Ours);
    ASSERT_EQ(other.claim(0ms), Claim::Ours);
    QSignalSpy oneRaised(&one, &SingleInstance::raiseRequested);
    QSignalSpy otherRaised(&other, &SingleInstance::raiseRequested);

    Holder next(f.args());
    EXPECT_EQ(next.line(), "forwarded");
    EXPECT_TRUE(oneRaised.wait(5000));
    EXPECT_EQ(otherRaised.count(), 0);
}

// Brought forward, a minimized full-screen window is shown full screen again
// and made active; a modal box in front of it takes the focus.
TEST(BringForward, ShowsTheWindowAgainInItsOwnState) {
    testing::app();
    QWidget window;
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_FALSE(window.isActiveWindow());

    bringForward(window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// At start the hint box may be up before the window is shown: the box is
// what comes forward.
TEST(BringForward, AModalBoxBeforeTheWindowComesForward) {
    testing::app();
    QWidget window;
    QMessageBox box(QMessageBox::Information, "Didov_velmora", "hint", QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The player has gone to another program's window.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    ASSERT_FALSE(box.isActiveWindow());

    bringForward(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace velmora::qt
