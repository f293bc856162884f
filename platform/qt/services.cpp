#include "platform/qt/services.hpp"

#include "platform/qt/qt_face.hpp"
#include "platform/qt/qt_strings.hpp"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <sys/stat.h>

namespace velmora::qt {

int QtDisplay::logicalDpi() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(s->logicalDotsPerInch() + 0.5) : 96;
}
// While the machine is presented full screen it sees the 800 x 600 screen it
// asked for, as if the display mode had been switched.
int QtDisplay::screenWidth() const {
    if (face_.fullScreen()) return 800;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size().width() : 800;
}
int QtDisplay::screenHeight() const {
    if (face_.fullScreen()) return 600;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size().height() : 600;
}
void QtDisplay::changeResolution(int, int) {
    face_.setFullScreen(true);
}
void QtDisplay::restoreResolution() {
    face_.setFullScreen(false);
}

int DesktopShell::openLink(const char* url) {
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(url))) ? 0 : 2;
}

QString QSettingsStore::defaultFolder(const QString& organization) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + organization;
}

QSettingsStore::QSettingsStore(QString organization)
    : QSettingsStore(FolderTag{}, defaultFolder(organization)) {}

QSettingsStore::QSettingsStore(FolderTag, QString folder) : folder_(std::move(folder)) {}

QSettingsStore QSettingsStore::inFolder(const QString& folder) {
    return QSettingsStore(FolderTag{}, folder);
}

QSettingsStore::QSettingsStore(QSettingsStore&&) noexcept = default;

QSettingsStore::~QSettingsStore() {
    flush();
}

namespace {
// QSettings reads '/' and '\' in a name as a path into groups; such names,
// and empty ones, are not ours and are refused.
bool plainName(std::string_view s) {
    return !s.empty() && s.find('/') == std::string_view::npos &&
           s.find('\\') == std::string_view::npos;
}
bool validAddress(std::string_view app, std::string_view section, std::string_view key) {
    if (!plainName(app) || !plainName(section) || !plainName(key)) return false;
    // An application name becomes a file name.
    return app != "." && app != "..";
}
} // namespace

// Written only by flush(): QSettings would otherwise write on its own from
// the event loop, and a flush could not tell what it wrote.
class HeldSettings final : public QSettings {
  public:
    using QSettings::QSettings;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::UpdateRequest) return true;
        return QSettings::event(e);
    }
};

QString QSettingsStore::path(std::string_view app) const {
    return folder_ + QLatin1Char('/') + qs(app) + QStringLiteral(".ini");
}

QSettings* QSettingsStore::file(std::string_view app) const {
    auto it = files_.find(app);
    if (it == files_.end()) {
        auto s = std::make_unique<HeldSettings>(path(app), QSettings::IniFormat);
        // Write by a new file renamed over the old, or not at all.
        s->setAtomicSyncRequired(true);
        it = files_.emplace(std::string(app), File{std::move(s)}).first;
    }
    return it->second.settings.get();
}

std::optional<std::string> QSettingsStore::get(std::string_view app, std::string_view section,
                                               std::string_view key) const {
    if (!validAddress(app, section, key)) return std::nullopt;
    QSettings* s = file(app);
    const QString k = qs(section) + QLatin1Char('/') + qs(key);
    if (!s->contains(k)) return std::nullopt;
    const QVariant v = s->value(k);
    // A hand-edited value with an unquoted comma reads as a list of texts.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", ")).toStdString();
    // Anything that is not text ("@Variant(...)" and the like) reads as empty.
    if (!v.canConvert<QString>()) return std::string();
    return v.toString().toStdString();
}

void QSettingsStore::set(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view value) {
    if (!validAddress(app, section, key)) return;
    file(app)->setValue(qs(section) + QLatin1Char('/') + qs(key), qs(value));
    files_.find(app)->second.changed = true;
}

namespace {
// The file a path names, by its identity on the disk; none when missing.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}
} // namespace

bool QSettingsStore::flush() {
    bool kept = true;
    for (auto& [app, f] : files_) {
        if (!f.changed) continue;
        // QSettings keeps the first error it meets for good, and a file it
        // could not read hides a later write error, so its status cannot say
        // whether this write happened. The file can: a write replaces it
        // with a new one.
        const auto before = fileIdentity(path(app));
        f.settings->sync();
        const auto after = fileIdentity(path(app));
        if (after && after != before)
            f.changed = false;
        else
            kept = false;
    }
    return kept;
}

bool QSettingsStore::writable() {
    // Tried, not judged from permission bits, which the superuser passes
    // and a read-only file system does not.
    if (!QDir().mkpath(folder_)) return false;
    QTemporaryFile probe(folder_ + QStringLiteral("/.velmora-XXXXXX"));
    return probe.open();
}

std::string QSettingsStore::location() const {
    return QDir::toNativeSeparators(folder_).toStdString();
}

} // namespace velmora::qt

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cstdio>

namespace velmora::qt {

namespace {
std::vector<std::uint8_t> resourceBytes(std::string_view type, std::string_view name) {
    const QResource r(QStringLiteral(":/") + qs(type) + QLatin1Char('/') + qs(name));
    if (!r.isValid() || r.size() == 0) return {};
    // A stored resource is copied once, straight from the program's image.
    if (r.compressionAlgorithm() == QResource::NoCompression) {
        const uchar* d = r.data();
        return std::vector<std::uint8_t>(d, d + r.size());
    }
    const QByteArray b = r.uncompressedData();
    return std::vector<std::uint8_t>(b.begin(), b.end());
}

} // namespace

FileResources::FileResources(QString executableFolder)
    : executableFolder_(std::move(executableFolder)) {}

void FileResources::preload(std::vector<std::pair<std::string, std::string>> resources) {
    if (preloading_) preloading_->wait();
    preloading_.emplace([this, resources = std::move(resources)] {
        for (const auto& [type, name] : resources)
            preloaded_[{type, name}] = resourceBytes(type, name);
    });
}

std::vector<std::uint8_t> FileResources::load(std::string_view type, std::string_view name) {
    if (preloading_) preloading_->wait();
    const auto it = preloaded_.find(std::pair{std::string(type), std::string(name)});
    if (it == preloaded_.end()) return resourceBytes(type, name);
    std::vector<std::uint8_t> bytes = std::move(it->second);
    preloaded_.erase(it);
    return bytes;
}

namespace {
bool writableFolder(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}
} // namespace

std::string FileResources::programFolder() {
    if (!folder_.empty()) return folder_;
    QString dir =
        executableFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : executableFolder_;
    if (!writableFolder(dir)) {
        dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!writableFolder(dir)) {
            dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
            QDir().mkpath(dir);
        }
    }
    folder_ = QDir::cleanPath(dir).toStdString();
    return folder_;
}

bool FileResources::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Written beside the old file and moved over it in one step, so a reader
    // never meets half a file. Not forced to the disk, which can take a slow
    // disk many milliseconds at start: the file is written again at each start.
    QTemporaryFile f(QString::fromStdString(path) + QStringLiteral(".XXXXXX"));
    if (!f.open()) return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (f.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !f.flush())
        return false;
    if (::rename(QFile::encodeName(f.fileName()).constData(), path.c_str()) != 0) return false;
    f.setAutoRemove(false);
    return true;
}

bool FileResources::removeFile(const std::string& path) {
    return QFile::remove(QString::fromStdString(path));
}

} // namespace velmora::qt
