#include "platform/qt/single_instance.hpp"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmora::qt {

namespace {
QString socketName(const QString& lockFolder) {
    QString folder = QFileInfo(lockFolder).canonicalFilePath();
    if (folder.isEmpty()) folder = QDir::cleanPath(QDir(lockFolder).absolutePath());
    const QByteArray id = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("velmora-") + QString::fromLatin1(id.toHex().left(16)) +
           QStringLiteral(".sock");
}

// A Unix socket's address; false when the path is too long for one.
bool address(const QString& path, sockaddr_un& a) {
    const QByteArray p = QFile::encodeName(path);
    a = {};
    a.sun_family = AF_UNIX;
    if (p.size() >= static_cast<qsizetype>(sizeof a.sun_path)) return false;
    std::memcpy(a.sun_path, p.constData(), static_cast<std::size_t>(p.size()));
    return true;
}

void warnNoSocket(const QString& path, const char* why) {
    qWarning("velmora: cannot listen on %s: %s", qPrintable(path), why);
}
} // namespace

SingleInstance::SingleInstance(QString lockFolder, QString socketFolder)
    : lockFolder_(std::move(lockFolder)), lock_(lockFolder_ + QStringLiteral("/velmora.lock")) {
    QDir().mkpath(lockFolder_);
    if (!socketFolder.isEmpty())
        socketPath_ = socketFolder + QLatin1Char('/') + socketName(lockFolder_);
    // Held for the whole run: never stale by age, only when its owner is gone.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (listening_ < 0) return;
    notifier_.reset();
    ::close(listening_);
    ::unlink(QFile::encodeName(socketPath_).constData());
}

QString SingleInstance::lockPath() const {
    return lockFolder_ + QStringLiteral("/velmora.lock");
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds patience) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // A lock whose owner is gone (killed, crashed) is taken over here.
        if (lock_.tryLock(0)) {
            listen();
            return Claim::Ours;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            qWarning("velmora: cannot make the lock %s; more than one copy may run",
                     qPrintable(lockPath()));
            return Claim::Unguarded;
        }
        if (tellOwner()) return Claim::Forwarded;
        if (waited.elapsed() >= patience.count()) break;
        QThread::msleep(50);
    }
    // Nobody answers. A lock file that does not name a live owner in a form
    // Qt reads (left empty by a crash while it was made, or written on
    // another machine) goes when no process holds it open; a live owner's
    // file stays, as the removal takes that owner's file lock first.
    if (lock_.removeStaleLockFile() && lock_.tryLock(0)) {
        listen();
        return Claim::Ours;
    }
    return Claim::Busy;
}

// A plain Unix socket: Qt's local sockets would bring the network library,
// and its start, into every start of the program.
void SingleInstance::listen() {
    if (socketPath_.isEmpty()) return;
    sockaddr_un final{};
    if (!address(socketPath_, final)) return warnNoSocket(socketPath_, "path too long");
    // Bound in a folder only this user can enter and moved into place once
    // it is the user's alone, so nobody else can ever connect.
    QTemporaryDir hidden(QFileInfo(socketPath_).absolutePath() + QStringLiteral("/velmora-XXXXXX"));
    sockaddr_un bound{};
    if (!hidden.isValid() || !address(hidden.filePath(QStringLiteral("s")), bound))
        return warnNoSocket(socketPath_, "no private folder beside it");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return warnNoSocket(socketPath_, std::strerror(errno));
    // One left by a killed owner: we hold the lock, so nobody listens there.
    ::unlink(final.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0 ||
        ::chmod(bound.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0 ||
        ::rename(bound.sun_path, final.sun_path) != 0) {
        const int e = errno;
        ::close(fd);
        return warnNoSocket(socketPath_, std::strerror(e));
    }
    listening_ = fd;
    // Requests are answered on this object's thread, which the claim may
    // not run on; one that comes first waits in the socket.
    QMetaObject::invokeMethod(this, [this] {
        notifier_ = std::make_unique<QSocketNotifier>(listening_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { answer(); });
    });
}

void SingleInstance::answer() {
    // A connection is the whole request.
    for (int c; (c = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        ::close(c);
        emit raiseRequested();
    }
}

bool SingleInstance::tellOwner() const {
    sockaddr_un a{};
    if (socketPath_.isEmpty() || !address(socketPath_, a)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // An owner too busy to take it within half a second counts as not there.
    const timeval patience{0, 500000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const bool reached = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return reached;
}

bool mayRun(SingleInstance::Claim claim) {
    switch (claim) {
    case SingleInstance::Claim::Ours:
    case SingleInstance::Claim::Unguarded:
        return true;
    case SingleInstance::Claim::Forwarded:
        return false;
    case SingleInstance::Claim::Busy:
        QMessageBox::information(nullptr, QStringLiteral("Didov_velmora"),
                                 QStringLiteral("Velmora is already running."));
        return false;
    }
    return false;
}

void bringForward(QWidget& window) {
    if (window.isVisible()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace velmora::qt
