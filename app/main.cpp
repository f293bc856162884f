// Builds the real services and the machine, runs the start-up and the event
// loop, and sees that every way out runs the shut-down.
#include "common/money.hpp"
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/sdl_sound.hpp"
#include "platform/qt/secondary_windows.hpp"
#include "platform/qt/services.hpp"
#include "platform/qt/single_instance.hpp"
#include "platform/qt/warm_up.hpp"
#include "platform/random.hpp"
#include "shell/sound_bank.hpp"
#include "shell/startup.hpp"
#include "shell/velmora.hpp"

#include <QApplication>
#include <QLocale>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Signals arrive on a socket pair so that the shut-down runs inside the
// event loop, never inside the signal handler.
int g_signalFds[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(g_signalFds[0], &b, 1);
    errno = saved;
}

bool installSignalPipe() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalFds) != 0)
        return false;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Until QApplication exists on this thread, no other thread touches Qt (no
    // QObject, image, thread pool, stream, font database or D-Bus): the first
    // thread that does becomes Qt's main thread, and the window made here
    // would never answer. The threads started before it handle plain bytes.
    const bool signalsCaught = installSignalPipe();
    velmora::qt::tellNoSessionBus();                      // before any thread reads the environment
    velmora::qt::WarmUp fonts(velmora::qt::readFontList); // fontconfig only
    // The pictures the program carries are read meanwhile, as plain bytes.
    auto baked = std::async(std::launch::async, [] {
        return velmora::qt::Art::Baked::read(velmora::qt::bakedPictures());
    });
    QApplication app(argc, argv);
    fonts.wait();
    const velmora::qt::WarmUp fontDatabase(velmora::qt::fillFontDatabase);
    const velmora::qt::WarmUp bus(velmora::qt::connectSessionBus);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    // Dollar captions use the decimal separator of the user's locale.
    velmora::setDecimalSeparator(QLocale::system().decimalPoint().toStdString());
    // One copy at a time: a second start leaves before the record is read or
    // the tune file written. The claim, which waits for the disk, is made on
    // a thread while the face is made.
    velmora::qt::SingleInstance single(
        velmora::qt::QSettingsStore::defaultFolder(),
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    auto claim = std::async(std::launch::async, [&single] { return single.claim(); });
    // The clips and the tune the start-up loads are copied meanwhile.
    velmora::qt::FileResources resources;
    std::vector<std::pair<std::string, std::string>> loaded{{"MIDI", "1"}};
    for (const velmora::BankEntry& e : velmora::bankEntries())
        loaded.emplace_back("WAVE", e.resource);
    resources.preload(std::move(loaded));

    velmora::qt::Art art(baked.get());
    velmora::qt::QtFace mainFace(&art);
    velmora::qt::DesktopFace face(mainFace);
    if (!velmora::qt::mayRun(claim.get())) return 0;
    // Falls back to silence, with one line on the log, when there is no sound device.
    // SDL starts once the window has shown (a clip played before then is heard
    // from its start as the device opens), or after a second if it never
    // paints; and then only when there is something to hear, so that with the
    // sound off it is never loaded, and its start (which may fork a D-Bus
    // launcher) does not run beside the first click.
    velmora::qt::SdlSound sound({}, velmora::qt::defaultSoundfont, std::chrono::seconds(3),
                                velmora::qt::SdlSound::Start::later);
    mainFace.afterFirstPaint([&] { sound.beginWhenHeard(); });
    QTimer::singleShot(1000, &mainFace.view(), [&] { sound.beginWhenHeard(); });
    auto random = velmora::makeSystemRandom();
    velmora::qt::QSettingsStore store;
    velmora::qt::QtDisplay display(mainFace);
    velmora::qt::DesktopShell shell;
    velmora::Module module;
    velmora::Velmora machine(
        velmora::Services{face, sound, *random, store, display, shell, resources}, module);
    QObject::connect(&single, &velmora::qt::SingleInstance::raiseRequested, &mainFace.view(),
                     [&] { velmora::qt::bringForward(mainFace.view()); });

    bool starting = true;
    bool quitAsked = false;
    // The same shut-down as the window's close box. Inside a running game or
    // card bet the machine holds it until the money has moved, then ends.
    auto shutDown = [&] {
        if (mainFace.ended()) return;
        velmora::Event e;
        e.kind = velmora::EventKind::QueryUnload;
        mainFace.deliver(e);
        if (mainFace.ended()) QApplication::quit();
    };
    auto askQuit = [&] {
        if (starting) {
            // The record is not read yet: finish the start-up, then leave.
            quitAsked = true;
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
            return;
        }
        shutDown();
    };

    std::unique_ptr<QSocketNotifier> notifier;
    if (signalsCaught) {
        notifier = std::make_unique<QSocketNotifier>(g_signalFds[1], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [&] {
            char buf[16];
            while (::read(g_signalFds[1], buf, sizeof buf) > 0) {}
            askQuit();
        });
    }
    // Session end: store the record when asked to save, and shut down on quit.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [&](QSessionManager&) {
        if (starting || mainFace.ended()) return;
        velmora::Event e;
        e.kind = velmora::EventKind::Save;
        mainFace.deliver(e);
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&] { shutDown(); });

    face.loadWindow("velmora");
    starting = false;
    if (mainFace.ended()) return 0; // refused at the screen check
    if (quitAsked) {
        shutDown();
        return 0;
    }
    return QApplication::exec();
}
