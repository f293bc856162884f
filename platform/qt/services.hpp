// The real display, shell and settings store, and a silent sound output.
#pragma once

#include "platform/display.hpp"
#include "platform/qt/warm_up.hpp"
#include "platform/settings_store.hpp"
#include "platform/sound.hpp"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QSettings;

namespace velmora::qt {

class QtFace;

class QtDisplay final : public Display {
  public:
    explicit QtDisplay(QtFace& face) : face_(face) {}
    int logicalDpi() const override;
    int screenWidth() const override;
    int screenHeight() const override;
    void changeResolution(int width, int height) override;
    void restoreResolution() override;

  private:
    QtFace& face_;
};

class DesktopShell final : public Shell {
  public:
    int openLink(const char* url) override;
};

// Settings in INI files under the user's config folder, one file per
// application name ("<folder>/<app>.ini"), values kept as text. Changes are
// held in memory until flush(), which replaces each changed file whole
// (a new file renamed over the old one), so a file is never left torn. A
// change that could not be written stays pending for the next flush.
class QSettingsStore final : public SettingsStore {
  public:
    // Files under "<config folder>/<organization>".
    explicit QSettingsStore(QString organization = QStringLiteral("velmora"));
    // That folder, without reading anything.
    static QString defaultFolder(const QString& organization = QStringLiteral("velmora"));
    // Files under an explicit folder (tests).
    static QSettingsStore inFolder(const QString& folder);
    ~QSettingsStore() override;
    QSettingsStore(QSettingsStore&&) noexcept;

    std::optional<std::string> get(std::string_view app, std::string_view section,
                                   std::string_view key) const override;
    void set(std::string_view app, std::string_view section, std::string_view key,
             std::string_view value) override;
    bool flush() override;
    bool writable() override;
    std::string location() const override;

    QString folder() const { return folder_; }

  private:
    struct FolderTag {};
    struct File {
        std::unique_ptr<QSettings> settings;
        bool changed = false; // set since it was last written
    };
    QSettingsStore(FolderTag, QString folder);
    QSettings* file(std::string_view app) const;
    QString path(std::string_view app) const;

    QString folder_;
    mutable std::map<std::string, File, std::less<>> files_;
};

} // namespace velmora::qt

#include "platform/resources.hpp"

namespace velmora::qt {

// Resources embedded in the program; files beside it. The program's folder
// is the executable's when that is writable, otherwise the user's runtime
// folder (XDG_RUNTIME_DIR, else the cache folder); chosen once.
class FileResources final : public Resources {
  public:
    // `executableFolder` stands in for the executable's folder (tests).
    explicit FileResources(QString executableFolder = {});
    // Starts copying these resources (type, name) on a thread of its own,
    // while the program does other things; a later load of one takes its copy.
    void preload(std::vector<std::pair<std::string, std::string>> resources);
    std::vector<std::uint8_t> load(std::string_view type, std::string_view name) override;
    std::string programFolder() override;
    bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    bool removeFile(const std::string& path) override;

  private:
    QString executableFolder_;
    std::string folder_;
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> preloaded_;
    std::optional<WarmUp> preloading_; // after what it fills, so it ends first
};

} // namespace velmora::qt
