// One running copy per settings folder. Two copies would overwrite each
// other's record at exit, and the first to leave would delete the tune file
// the other still plays from.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace velmora::qt {

class SingleInstance final : public QObject {
    Q_OBJECT
  public:
    enum class Claim {
        Ours,      // this copy holds the lock: go on
        Forwarded, // another copy runs and was asked to come forward
        Busy,      // another copy holds the lock and could not be reached
        Unguarded, // no lock can be made here (folder not writable): go on without
    };

    // The lock is "velmora.lock" in `lockFolder`; the running copy listens on
    // a socket in `socketFolder` named after the lock folder, so that each
    // lock has exactly one socket and a stale one may be removed safely.
    SingleInstance(QString lockFolder, QString socketFolder);
    ~SingleInstance() override;

    // Takes the lock, or reaches the copy that holds it. A copy that took
    // the lock a moment ago may not listen yet: it is given `patience`.
    // It may run on another thread; the owner's requests are answered on
    // this object's.
    Claim claim(std::chrono::milliseconds patience = std::chrono::milliseconds(2000));

    QString lockPath() const;
    QString socketPath() const { return socketPath_; }

  signals:
    // Another start asked this copy (the owner) to come forward.
    void raiseRequested();

  private:
    void listen();
    void answer();
    bool tellOwner() const;

    QString lockFolder_;
    QString socketPath_;
    QLockFile lock_;
    int listening_ = -1; // the owner's socket
    std::unique_ptr<QSocketNotifier> notifier_;
};

// What the program makes of its claim. False when another copy runs: it was
// asked to come forward, or the player is told, and this copy must leave
// before it reads or writes anything.
bool mayRun(SingleInstance::Claim claim);

// Shows a window again (out of the task bar, in the state it had) and makes
// it, or the modal box in front of it, the active window.
void bringForward(QWidget& window);

} // namespace velmora::qt
