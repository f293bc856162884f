// One secondary window built from its layout table, and its controls.
#include "platform/qt/secondary_windows.hpp"

#include "platform/qt/face_look.hpp"
#include "platform/qt/window_controls.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace velmora::qt {

using namespace window_controls;

namespace window_controls {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
int px(int twips) {
    return (twips + kTwips / 2) / kTwips;
}

// Carriage returns are the system's line breaks.
QString lines(std::string_view s) {
    // The two-character pair is replaced first, so a "\r\n" becomes one line break and not two.
    QString t = qs(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    return t;
}

} // namespace window_controls

namespace {

// Reads rgb as 0xRRGGBB and ignores any bits above the low 24: 0xFFFF00 gives red 255, green 255,
// blue 0. Callers check for layout::kNone before calling.
QColor colour(int rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A control without a font of its own has the toolkit's default, not the
// font of the frame that holds it.
QFont fontOf(const layout::WFont& f) {
    // An empty family and a size of zero or less both fall back to the toolkit default of MS Sans
    // Serif at 8.25 points.
    QFont font(f.family.empty() ? QStringLiteral("MS Sans Serif") : qs(f.family));
    font.setPointSizeF(f.points > 0 ? f.points : 8.25);
    font.setBold(f.bold);
    return font;
}

// A label's single border: a thin black line, whatever the caption's colour.
class BorderedLabel final : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // The line is drawn after the label has painted, so it lies over any filled ground. The
    // rectangle is pulled in by one pixel on the right and bottom so that those edges fall inside
    // the widget.
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Splits a statistic such as "Games Played      42" or "Returned To
// Player     % 93" into its words and the figure after them (after the last
// run of blanks, or the last blank); false when it ends in no figure.
bool splitFigure(const QString& text, QString& words, QString& figure) {
    // Tracing "Returned To Player     % 93": the last double blank lies inside the run before "%",
    // so words is "Returned To Player" and figure is "% 93". With no double blank, the text after
    // the last single blank must parse as a whole number. A lone figure such as "42" has no blank
    // and gives false.
    const QString t = text.trimmed();
    if (t.isEmpty() || !t.back().isDigit()) return false;
    int cut = static_cast<int>(t.lastIndexOf(QStringLiteral("  ")));
    if (cut < 0) {
        cut = static_cast<int>(t.lastIndexOf(QChar(' ')));
        if (cut < 0) return false;
        bool number = false;
        t.mid(cut + 1).toLongLong(&number);
        if (!number) return false;
    }
    words = t.left(cut).trimmed();
    // On the double-blank path, the figure is only known to end in a digit, so it may hold signs
    // such as "%".
    figure = t.mid(cut).trimmed();
    return !words.isEmpty();
}

// The least room, in pixels, that needed() keeps between the words and the figure.
constexpr int kFigureGap = 6;

// A value box whose figure stands at its right edge, so that the figures of
// a column of such boxes line up whatever their words.
class FigureLabel final : public QLabel {
  public:
    using QLabel::QLabel;
    // The width the caption needs in `font`.
    int needed(const QFont& font) const {
        const QFontMetrics fm(font);
        QString words, figure;
        if (!splitFigure(text(), words, figure)) return fm.horizontalAdvance(text());
        // Measures the words and the figure without their blanks, because paintEvent draws them
        // apart and never draws the blanks.
        return fm.horizontalAdvance(words) + kFigureGap + fm.horizontalAdvance(figure);
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QString words, figure;
        // A caption with no figure is painted as an ordinary label.
        if (!splitFigure(text(), words, figure)) return QLabel::paintEvent(e);
        // QFrame::paintEvent draws only the frame and ground, so the text is not drawn twice.
        QFrame::paintEvent(e);
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        // Both parts are drawn in the same rectangle, inset by 2 pixels a side, so the words take
        // its left edge and the figure its right.
        const QRect r = contentsRect().adjusted(2, 0, -2, 0);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, words);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, figure);
    }
};

// Room kept between a caption and its window's edge.
constexpr int kEdgeMargin = 4;

// Every caption hangs from the top. Left, and any value not listed, falls to left alignment.
Qt::Alignment alignOf(layout::WAlign a) {
    switch (a) {
    case layout::WAlign::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case layout::WAlign::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case layout::WAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Only the colours the spec sets are changed. The ground is filled only when a back colour is
// given; otherwise whatever lies beneath shows through.
void paint(QWidget* w, const layout::WControl& spec, QPalette::ColorRole foreRole,
           QPalette::ColorRole backRole) {
    QPalette p = w->palette();
    if (spec.fore != layout::kNone) p.setColor(foreRole, colour(spec.fore));
    if (spec.back != layout::kNone) {
        p.setColor(backRole, colour(spec.back));
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

// The floor for every shrinking loop in fitCaption. Each step takes off half a point, so a loop
// ends once the size reaches this value or goes just below it.
constexpr double kSmallestPoints = 6.5;

// Option buttons lie close together as designed: a smaller mark, nearer its caption.
class CompactOptions final : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // These sizes are in pixels. Every other metric comes from the base style.
        if (metric == PM_RadioButtonLabelSpacing) return 3;
        if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

namespace window_controls {

// Shows a caption whole in its control's designed size, as the player should
// see it with the fonts at hand: a one-line caption first squeezes its runs
// of blanks, a button caption may take a second line, and only then does the
// font grow smaller. The designed font is kept to start from at every change.
void fitCaption(QWidget* w) {
    // The first call stores the font as "designFont". Each later call starts again from that
    // stored font, so fitting twice, or after a resize, does not keep shrinking the type.
    QVariant design = w->property("designFont");
    if (!design.isValid()) {
        w->setProperty("designFont", w->font());
        design = w->font();
    }
    QFont font = design.value<QFont>();
    w->setFont(font);
    const int width = w->width();
    const int height = w->height();

    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A label showing a picture has no caption to fit.
        if (!label->pixmap().isNull()) return;
        const QString text = label->text();
        QFontMetrics fm(font);
        // A label with room for two or more lines wraps its words and keeps the designed font.
        // Only a one-line label is squeezed or shrunk.
        const bool oneLine = label->contentsRect().height() < 2 * fm.lineSpacing();
        label->setWordWrap(!oneLine);
        if (!oneLine) return;
        const int room = label->contentsRect().width() - 2;
        auto* figures = dynamic_cast<FigureLabel*>(label);
        // Only a FigureLabel can pass this cast; any other label goes on to the blank squeeze.
        if (figures) {
            // Its blanks are not drawn: only the type can grow smaller.
            while (figures->needed(font) > room - 4 && font.pointSizeF() > kSmallestPoints)
                font.setPointSizeF(font.pointSizeF() - 0.5);
            // The extra 4 pixels of slack keep the figure off the box's edge.
            label->setFont(font);
            return;
        }
        int advance = fm.horizontalAdvance(text);
        const int blanks = static_cast<int>(text.count(QChar(' ')));
        // Negative word spacing spreads the overflow over the blanks, but never more than 0.6 of a
        // blank's width each. Example: room 100, advance 112, 4 blanks and a blank 4 wide give
        // max(-2.4, -3) = -2.4. A single blank is not squeezed.
        if (advance > room && blanks > 1) {
            const double squeeze =
                std::max(-0.6 * fm.horizontalAdvance(QChar(' ')), double(room - advance) / blanks);
            font.setWordSpacing(squeeze);
            advance = QFontMetrics(font).horizontalAdvance(text);
        }
        // Whatever the squeeze left over is taken by smaller type.
        while (advance > room && font.pointSizeF() > kSmallestPoints) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            advance = QFontMetrics(font).horizontalAdvance(text);
        }
        label->setFont(font);
        return;
    }
    if (auto* option = qobject_cast<QRadioButton*>(w)) {
        // The font is set on each step because sizeHint is measured with the widget's own font,
        // mark included.
        while (option->sizeHint().width() > width && font.pointSizeF() > kSmallestPoints) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            option->setFont(font);
        }
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        // Starts from the "caption" property set in build, not from text(), which may already hold
        // a break added by an earlier fit.
        const QString caption = button->property("caption").toString();
        // 8 pixels of width and 2 of height are kept clear for the button's frame.
        const int room = width - 8;
        auto fits = [&](const QFont& f, const QString& t) {
            QFontMetrics fm(f);
            const QStringList rows = t.split(QChar('\n'));
            int widest = 0;
            for (const QString& r : rows) widest = std::max(widest, fm.horizontalAdvance(r));
            return widest <= room && rows.size() * fm.lineSpacing() <= height - 2;
        };
        QString text = caption;
        if (!fits(font, text)) {
            // Break at the blank run nearest the middle.
            const int middle = static_cast<int>(caption.size()) / 2;
            int best = -1;
            for (int i = 0; i < caption.size(); ++i)
                if (caption[i] == QChar(' ') &&
                    (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
                    best = i;
            if (best >= 0) {
                // The break takes the whole run of blanks, so neither line starts or ends with
                // one.
                int end = best;
                while (end < caption.size() && caption[end] == QChar(' ')) ++end;
                int start = best;
                while (start > 0 && caption[start - 1] == QChar(' ')) --start;
                const QString broken = caption.left(start) + QChar('\n') + caption.mid(end);
                // The break is kept only if it fits at the designed size. Otherwise the single
                // line is shrunk instead.
                if (fits(font, broken)) text = broken;
            }
        }
        while (!fits(font, text) && font.pointSizeF() > kSmallestPoints)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        button->setFont(font);
        button->setText(text);
        return;
    }
    if (auto* note = qobject_cast<QPlainTextEdit*>(w)) {
        // A note keeps its own line breaks. It fits when its widest row clears 6 pixels of margin
        // and its rows need at most one line more than the box's height.
        note->setLineWrapMode(QPlainTextEdit::NoWrap);
        const QStringList rows = note->toPlainText().split(QChar('\n'));
        auto fits = [&](const QFont& f) {
            QFontMetrics fm(f);
            int widest = 0;
            for (const QString& r : rows) widest = std::max(widest, fm.horizontalAdvance(r));
            return widest <= width - 6 &&
                   rows.size() * fm.lineSpacing() <= height + fm.lineSpacing();
        };
        while (!fits(font) && font.pointSizeF() > kSmallestPoints)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        note->setFont(font);
    }
}

} // namespace window_controls

// ------------------------------------------------------------ SecondaryWindow

SecondaryWindow::SecondaryWindow(const layout::WindowSpec& spec, Deliver deliver,
                                 const WindowPictures& pictures)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      name(spec.name), deliver_(std::move(deliver)) {
    setObjectName(qs(spec.name));
    setWindowTitle(qs(spec.caption));
    // Sizes and position in the spec are in twips and are converted with px.
    setFixedSize(px(spec.clientWidth), px(spec.clientHeight));
    move(px(spec.left), px(spec.top));
    if (!QApplication::windowIcon().isNull()) setWindowIcon(QApplication::windowIcon());
    if (spec.back != layout::kNone) {
        QPalette p = palette();
        p.setColor(QPalette::Window, colour(spec.back));
        setPalette(p);
        setAutoFillBackground(true);
    }
    // The picture is fetched only when the spec names one and a pictures callback was given.
    if (!spec.picture.empty() && pictures) picture_ = pictures(spec.picture);
    faceGround_ = spec.faceGround;
    build(spec);
}

Event SecondaryWindow::event(EventKind kind, const std::string& control, int index) const {
    Event e;
    e.kind = kind;
    e.window = name;
    e.name = control;
    e.index = index;
    return e;
}

void SecondaryWindow::build(const layout::WindowSpec& spec) {
    for (const layout::WControl& c : spec.controls) {
        QWidget* parent = this;
        // The frame is found by name among the controls built so far, so it must come before its
        // contents in spec.controls. If several controls share that name, the last in controls_'
        // order wins. If none matches, the window stays the parent.
        if (!c.container.empty()) {
            for (const auto& [key, w] : controls_)
                if (key.first == c.container) parent = w;
        }
        QWidget* w = nullptr;
        // The name and index are copied because the click lambdas keep them after spec is gone.
        const std::string controlName(c.name);
        const int index = c.index;
        switch (c.kind) {
        case layout::WKind::Frame: {
            auto* box = new QGroupBox(qs(c.caption), parent);
            paint(box, c, QPalette::WindowText, QPalette::Window);
            if (spec.faceGround) box->setStyleSheet(look::frame(colour(c.fore)));
            w = box;
            break;
        }
        case layout::WKind::Label: {
            QLabel* label = nullptr;
            // A figure label takes precedence over a border. The drawn border is used only without
            // faceGround, where no style sheet gives one.
            if (c.figureAtRight)
                label = new FigureLabel(qs(c.caption), parent);
            else if (c.border && !spec.faceGround)
                label = new BorderedLabel(qs(c.caption), parent);
            else
                label = new QLabel(qs(c.caption), parent);
            label->setAlignment(alignOf(c.align));
            label->setWordWrap(true);
            if (c.border) label->setContentsMargins(2, 1, 1, 1);
            if (c.border && spec.faceGround) {
                label->setAutoFillBackground(false);
                // A value box: cream, or a gold card where a note's ground is yellow.
                label->setStyleSheet(look::valueBox(colour(c.fore), c.back == 0xFFFF00));
                // Figure boxes and short boxes centre their caption vertically but keep its
                // horizontal alignment.
                if (c.figureAtRight || label->height() < 30)
                    label->setAlignment((alignOf(c.align) & Qt::AlignHorizontal_Mask) |
                                        Qt::AlignVCenter);
            }
            // A caption that starts at the window's own edge keeps off it.
            if (c.container.empty() && c.left == 0 && c.align == layout::WAlign::Left)
                label->setContentsMargins(kEdgeMargin, 0, 0, 0);
            paint(label, c, QPalette::WindowText, QPalette::Window);
            w = label;
            break;
        }
        case layout::WKind::TextBox: {
            auto* edit = new QLineEdit(qs(c.caption), parent);
            // The event filter and the textBoxes_ entry together route this box's key presses
            // through eventFilter, so they can be delivered and changed.
            edit->installEventFilter(this);
            textBoxes_[edit] = {controlName, index};
            paint(edit, c, QPalette::Text, QPalette::Base);
            if (spec.faceGround)
                edit->setStyleSheet(QStringLiteral("QLineEdit { %1 padding-left: 2px; }")
                                        .arg(look::entryBox(Qt::black, QColor(255, 252, 236))));
            w = edit;
            break;
        }
        case layout::WKind::NoteBox: {
            auto* note = new QPlainTextEdit(lines(c.caption), parent);
            note->setReadOnly(true);
            note->setFrameShape(QFrame::NoFrame);
            note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            note->setFocusPolicy(Qt::NoFocus);
            note->document()->setDocumentMargin(1);
            paint(note, c, QPalette::Text, QPalette::Base);
            if (spec.faceGround)
                note->setStyleSheet(
                    QStringLiteral("QPlainTextEdit { %1 }")
                        .arg(look::entryBox(colour(c.fore), QColor(255, 240, 170))));
            w = note;
            break;
        }
        case layout::WKind::CommandButton: {
            auto* button = new QPushButton(qs(c.caption), parent);
            // With auto-default off, focus never moves the default; Enter is handled in
            // keyPressEvent instead.
            button->setAutoDefault(false);
            paint(button, c, QPalette::ButtonText, QPalette::Button);
            if (spec.faceGround)
                button->setStyleSheet(
                    look::goldPlate(colour(c.fore != layout::kNone ? c.fore : 0x000000)));
            connect(button, &QPushButton::clicked, this, [this, controlName, index] {
                Event e = event(EventKind::Click, controlName, index);
                deliver_(e);
            });
            if (c.isDefault) {
                defaultButton_ = button;
                button->setDefault(true);
            }
            if (c.isCancel) cancelButton_ = button;
            w = button;
            break;
        }
        case layout::WKind::OptionButton: {
            auto* option = new QRadioButton(qs(c.caption), parent);
            if (spec.faceGround) {
                option->setStyleSheet(look::option(colour(c.fore)));
            } else {
                // One CompactOptions style is shared by every option in the window. Parenting it
                // to the window ties its lifetime to the window.
                if (!compact_) {
                    compact_ = new CompactOptions;
                    compact_->setParent(this);
                }
                option->setStyle(compact_);
            }
            paint(option, c, QPalette::WindowText, QPalette::Window);
            // Groups are keyed by name and container, so options with the same name in different
            // frames form separate exclusive groups.
            auto& group = groups_[{controlName, std::string(c.container)}];
            if (!group) {
                group = new QButtonGroup(this);
                group->setExclusive(true);
            }
            group->addButton(option);
            option->setChecked(c.chosen);
            connect(option, &QRadioButton::clicked, this, [this, controlName, index] {
                Event e = event(EventKind::Click, controlName, index);
                deliver_(e);
            });
            w = option;
            break;
        }
        case layout::WKind::Icon: {
            auto* icon = new QLabel(parent);
            icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
            w = icon;
            break;
        }
        }
        // These steps run for every kind. The geometry and the "caption" property must be set
        // before fitCaption, which measures against them.
        w->setObjectName(qs(c.name));
        w->setFont(fontOf(c.font));
        w->setGeometry(px(c.left), px(c.top), px(c.width), px(c.height));
        if (!c.tabStop) w->setFocusPolicy(Qt::ClickFocus);
        // The icon is set to 32 by 32 whatever geometry the spec gave.
        if (c.kind == layout::WKind::Icon) w->resize(32, 32); // sizes itself to its picture
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setProperty("caption", qs(c.caption));
        fitCaption(w);
        // The key is name and index; a repeated pair replaces the earlier widget in the map.
        controls_[{controlName, index}] = w;
    }
    // The options of a group share one size of type.
    for (auto& [key, group] : groups_) {
        // The smallest size among a group's buttons, which fitCaption may have shrunk, is applied
        // to all of them. The starting value of 100 is above any size used here.
        double points = 100;
        for (QAbstractButton* b : group->buttons())
            points = std::min(points, b->font().pointSizeF());
        for (QAbstractButton* b : group->buttons()) {
            QFont f = b->font();
            f.setPointSizeF(points);
            b->setFont(f);
        }
    }
}

QWidget* SecondaryWindow::control(Ctl c) const {
    auto it = controls_.find({std::string(c.name), c.index});
    // An unknown control gives nullptr, so check() then does nothing. check() also does nothing
    // for a control that is not an option button.
    return it == controls_.end() ? nullptr : it->second;
}

void SecondaryWindow::check(Ctl c) {
    if (auto* option = qobject_cast<QRadioButton*>(control(c))) option->setChecked(true);
}

void SecondaryWindow::closeEvent(QCloseEvent* e) {
    // q.cancel is read after delivery. When it is set, the close is refused and onClosed is not
    // called.
    Event q = event(EventKind::QueryUnload, {}, 0);
    deliver_(q);
    if (q.cancel) {
        e->ignore();
        return;
    }
    e->accept();
    if (onClosed) onClosed();
}

void SecondaryWindow::keyPressEvent(QKeyEvent* e) {
    // Enter presses the default button, Escape the cancel button.
    QWidget* target = nullptr;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) target = defaultButton_;
    if (e->key() == Qt::Key_Escape) target = cancelButton_;
    // With no such button, or a disabled one, the key goes to the usual handling.
    if (auto* button = qobject_cast<QPushButton*>(target); button && button->isEnabled()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void SecondaryWindow::paintEvent(QPaintEvent* e) {
    // The first paint comes once the window is mapped, framed by then.
    keepOuterHeight();
    QWidget::paintEvent(e);
    QPainter p(this);
    // Drawn to the height shown, which an opening may cut short of the
    // design's; the rim lies over the window's picture too.
    if (faceGround_) look::paintGround(p, rect());
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
    if (faceGround_) look::paintRim(p, rect());
}

void SecondaryWindow::setOuterHeight(int pixels) {
    outerHeight_ = pixels;
    // Right after the window is shown its frame is not known yet (it reads
    // as none); a window manager frames it later and moves it, and the
    // height follows then.
    decoration_ = std::max(0, frameGeometry().height() - height());
    const int client = std::max(1, pixels - decoration_);
    // The height is set only when it differs, or when the window is not yet fixed in height.
    if (client != height() || minimumHeight() != maximumHeight()) setFixedHeight(client);
}

void SecondaryWindow::keepOuterHeight() {
    // A zero outerHeight_ means no outer height has been asked for. A change in the frame's size
    // queues a new fit for after the current event, rather than resizing inside a paint or move.
    if (outerHeight_ > 0 && frameGeometry().height() - height() != decoration_)
        QTimer::singleShot(0, this, [this] { setOuterHeight(outerHeight_); });
}

void SecondaryWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    keepOuterHeight();
}

bool SecondaryWindow::eventFilter(QObject* watched, QEvent* ev) {
    auto it = textBoxes_.find(watched);
    if (it == textBoxes_.end() || ev->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, ev);
    auto* key = static_cast<QKeyEvent*>(ev);
    const QString typed = key->text();
    // Keys that produce no text, such as arrows, go through untouched.
    if (typed.isEmpty()) return false;
    Event e = event(EventKind::KeyPress, it->second.first, it->second.second);
    // keyAscii holds the first UTF-16 unit of the typed text, which the receiver may change.
    e.keyAscii = typed.at(0).unicode();
    const int before = e.keyAscii;
    deliver_(e);
    // A keyAscii left unchanged lets the box handle the key itself. Zero swallows the key. Any
    // other value is inserted in place of what was typed.
    if (e.keyAscii == before) return false; // typed as usual
    if (e.keyAscii != 0) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            edit->insert(QString(QChar(static_cast<char16_t>(e.keyAscii))));
    }
    return true;
}

} // namespace velmora::qt
