#include "platform/qt/single_instance.hpp"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QThread>
#include <QWidget>

namespace velmora::qt {

namespace {
QString socketName(const QString& lockFolder) {
    QString folder = QFileInfo(lockFolder).canonicalFilePath();
    if (folder.isEmpty()) folder = QDir::cleanPath(QDir(lockFolder).absolutePath());
    const QByteArray id = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("velmora-") + QString::fromLatin1(id.toHex().left(16)) +
           QStringLiteral(".sock");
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

SingleInstance::~SingleInstance() = default;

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

void SingleInstance::listen() {
    if (socketPath_.isEmpty()) return;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // One left by a killed owner: we hold the lock, so nobody listens there.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        qWarning("velmora: cannot listen on %s: %s", qPrintable(socketPath_),
                 qPrintable(server_->errorString()));
        server_.reset();
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        // A connection is the whole request.
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            s->abort();
            s->deleteLater();
            emit raiseRequested();
        }
    });
}

bool SingleInstance::tellOwner() const {
    if (socketPath_.isEmpty()) return false;
    QLocalSocket s;
    s.connectToServer(socketPath_);
    if (!s.waitForConnected(500)) return false;
    s.disconnectFromServer();
    return true;
}

bool claimOnlyCopy(SingleInstance& single) {
    switch (single.claim()) {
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
