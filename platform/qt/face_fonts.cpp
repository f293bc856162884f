#include "platform/qt/face_fonts.hpp"

#include <QFontDatabase>
#include <QStringList>

#include <map>

namespace velmora::qt {

QFont installedTwin(QFont font) {
    // Used on the UI thread only; the installed fonts do not change while
    // the program runs.
    static std::map<QString, QString> twins;
    const QString family = font.family();
    auto it = twins.find(family);
    if (it == twins.end()) {
        // Installed families by their lower-case names, without the foundry
        // Qt adds where two foundries make one family ("Z003 [urw]").
        std::map<QString, QString> installed;
        for (const QString& f : QFontDatabase::families()) {
            const QString name = f.section(QStringLiteral(" ["), 0, 0);
            installed.emplace(name.toLower(), name);
        }
        QString twin = family;
        if (!installed.contains(family.toLower())) {
            for (const QString& s : QFont::substitutes(family)) {
                if (const auto found = installed.find(s.toLower()); found != installed.end()) {
                    twin = found->second;
                    break;
                }
            }
        }
        it = twins.emplace(family, twin).first;
    }
    font.setFamily(it->second);
    return font;
}

void registerFontSubstitutes() {
    // fontconfig already maps the first two on Debian; saying so here keeps
    // the face the same where its rules are missing.
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"),
                               {QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("Nimbus Sans Narrow"),
                                QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Matura MT Script Capitals"),
        {QStringLiteral("Z003"), QStringLiteral("URW Chancery L"), QStringLiteral("DejaVu Serif")});
}

} // namespace velmora::qt
