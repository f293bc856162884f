// The Qt face built from the designed layout, and the art it shows.
#include "common/layout.hpp"
#include "common/money.hpp"
#include "common/reels.hpp"
#include "platform/qt/art/art.hpp"
#include "platform/qt/qt_face.hpp"
#include "platform/qt/services.hpp"
#include "shell/stake.hpp"
#include "tests/platform/qt/qt_app.hpp"
#include "tests/platform/qt/started_face.hpp"

#include <QFontInfo>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::qt {
namespace {

using layout::Kind;

// A fixture on the started face that adds the lookups and renders every test below relies on. `at`
// throws instead of returning null, so a control missing from the face becomes an exception that
// gtest reports as a failure, rather than a null reference.
class FaceLayout : public testing::StartedFace {
  protected:
    ControlItem& at(std::string_view name, int index = 0) {
        // Controls are found by name and index together, so a control array such as "flasher"
        // needs its index, and a single control uses index 0.
        ControlItem* it = face_->item(Ctl{name, index});
        if (!it) throw std::runtime_error("no control " + std::string(name));
        return *it;
    }
    // The topmost item the player sees at a scene point.
    QGraphicsItem* topAt(QPointF p) {
        // Items come in descending stacking order, so the first visible one is what the player
        // sees at that point. The isVisible check keeps a hidden item in the list from counting as
        // the top.
        for (QGraphicsItem* it :
             face_->scene().items(p, Qt::IntersectsItemShape, Qt::DescendingOrder))
            if (it->isVisible()) return it;
        // Null when no visible item covers the point; callers assert against this before using the
        // result.
        return nullptr;
    }

    // The scene as shown over a part of it.
    QImage render(const QRectF& area) {
        // The image is as large as the area, rounded to whole pixels. It is filled black first, so
        // two renders of the same area start alike and differ only where the scene draws.
        QImage img(area.size().toSize(), QImage::Format_ARGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        // The source area is drawn into a target rectangle of the same size at the image's origin,
        // so one scene pixel is one image pixel.
        face_->scene().render(&p, QRectF(QPointF(0, 0), area.size()), area);
        return img;
    }
};

// Checks each layout entry against the item built from it: position in scene pixels near twips /
// 15, the twips the face reports back, the visible and enabled flags, the parent container, and
// the size of fixed-size controls.
TEST_F(FaceLayout, EveryControlStandsWhereTheDesignPutsIt) {
    for (const auto& spec : layout::mainControls()) {
        // Window entries are not looked up as controls here.
        if (spec.kind == Kind::Window) continue;
        SCOPED_TRACE(std::string(spec.name) + "(" + std::to_string(spec.index) + ")");
        ControlItem& it = at(spec.name, spec.index);
        // Allows the position within half a pixel of twips / 15. For example, 730 twips gives
        // 48.67, so a whole 49 also passes.
        EXPECT_NEAR(it.pos().x(), spec.left / 15.0, 0.5);
        EXPECT_NEAR(it.pos().y(), spec.top / 15.0, 0.5);
        EXPECT_EQ(face_->visible(Ctl{spec.name, spec.index}), spec.visible);
        EXPECT_EQ(face_->enabled(Ctl{spec.name, spec.index}), spec.enabled);
        // Read back in twips, left and top must equal the design's numbers exactly, with no loss
        // through pixels.
        EXPECT_EQ(face_->left(Ctl{spec.name, spec.index}), spec.left);
        EXPECT_EQ(face_->top(Ctl{spec.name, spec.index}), spec.top);
        QGraphicsItem* parent = it.parentItem();
        // A control with no container is a top-level scene item with no parent.
        if (spec.container.empty()) {
            EXPECT_EQ(parent, nullptr);
        } else {
            EXPECT_EQ(parent, &at(spec.container));
        }
        // Labels that size themselves take their size from their caption, so only fixed-size
        // controls are held to the design's width and height.
        if (!spec.autoSize) {
            EXPECT_DOUBLE_EQ(it.size().width(), spec.width / 15.0);
            EXPECT_DOUBLE_EQ(it.size().height(), spec.height / 15.0);
        }
    }
}

// A sample of the design's own numbers, written out here rather than read
// from the layout table, so that a wrong number in the table shows: scene
// pixels are twips / 15, font pixels are points at 96 dots per inch.
TEST_F(FaceLayout, ASampleOfControlsStandsAtTheDesignsOwnNumbers) {
    // Positions are relative to the container, because a child item's pos() is in its parent's
    // coordinates.
    struct Place {
        const char* name;
        int index;
        QPointF pos; // inside the container
        QSizeF size;
        const char* container;
    };
    // Some numbers are twips / 15 and some are whole pixels. For example, Picture5 at 9150 twips
    // stands at 610 pixels, the same x that flasher 15 reports below.
    const std::vector<Place> places{
        {"Picture1", 0, {1000 / 15.0, 730 / 15.0}, {125, 375}, ""},
        {"Picture5", 0, {9150 / 15.0, 730 / 15.0}, {125, 375}, ""},
        {"reel3", 0, {0, 0}, {125, 3625}, "Picture3"},
        {"flasher", 11, {0, 125}, {125, 125}, "Picture4"},
        {"Shape", 15, {0, 250}, {125, 125}, "Picture5"},
        {"btnoptions", 0, {9190 / 15.0, 7035 / 15.0}, {74, 35}, ""},
        {"btnopenmenu", 0, {10410 / 15.0, 7035 / 15.0}, {75, 35}, ""},
        {"spinsleft", 0, {2000 / 15.0, 7900 / 15.0}, {8000 / 15.0, 645 / 15.0}, ""},
        {"pannomoney", 0, {1320 / 15.0, 3000 / 15.0}, {7005 / 15.0, 1800 / 15.0}, ""},
        {"takewin", 0, {7880 / 15.0, 7970 / 15.0}, {2565 / 15.0, 480 / 15.0}, ""},
        {"btnstartall", 0, {105 / 15.0, 6615 / 15.0}, {540 / 15.0, 330 / 15.0}, ""},
        {"panfreespin", 0, {0, 7780 / 15.0}, {12075 / 15.0, 1290 / 15.0}, ""},
        {"btncredit", 0, {750 / 15.0, 2}, {109, 54}, "panfreespin"},
        {"autoplayon", 0, {9200 / 15.0, 2}, {116, 54}, "panfreespin"},
        {"about", 0, {8, 8}, {104, 35}, "menupic"},
        {"xit", 0, {8, 1920 / 15.0}, {104, 35}, "menupic"},
        {"pandouble", 0, {240, 250 / 15.0}, {270, 390}, ""},
        {"piccardholder", 0, {72, 72}, {104, 157}, "pandouble"},
        {"suitbet", 4, {2680 / 15.0, 2640 / 15.0}, {54, 54}, "pandouble"},
        {"historypic", 5, {2760 / 15.0, 3960 / 15.0}, {33, 33}, "pandouble"},
        {"risklab", 0, {32, 50 / 15.0}, {193, 30}, "pandouble"},
        {"jackpotframe", 0, {63, 0}, {10095 / 15.0, 5750 / 15.0}, ""},
        {"jackpotball31", 0, {5880 / 15.0, 112}, {106, 120}, "jackpotframe"},
        {"jackpotpicture", 0, {1840 / 15.0, 110}, {428, 162}, "jackpotframe"},
    };
    // Sizes are written exactly, so they get a 0.01 tolerance; positions get half a pixel, as
    // above.
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.name) + "(" + std::to_string(p.index) + ")");
        ControlItem& it = at(p.name, p.index);
        EXPECT_NEAR(it.pos().x(), p.pos.x(), 0.5);
        EXPECT_NEAR(it.pos().y(), p.pos.y(), 0.5);
        EXPECT_NEAR(it.size().width(), p.size.width(), 0.01);
        EXPECT_NEAR(it.size().height(), p.size.height(), 0.01);
        // An empty container string means the control must be top-level.
        if (*p.container) {
            EXPECT_EQ(it.parentItem(), &at(p.container));
        } else {
            EXPECT_EQ(it.parentItem(), nullptr);
        }
    }

    // The design's lettering per label. Pixels are points × 96 / 72, so 15 pixels stands for 11.25
    // points.
    struct Look {
        const char* name;
        const char* family;
        int pixels;
        bool bold, italic;
        QColor colour;
    };
    const std::vector<Look> looks{
        {"lblgrand", "Comic Sans MS", 15, true, false, Qt::red},
        {"lblmajor", "Comic Sans MS", 15, true, false, Qt::blue},
        // The value boxes and the free games' messages in the face's lettering.
        {"PANELBANK", "Arial", 15, true, false, Qt::yellow},
        {"Lblcredit", "Arial", 15, true, false, Qt::white},
        {"lbllast", "Arial", 15, true, false, Qt::white},
        {"LABWIN", "Arial", 19, true, false, Qt::yellow},
        {"spinsleft", "Arial", 37, true, true, QColor(242, 194, 48)},
        {"pannomoney", "Comic Sans MS", 19, true, false, Qt::white},
        {"risklab", "Comic Sans MS", 24, true, false, Qt::red},
        {"lblblackred", "Comic Sans MS", 11, true, false, Qt::blue},
        {"Label1", "Comic Sans MS", 13, true, false, QColor(0, 0, 128)},
        {"lbljackpotwon", "Matura MT Script Capitals", 37, true, true, Qt::blue},
    };
    // The family checked here is the design's name as stored in the item's font, not the installed
    // font it resolves to; the resolved font is checked in TooltipsLabelsAndFonts.
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        const ControlItem& it = at(l.name);
        EXPECT_EQ(it.font.family(), QString::fromLatin1(l.family));
        EXPECT_EQ(it.font.pixelSize(), l.pixels);
        EXPECT_EQ(it.font.bold(), l.bold);
        EXPECT_EQ(it.font.italic(), l.italic);
        EXPECT_EQ(it.textColor, l.colour);
    }
    // Fills are the background colours of boxes that paint one.
    EXPECT_EQ(at("pannomoney").fill, QColor(Qt::red));
    EXPECT_EQ(at("menupic").fill, QColor(Qt::black));

    // Timer intervals in milliseconds, as the design gives them.
    const std::vector<std::pair<const char*, int>> intervals{
        {"Tmrtick", 100},        {"tmrautospin", 500},      {"Timerrespin", 100},
        {"Timerflash", 100},     {"Timerscatter", 100},     {"timerballflash", 100},
        {"tmrbell", 100},        {"tmrdecidejackpot", 100}, {"tmrshowjackpot", 100},
        {"Timerwincounter", 100}};
    // Streaming the timer's name makes a failure say which timer is wrong.
    for (const auto& [timer, ms] : intervals) EXPECT_EQ(face_->timerInterval(timer), ms) << timer;
}

// The menu's right edge must meet the window's own right edge.
TEST_F(FaceLayout, TheOpenMenuEndsAtTheWindowsRightEdge) {
    // 1815 x 2655 twips, dropping from 4380 to the top of the plate at 7035,
    // its right edge on the 799-pixel window's own.
    const QRectF menu = at("menupic").sceneBoundingRect();
    // The window is 799 pixels wide, so the menu is flush with it.
    EXPECT_DOUBLE_EQ(menu.right(), 799);
    // 1815 / 15 = 121 pixels.
    EXPECT_DOUBLE_EQ(menu.width(), 121);
    // 4380 / 15 = 292 pixels.
    EXPECT_DOUBLE_EQ(menu.top(), 292);
    // 7035 / 15 = 469 pixels, where the options plate begins.
    EXPECT_DOUBLE_EQ(menu.bottom(), 7035 / 15.0);
    // The plate it opens from lies under it, inside it.
    const QRectF plate = at("btnopenmenu").sceneBoundingRect();
    // Horizontally the opening plate lies within the menu's span.
    EXPECT_GE(plate.left(), menu.left());
    EXPECT_LE(plate.right(), menu.right());
}

// The ball's picture is wider than its control, and nothing of it may show beyond the control's
// edge.
TEST_F(FaceLayout, ABallIsDrawnOnlyInsideItsControl) {
    // The ball's picture is 120 pixels wide; its control on the board 106.
    face_->setVisible("jackpotframe", true);
    // The board is shown and moved, and its other balls and banner are hidden, so the strip beside
    // the ball shows only the background.
    face_->move("jackpotframe", 945, 650);
    for (const char* other : {"jackpotball21", "jackpotball31", "jackpotpicture"})
        face_->setVisible(other, false);
    ControlItem& ball = at("jackpotball11");
    // Converted to ARGB32 so that qAlpha reads each pixel's real alpha.
    const QImage picture = ball.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.width(), 120);
    int beyond = 0; // drawn pixels of the picture right of the control
    // Columns 106 to 119 are the 14 columns of the picture past the control's 106-pixel width;
    // each pixel with any alpha counts.
    for (int x = 106; x < 120; ++x)
        for (int y = 0; y < picture.height(); ++y) beyond += qAlpha(picture.pixel(x, y)) > 0;
    // A precondition: if the picture stopped at 106 pixels, the comparison below would pass
    // whatever the clipping did.
    ASSERT_GT(beyond, 0) << "the picture must reach past the control for this test";

    // The ball is tried at three places across the board. At each, the 14 × 120 strip just right
    // of its bounding rectangle must render the same with the ball shown and hidden.
    for (int left : {1700, 5050, 8350}) {
        face_->move("jackpotball11", left, -120);
        const QRectF strip(ball.sceneBoundingRect().right(), ball.sceneBoundingRect().top(), 14,
                           120);
        // Guards that the bounding rectangle stays 106 wide, so the strip starts exactly where
        // drawing must stop.
        ASSERT_DOUBLE_EQ(ball.sceneBoundingRect().width(), 106);
        const QImage shown = render(strip);
        // Hidden to render the background alone, then shown again so the next position renders the
        // ball.
        face_->setVisible("jackpotball11", false);
        const QImage hidden = render(strip);
        face_->setVisible("jackpotball11", true);
        // Streaming left names the position on failure.
        EXPECT_EQ(shown, hidden) << left;
    }
}

// The gamble panel's captions lie on the panel's own legend card: no box of
// their own, and no map line running under their letters.
TEST_F(FaceLayout, TheGambleCaptionsStandOnThePanelsOwnCard) {
    // The panel and the suit caption are shown, so the captions are drawn over the panel's card.
    face_->setVisible("pandouble", true);
    face_->setVisible("lblsuit", true);
    // A pixel counts as a line when its channels spread by more than 60 and it is not gold. For
    // example, (0, 0, 255) spreads 255 and counts. (200, 150, 50) is gold, with green − blue = 100
    // > 40, so it does not. Greys spread little and never count.
    auto line = [](QColor c) {
        const bool goldish = c.red() > 150 && c.green() > 100 && c.green() - c.blue() > 40;
        const int spread =
            std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
        return spread > 60 && !goldish;
    };
    for (const char* name : {"risklab", "lblsuit", "lblblackred"}) {
        SCOPED_TRACE(name);
        // The caption is emptied, so a label that painted a box of its own would still differ from
        // the hidden render.
        face_->setCaption(name, "");
        const QRectF area = at(name).sceneBoundingRect();
        const QImage shown = render(area);
        face_->setVisible(name, false);
        // Equal renders mean the label draws nothing of its own over the card.
        EXPECT_EQ(shown, render(area));
        face_->setVisible(name, true);
        int lines = 0;
        // Every pixel of the label's area is scanned for line colour.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) lines += line(shown.pixelColor(x, y));
        EXPECT_EQ(lines, 0);
    }
}

// Keys reach the machine through the main window's key preview, with the
// character the key types.
TEST_F(FaceLayout, KeysReachTheMachineWithTheirCharacterWhileKeyPreviewIsOn) {
    // A sink that records only the character of each key press.
    struct Keys : EventSink {
        std::vector<int> seen;
        void onEvent(Event& e) override {
            if (e.kind == EventKind::KeyPress) seen.push_back(e.keyAscii);
        }
    } sink;
    // The sink lives on the stack, so it is cleared from the face at the end, before it goes out
    // of scope.
    face_->setEventSink(&sink);
    face_->view().show();
    QTest::keyClick(&face_->view(), Qt::Key_Space);
    QTest::keyClick(&face_->view(), Qt::Key_A);
    QTest::keyClick(&face_->view(), 'A', Qt::ShiftModifier);
    QTest::keyClick(&face_->view(), Qt::Key_Return);
    QTest::keyClick(&face_->view(), Qt::Key_5);
    // Keys that type nothing are not character keys.
    QTest::keyClick(&face_->view(), Qt::Key_F1);
    QTest::keyClick(&face_->view(), Qt::Key_Left);
    // Space is 32 and A without Shift is 97. Shift+A is 65, Return 13, and 5 is 53. F1 and Left
    // add nothing.
    EXPECT_EQ(sink.seen, (std::vector<int>{32, 97, 65, 13, 53}));

    sink.seen.clear();
    // With key preview off, no key press reaches the sink.
    face_->setKeyPreview(false);
    QTest::keyClick(&face_->view(), Qt::Key_Space);
    QTest::keyClick(&face_->view(), Qt::Key_B);
    EXPECT_TRUE(sink.seen.empty());
    // Turning it back on restores delivery.
    face_->setKeyPreview(true);
    QTest::keyClick(&face_->view(), Qt::Key_Space);
    EXPECT_EQ(sink.seen, std::vector<int>{32});
    face_->setEventSink(nullptr);
}

TEST_F(FaceLayout, AtStartNothingCoversTheReelsAndEveryTimerIsStopped) {
    // None of the 15 overlays is shown at start.
    for (int c = 1; c <= 15; ++c) EXPECT_FALSE(face_->visible(Ctl{"flasher", c})) << c;
    // Only these eight shapes are checked as hidden.
    for (int s : {4, 6, 7, 9, 10, 12, 13, 15}) EXPECT_FALSE(face_->visible(Ctl{"Shape", s})) << s;
    for (const char* hidden :
         {"pannomoney", "menupic", "pandouble", "jackpotframe", "takewin", "btnstartall"})
        EXPECT_FALSE(face_->visible(hidden)) << hidden;
    for (const char* shown : {"panfreespin", "btnspin", "btncredit", "btnoptions", "btnopenmenu"})
        EXPECT_TRUE(face_->visible(shown)) << shown;
    EXPECT_FALSE(face_->enabled("btndouble"));
    EXPECT_TRUE(face_->enabled("btnspin"));
    EXPECT_EQ(face_->caption("btnstartall"), "Command1");
    EXPECT_EQ(face_->caption("Label1"), "past history");
    EXPECT_EQ(face_->view().windowTitle().toStdString(), "Didov Velmora");
    // Every main timer starts stopped, at its designed interval.
    for (const auto& t : layout::mainTimers()) {
        EXPECT_FALSE(face_->timerEnabled(t.name)) << t.name;
        EXPECT_EQ(face_->timerInterval(t.name), t.intervalMs) << t.name;
    }
    EXPECT_EQ(face_->timerInterval("tmrautospin"), 500);
}

// Each overlay belongs to the reel box its cell falls in and stands at its row. Shapes share cells
// with overlays under another numbering.
TEST_F(FaceLayout, OverlaysFollowTheSerpentineCellsAndHatchingCountsFromTheTop) {
    static constexpr const char* boxes[] = {"Picture1", "Picture2", "Picture3", "Picture4",
                                            "Picture5"};
    // reelOfCell picks the parent box and rowOfCell the height: row 3 gives y = 2 × 125 = 250
    // inside the box.
    for (int cell = 1; cell <= 15; ++cell) {
        SCOPED_TRACE(cell);
        ControlItem& f = at("flasher", cell);
        EXPECT_EQ(f.parentItem(), &at(boxes[reelOfCell(cell) - 1]));
        EXPECT_DOUBLE_EQ(f.pos().y(), (rowOfCell(cell) - 1) * 125.0);
    }
    // Reels 2 and 4 number their overlays upwards, the shapes downwards.
    EXPECT_EQ(at("Shape", 4).scenePos(), at("flasher", 6).scenePos());
    // Shape 6 and flasher 4 are a second cell where the two numberings cross.
    EXPECT_EQ(at("Shape", 6).scenePos(), at("flasher", 4).scenePos());
    EXPECT_EQ(at("Shape", 12).scenePos(), at("flasher", 10).scenePos());
    EXPECT_EQ(at("Shape", 10).scenePos(), at("flasher", 12).scenePos());
    // The middle row counts the same both ways, so shape 13 and flasher 13 coincide.
    EXPECT_EQ(at("Shape", 13).scenePos(), at("flasher", 13).scenePos());
    // 1000 / 15 = 66.67 and 730 / 15 = 48.67, yet the exact match with (67, 49) means positions
    // land on whole pixels.
    EXPECT_EQ(at("flasher", 1).scenePos(), QPointF(67, 49));
    // 9150 / 15 = 610 for the fifth box, and row 3 lies 250 below the top row.
    EXPECT_EQ(at("flasher", 15).scenePos(), QPointF(610, 49 + 250));
}

// Checks which visible item is on top at points where controls overlap.
TEST_F(FaceLayout, LayersFollowTheContainersSurface) {
    // The free-game message lies under the tray, and shows when the tray goes.
    const QPointF message = at("spinsleft").sceneBoundingRect().center();
    // The top item may be the tray itself or one of its children, so both are accepted.
    QGraphicsItem* top = topAt(message);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == &at("panfreespin") || top->parentItem() == &at("panfreespin"));
    // The message gets a caption, so it has something to show once the tray is hidden.
    face_->setCaption("spinsleft", "FREE GAMES");
    face_->setVisible("panfreespin", false);
    EXPECT_EQ(topAt(message), &at("spinsleft"));
    // The face still reports the message as visible while the tray covers it, and after.
    EXPECT_TRUE(face_->visible("spinsleft"));

    // A shown overlay covers the hatching of its cell; the strip lies under both.
    face_->setVisible(Ctl{"Shape", 4}, true);
    // Shape 4 shares its cell with flasher 6, as OverlaysFollowTheSerpentineCells shows.
    const QPointF cell = at("Shape", 4).sceneBoundingRect().center();
    EXPECT_EQ(topAt(cell), &at("Shape", 4));
    face_->setVisible(Ctl{"flasher", 6}, true);
    EXPECT_EQ(topAt(cell), &at("flasher", 6));

    // The take-win plate lies over the tray; the panels over the reels.
    face_->setVisible("panfreespin", true);
    // The tray stays shown while the plate is tested over it.
    face_->setVisible("takewin", true);
    EXPECT_EQ(topAt(at("takewin").sceneBoundingRect().center()), &at("takewin"));
    face_->setVisible("pannomoney", true);
    EXPECT_EQ(topAt(at("pannomoney").sceneBoundingRect().center()), &at("pannomoney"));

    // On the board the banner image comes later in the design than the balls,
    // yet lies under them, with the prize caption.
    face_->setVisible("jackpotframe", true);
    // Banner frame 1 and a prize caption are set, so both have content where they overlap the
    // ball.
    face_->setPicture("jackpotpicture", "jackpotwin", 1);
    face_->setCaption("lbljackpotwon", "BET X 10  = 250");
    // These preconditions place the ball's centre inside the banner, and a point 40 pixels right
    // of it inside the caption. The stacking checks below then test real overlaps.
    const QPointF ball = at("jackpotball21").sceneBoundingRect().center();
    ASSERT_TRUE(at("jackpotpicture").sceneBoundingRect().contains(ball));
    ASSERT_TRUE(at("lbljackpotwon").sceneBoundingRect().contains(ball + QPointF(40, 0)));
    EXPECT_EQ(topAt(ball), &at("jackpotball21"));
    // The neighbouring ball is hidden so that it cannot be the item found at the shifted point.
    face_->setVisible("jackpotball31", false);
    EXPECT_EQ(topAt(ball + QPointF(40, 0)), &at("jackpotball21"));
}

// A label that sizes itself, given its caption while its board is hidden,
// has the caption's size once the board shows.
TEST_F(FaceLayout, AHiddenLabelTakesItsCaptionsSizeWhenShown) {
    // A self-sizing label keeps its designed size until its board is shown, then measures the
    // caption it was given while hidden.
    ControlItem& label = at("lbljackpotwon");
    const QSizeF designed = label.size();
    face_->setCaption("lbljackpotwon", "BET X 10  = 250");
    // The scene's first polish of its items shows nothing: the label is not
    // measured (nor its font loaded) while its board is hidden.
    QCoreApplication::processEvents();
    EXPECT_EQ(label.size(), designed);
    face_->setVisible("jackpotframe", true);
    // Showing the board is enough for the size to change, with no event processing in between.
    const QSizeF shownFirst = label.size();
    face_->setVisible("jackpotframe", false);
    // The caption changes while the board is hidden again; it is measured only when shown.
    face_->setCaption("lbljackpotwon", "BET X 30  = 7500");
    face_->setVisible("jackpotframe", true);
    const QSizeF longer = label.size();
    // Setting the shorter caption while shown must shrink the label back to its first measured
    // size.
    face_->setCaption("lbljackpotwon", "BET X 10  = 250");
    EXPECT_EQ(label.size(), shownFirst);
    // The longer caption widens by more than 10 pixels, and the first is over 100, so real
    // measuring took place.
    EXPECT_GT(longer.width(), shownFirst.width() + 10);
    EXPECT_GT(shownFirst.width(), 100);
}

// The face's own visible and enabled flags stay as the control was set, while Qt's effective
// isVisible and isEnabled follow the hidden or disabled container.
TEST_F(FaceLayout, AHiddenContainerHidesItsChildrenWhichKeepTheirOwnState) {
    face_->setVisible("panfreespin", false);
    EXPECT_TRUE(face_->visible("btnspin"));
    EXPECT_FALSE(at("btnspin").isVisible());
    face_->setEnabled("panfreespin", false);
    EXPECT_TRUE(face_->enabled("btnspin"));
    EXPECT_FALSE(at("btnspin").isEnabled());
    // Restoring the container restores the child's effective state, because its own flags were
    // kept.
    face_->setVisible("panfreespin", true);
    face_->setEnabled("panfreespin", true);
    EXPECT_TRUE(at("btnspin").isVisible());
    EXPECT_TRUE(at("btnspin").isEnabled());
}

TEST_F(FaceLayout, TooltipsLabelsAndFonts) {
    // Tooltips must match the design's text exactly.
    EXPECT_EQ(at("btncredit").toolTip(), "Click to insert your play money.");
    EXPECT_EQ(at("btnlines").toolTip(), "Select how many ways you wish to play, 1 to 243");
    EXPECT_EQ(at("btnspin").toolTip(), "SPIN THE REELS");
    EXPECT_EQ(at("autoplayon").toolTip(), "Toggle AUTORUN off/on");
    EXPECT_EQ(at("btnoptions").toolTip(), "Options, CLICK to VIEW");
    // Controls without a tooltip in the design have an empty one.
    EXPECT_TRUE(at("btndouble").toolTip().isEmpty());
    EXPECT_TRUE(at("btnopenmenu").toolTip().isEmpty());

    // A label that sizes itself grows with its caption; a set label reads back.
    const qreal empty = at("LABWIN").size().width();
    face_->setCaption("LABWIN", "         No Win");
    // The caption's nine leading spaces and text widen the label by more than 40 pixels.
    EXPECT_GT(at("LABWIN").size().width(), empty + 40);
    EXPECT_EQ(face_->caption("LABWIN"), "         No Win");

    // The design's fonts resolve to their installed twins at 96 dpi sizes.
    struct Case {
        const char* control;
        QStringList families;
        int pixels;
    };
    // Each control lists the installed families accepted as the twin of its design font, with the
    // design's size in pixels.
    const std::vector<Case> cases{
        {"LABWIN", {"Liberation Sans"}, 19},    {"lblgrand", {"Comic Neue"}, 15},
        {"spinsleft", {"Liberation Sans"}, 37}, {"lbljackpotwon", {"Z003", "URW Chancery L"}, 37},
        {"lblsuit", {"Liberation Sans"}, 11},
    };
    for (const Case& c : cases) {
        // QFontInfo reports the family actually matched on this system, not the one asked for.
        const QFontInfo info(at(c.control).font);
        // Qt may append a foundry in brackets after a family name; only the part before " [" is
        // compared.
        const QString got = info.family().section(QStringLiteral(" ["), 0, 0);
        EXPECT_TRUE(c.families.contains(got)) << c.control << " got " << got.toStdString();
        EXPECT_EQ(at(c.control).font.pixelSize(), c.pixels) << c.control;
        // Drawn and measured under the twin's own name, so that Qt has no
        // stand-in to search for.
        const QFont& shown = at(c.control).shownFont();
        // The shown font names the matched family outright and keeps the design's size, weight and
        // italic.
        EXPECT_EQ(shown.family(), got) << c.control;
        EXPECT_EQ(shown.pixelSize(), c.pixels) << c.control;
        EXPECT_EQ(shown.weight(), at(c.control).font.weight()) << c.control;
        EXPECT_EQ(shown.italic(), at(c.control).font.italic()) << c.control;
    }
    // An installed family, or one with no installed substitute, keeps its name.
    for (const char* kept : {"Liberation Serif", "No Such Family Anywhere"})
        EXPECT_EQ(installedTwin(QFont(QString::fromLatin1(kept))).family(), kept);
    EXPECT_TRUE(at("spinsleft").font.italic());
    EXPECT_EQ(at("spinsleft").textColor, QColor(242, 194, 48));
    EXPECT_EQ(at("pannomoney").fill, QColor(Qt::red));
}

// Every caption of the pool plates, the display boxes and the band behind
// the tray stays inside its box at the widest amount each can be given, and
// apart from the caption after it. The boxes are the background's own
// (pixels), written out here.
TEST_F(FaceLayout, EveryAmountStaysInsideItsBox) {
    // kLeast is the smallest 32-bit value, written as −kMost − 1 because 2147483648 does not fit
    // in an int literal.
    constexpr i32 kMost = 2147483647;
    constexpr i32 kLeast = -kMost - 1;
    // The boxes of the background picture in scene pixels: x, y, width and height.
    const QRectF credit(40, 465, 164, 50), ways(208, 465, 74, 50), bet(286, 465, 70, 50),
        stake(360, 465, 98, 50), winner(461, 465, 145, 50);
    const QRectF grand(171, 433, 127, 28), major(405, 433, 119, 28), minor(625, 433, 117, 28);
    const QRectF band(0, 517, 800, 83);
    // One box with its captions in order from left to right; each must fit inside the box and
    // clear the one before it.
    struct Row {
        std::vector<std::pair<const char*, std::string>> captions; // left to right
        QRectF box;
    };
    std::vector<Row> rows;
    // Zero, mid-sized and all-nines amounts, and the 32-bit extremes, are widened to i64 for the
    // money formatters.
    for (i64 amount :
         {i64{0}, i64{1234567}, i64{9999999}, i64{999999999}, i64{kMost}, i64{kLeast}}) {
        rows.push_back(
            {{{"PANELBANK", plainMoney(amount)}, {"Lblcredit", dollarMoney(amount)}}, credit});
        rows.push_back({{{"LABWIN", plainMoney(amount)}, {"lblwin", dollarMoney(amount)}}, winner});
        rows.push_back({{{"lblgrand", dollarMoney(amount)}}, grand});
        rows.push_back({{{"lblmajor", dollarMoney(amount)}}, major});
        rows.push_back({{{"lblminor", dollarMoney(amount)}}, minor});
    }
    // Messages the win box shows in place of an amount, beside a blank dollar caption.
    for (const char* message : {"Good Luck", "No Win", "         No Win"})
        rows.push_back({{{"LABWIN", message}, {"lblwin", " "}}, winner});
    for (const char* w : {"3", "9", "27", "81", "243"}) rows.push_back({{{"lbllines", w}}, ways});
    // Every bet is tried, and for each bet every line count, through the stake caption.
    for (i16 b : {1, 2, 5, 10, 20}) {
        rows.push_back({{{"lblbet", plainMoney(b)}}, bet});
        for (i16 l : {1, 3, 7, 15, 25}) rows.push_back({{{"lbllast", stakeCaption(b, l)}}, stake});
    }
    // The free-games band is checked with its longest remaining counts, at the 16-bit extremes.
    for (std::string message : {std::string("** FREESPINS  AWARDED **"),
                                "     Freespins Remaining = " + plainMoney(32767),
                                "     Freespins Remaining = " + plainMoney(-32768)})
        rows.push_back({{{"spinsleft", message}}, band});
    // The tray is hidden, so the band's message lies uncovered.
    face_->setVisible("panfreespin", false);

    for (const Row& row : rows) {
        // The trace shows the first and last caption of the row, so a failure names the row.
        const std::string all = row.captions.front().second + " | " + row.captions.back().second;
        SCOPED_TRACE(all);
        // All captions of a row are set before any is measured, so every position reflects the
        // whole row.
        for (const auto& [name, text] : row.captions) face_->setCaption(name, text);
        // Captions must start at least 2 pixels inside the box's left edge.
        qreal before = row.box.left() + 2;
        for (const auto& [name, text] : row.captions) {
            // Blank captions, such as lblwin's single space, have no ink to place and are skipped.
            if (QString::fromStdString(text).trimmed().isEmpty()) continue;
            const QRectF r = at(name).sceneBoundingRect();
            // The right edge is the caption's ink width from its left, not its bounding rectangle,
            // which may be wider.
            const qreal right = r.left() + at(name).captionWidth();
            EXPECT_GE(r.left(), before) << name;
            EXPECT_LE(right, row.box.right() - 2) << name;
            EXPECT_GE(r.top(), row.box.top()) << name;
            EXPECT_LE(r.bottom(), row.box.bottom()) << name;
            // The next caption keeps a few pixels off.
            before = right + 3;
        }
    }

    // The ink itself: the win's yellow figures end before its white dollar
    // caption begins.
    face_->setCaption("LABWIN", plainMoney(kMost));
    face_->setCaption("lblwin", dollarMoney(kMost));
    const QImage shot = render(winner);
    int lastYellow = -1, firstWhite = shot.width();
    // A 4-pixel margin is skipped on each side, and rows from 22 down are scanned, where the
    // figures lie.
    for (int x = 4; x < shot.width() - 4; ++x)
        for (int y = 22; y < shot.height() - 4; ++y) {
            const QColor c = shot.pixelColor(x, y);
            // Yellow is red and green over 180 with blue under 90; white is all channels over 200.
            // lastYellow keeps the rightmost yellow column and firstWhite the leftmost white one.
            if (c.red() > 180 && c.green() > 180 && c.blue() < 90) lastYellow = x;
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                firstWhite = std::min(firstWhite, x);
        }
    // Some yellow ink must have been found, or the gap check means nothing.
    EXPECT_GT(lastYellow, 0);
    // More than two clear columns separate the figures from the dollar caption.
    EXPECT_LT(lastYellow + 2, firstWhite);

    // With the take-win plate shown the completed message ends before it.
    face_->setCaption("spinsleft", "      Freespins Completed          ");
    // With the plate shown, the message's ink must end 2 pixels before the plate's left edge.
    face_->setVisible("takewin", true);
    EXPECT_LE(at("spinsleft").sceneBoundingRect().left() + at("spinsleft").captionWidth(),
              at("takewin").sceneBoundingRect().left() - 2);
    face_->setVisible("takewin", false);
    // The message still has width after the plate goes.
    EXPECT_GT(at("spinsleft").captionWidth(), 0);
}

// The open menu and the band a feature shows behind the tray wear the face's
// dark blue and gold, not a black box and a light band.
TEST_F(FaceLayout, TheMenuAndTheBandBehindTheTrayWearTheFacesLook) {
    // Loose colour classes: gold is strong red, fair green and low blue; dark blue only needs blue
    // to exceed red by 15 and be over 30.
    auto gold = [](QColor c) { return c.red() > 200 && c.green() > 150 && c.blue() < 120; };
    auto darkBlue = [](QColor c) { return c.blue() > c.red() + 15 && c.blue() > 30; };
    // Counts matching pixels in a rectangle, including both edges.
    auto count = [](const QImage& img, QRect r, const std::function<bool(QColor)>& is) {
        int n = 0;
        // The rectangle is clipped to the image, so no read falls outside it.
        r &= img.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += is(img.pixelColor(x, y));
        return n;
    };

    face_->setVisible("menupic", true);
    const QRectF menuArea = at("menupic").sceneBoundingRect();
    const QImage menu = render(menuArea);
    const int mw = menu.width(), mh = menu.height();
    // Midpoints of all four edges of the menu must be gold, like its border.
    for (const QPoint& p :
         {QPoint(0, mh / 2), QPoint(mw - 1, mh / 2), QPoint(mw / 2, 0), QPoint(mw / 2, mh - 1)})
        EXPECT_TRUE(gold(menu.pixelColor(p))) << p.x() << "," << p.y();
    // Beside the plates and below the last.
    EXPECT_TRUE(darkBlue(menu.pixelColor(4, mh / 2)));
    EXPECT_TRUE(darkBlue(menu.pixelColor(mw / 2, mh - 6)));

    // The menu and the tray are hidden, so the band renders bare.
    face_->setVisible("menupic", false);
    face_->setVisible("panfreespin", false);
    // The band's area in scene pixels, 85 rows from y = 515.
    const QRectF bandArea(0, 515, 800, 85);
    QImage band = render(bandArea);
    // Gold rules above and below, a row of lamps under each.
    EXPECT_TRUE(gold(band.pixelColor(400, 1)));
    EXPECT_TRUE(gold(band.pixelColor(400, 83)));
    // More than 150 gold pixels in each 6-row strip just inside the rules stand for the rows of
    // lamps.
    EXPECT_GT(count(band, QRect(0, 4, 800, 6), gold), 150);
    EXPECT_GT(count(band, QRect(0, 74, 800, 6), gold), 150);
    // Between them dark blue: nothing light but the lamps' glints.
    EXPECT_TRUE(darkBlue(band.pixelColor(300, 30)));
    EXPECT_TRUE(darkBlue(band.pixelColor(700, 50)));
    const auto light = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 180; };
    // Rows 12 to 71 hold fewer than 10 light pixels, allowing for the lamps' glints.
    EXPECT_LT(count(band, QRect(0, 12, 800, 60), light), 10);
    // The free games' message in gold lettering on it.
    face_->setCaption("spinsleft", "** FREESPINS  AWARDED **");
    band = render(bandArea);
    // The gold lettering fills more than 1500 pixels in the middle two-thirds of the band, x 133
    // to 665.
    EXPECT_GT(count(band, QRect(133, 12, 533, 60), gold), 1500);
}

TEST_F(FaceLayout, PicturesOfTheListsAndOneOverAnother) {
    // A hidden control takes its picture when it is shown.
    face_->setPicture(Ctl{"flasher", 5}, "ImageList3", 27);
    EXPECT_TRUE(at("flasher", 5).pixmap().isNull());
    face_->setVisible(Ctl{"flasher", 5}, true);
    const QImage square = at("flasher", 5).pixmap().toImage();
    ASSERT_EQ(square.size(), QSize(125, 125));
    // Picture 27 of ImageList3 reads (255, 255, 128) at its centre and bottom-left corner.
    EXPECT_EQ(square.pixelColor(60, 60), QColor(255, 255, 128));
    EXPECT_EQ(square.pixelColor(0, 124), QColor(255, 255, 128));

    // The badge over the coin: the coin shows wherever the badge is clear.
    face_->setPictureOver(Ctl{"flasher", 5}, "ImageList3", 1, 14);
    const QImage both = at("flasher", 5).pixmap().toImage();
    const QImage coin = art_->listPicture("ImageList3", 1).toImage();
    EXPECT_EQ(both.pixelColor(20, 20), coin.pixelColor(20, 20));
    EXPECT_NE(both.pixelColor(86, 88), coin.pixelColor(86, 88));

    // The peeling back over an ace: its peeled corner shows the ace.
    face_->setVisible("pandouble", true);
    // Picture 1, the ace, lies under picture 12.
    face_->setPictureOver("piccardholder", "imagelistcards", 1, 12);
    const QImage card = at("piccardholder").pixmap().toImage();
    const QImage aceOfHearts = art_->listPicture("imagelistcards", 1).toImage();
    const QImage back = art_->listPicture("imagelistcards", 5).toImage();
    // Near the card's lower right corner the ace shows through; at its top left the result matches
    // the list's plain back, picture 5.
    EXPECT_EQ(card.pixelColor(95, 148), aceOfHearts.pixelColor(95, 148));
    EXPECT_EQ(card.pixelColor(20, 20), back.pixelColor(20, 20));

    // Index 0 clears the picture.
    face_->setPicture(Ctl{"flasher", 5}, "ImageList3", 0);
    EXPECT_TRUE(at("flasher", 5).pixmap().isNull());
}

// The sink hides the button on mouse down and shows it again on mouse up. The release must still
// reach it, and no click is recorded.
TEST_F(FaceLayout, APressedButtonThatHidesItselfStillGetsItsMouseUp) {
    struct Sink : EventSink {
        QtFace* face = nullptr;
        std::vector<std::string> seen;
        void onEvent(Event& e) override {
            const char* kind = e.kind == EventKind::MouseDown ? "down"
                               : e.kind == EventKind::MouseUp ? "up"
                               : e.kind == EventKind::Click   ? "click"
                                                              : nullptr;
            // Only the spin button's down, up and click are recorded.
            if (!kind || e.name != "btnspin") return;
            seen.push_back(kind);
            if (e.kind == EventKind::MouseDown) face->setVisible("btnspin", false);
            if (e.kind == EventKind::MouseUp) face->setVisible("btnspin", true);
        }
    } sink;
    // The sink needs the face to hide and show the button from inside its handler.
    sink.face = face_.get();
    face_->setEventSink(&sink);
    face_->view().show();
    // this-> is needed because the local QPoint named at hides the fixture's at().
    const QPoint at = face_->view().mapFromScene(this->at("btnspin").sceneBoundingRect().center());
    QTest::mousePress(face_->view().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(face_->view().viewport(), Qt::LeftButton, {}, at);
    // The expected sequence has no click.
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(face_->visible("btnspin"));
    face_->setEventSink(nullptr);
}

// The view's top-left pixel must map to scene (0, 0) before and after a round trip through full
// screen.
TEST_F(FaceLayout, TheWindowShowsThePictureFromItsCorner) {
    // Before and after the large size: the window's corner is the picture's,
    // where the design measures every control from.
    face_->view().show();
    QCoreApplication::processEvents();
    // Full screen is entered and left, with events processed between, so the view's geometry
    // settles each time.
    EXPECT_EQ(face_->view().mapToScene(QPoint(0, 0)), QPointF(0, 0));
    face_->setFullScreen(true);
    QCoreApplication::processEvents();
    face_->setFullScreen(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(face_->view().mapToScene(QPoint(0, 0)), QPointF(0, 0));
}

// In full screen the view takes the screen's size and scales the 800 × 600 scene uniformly to fit.
TEST_F(FaceLayout, FullScreenScalesTheSceneWithItsAspectKept) {
    face_->view().show();
    face_->setFullScreen(true);
    QCoreApplication::processEvents();
    // The view fills the screen and the whole scene fits it along one side.
    const QSize screen = face_->view().screen()->size();
    EXPECT_EQ(face_->view().size(), screen);
    const QTransform t = face_->view().transform();
    // Equal horizontal and vertical scale keeps the aspect.
    EXPECT_DOUBLE_EQ(t.m11(), t.m22());
    // The whole scene is mapped through the view's transform to compare with the viewport.
    const QRectF shown = t.mapRect(QRectF(0, 0, 800, 600));
    const QSize port = face_->view().viewport()->size();
    // The scaled scene fits inside the viewport, with half a pixel of slack.
    EXPECT_LE(shown.width(), port.width() + 0.5);
    EXPECT_LE(shown.height(), port.height() + 0.5);
    // It fills one side within 6 pixels. On a 1920 × 1080 screen the scale is 1.8, giving 1440 ×
    // 1080, which fills the height.
    EXPECT_TRUE(port.width() - shown.width() < 6 || port.height() - shown.height() < 6);
    EXPECT_TRUE(face_->fullScreen());
    face_->setFullScreen(false);
    // Leaving full screen brings back the 799 × 589 window with no scaling.
    EXPECT_EQ(face_->view().size(), QSize(799, 589));
    EXPECT_TRUE(face_->view().transform().isIdentity());
}

TEST_F(FaceLayout, TheDisplayReportsTheScreenAndTheLargeSizePresentation) {
    // QtDisplay reports the screen from Qt and presents a resolution change as full screen.
    QtDisplay display(*face_);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The logical dpi is 96.
    EXPECT_EQ(display.logicalDpi(), 96);
    EXPECT_EQ(display.screenWidth(), screen.width());
    EXPECT_EQ(display.screenHeight(), screen.height());
    face_->view().show();
    // Asking for 800 × 600 puts the face full screen and reports that size as the screen.
    display.changeResolution(800, 600);
    EXPECT_TRUE(face_->fullScreen());
    EXPECT_EQ(display.screenWidth(), 800);
    EXPECT_EQ(display.screenHeight(), 600);
    // Restoring leaves full screen and reports the real screen size again.
    display.restoreResolution();
    EXPECT_FALSE(face_->fullScreen());
    EXPECT_EQ(display.screenWidth(), screen.width());
    EXPECT_EQ(face_->view().size(), QSize(799, 589));
}

// Qt keeps override cursors as a stack. Setting the hourglass twice and clearing it once leaves
// none, so the face pushes the cursor only once.
TEST_F(FaceLayout, TheHourglassIsSetOnceAndRestoredOnce) {
    face_->setHourglass(true);
    face_->setHourglass(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    face_->setHourglass(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ------------------------------------------------------------------------ art

class Pictures : public FaceLayout {};

// Checks each list's picture sizes by index range, that indices run from 1 to the list's count,
// and that frames of an animation differ from one another.
TEST_F(Pictures, ListsHoldTheirCountsAtTheirSizes) {
    struct Range {
        const char* list;
        int from, to;
        QSize size;
    };
    // The cards list mixes sizes: 1 to 5 and 10 to 24 are 103 × 156, and 6 to 9 are 50 × 50.
    const std::vector<Range> ranges{
        {"imagelistcards", 1, 5, {103, 156}},   {"imagelistcards", 6, 9, {50, 50}},
        {"imagelistcards", 10, 24, {103, 156}}, {"morphing", 1, 8, {125, 125}},
        {"jackpotwin", 1, 9, {429, 162}},       {"ImageList3", 1, 27, {125, 125}},
        {"ImageList1", 1, 12, {125, 125}},
    };
    for (const Range& r : ranges)
        for (int n = r.from; n <= r.to; ++n)
            EXPECT_EQ(art_->listPicture(r.list, n).size(), r.size) << r.list << " " << n;
    // Index count is the last picture. Count + 1 and 0 give null pixmaps, so indices are 1-based.
    for (const auto& l : pictureLists()) {
        EXPECT_FALSE(art_->listPicture(l.name, l.count).isNull()) << l.name;
        EXPECT_TRUE(art_->listPicture(l.name, l.count + 1).isNull()) << l.name;
        EXPECT_TRUE(art_->listPicture(l.name, 0).isNull()) << l.name;
    }
    // Frames of one animation differ from one another.
    for (const auto& [list, from, to] :
         std::vector<std::tuple<const char*, int, int>>{{"ImageList1", 1, 12},
                                                        {"ImageList3", 1, 10},
                                                        {"morphing", 2, 7},
                                                        {"imagelistcards", 10, 24},
                                                        {"jackpotwin", 1, 3}})
        for (int n = from; n < to; ++n)
            EXPECT_NE(art_->listPicture(list, n).toImage(),
                      art_->listPicture(list, n + 1).toImage())
                << list << " " << n;
}

// Pictures painted ahead on several threads are those painted when asked
// for one by one.
TEST_F(Pictures, PreparedPicturesAreThoseOfTheirOwnSteps) {
    // Pictures are painted both ways and compared exactly.
    const std::vector<std::string> names{"velmora",    "btncredit", "btnspin",   "panfreespin",
                                         "btnoptions", "reel1",     "autoplayon"};
    // One Art paints each picture when asked; the other is handed the names to prepare in advance.
    Art asked;
    Art ahead;
    ahead.prepare(names);
    for (const std::string& n : names) {
        // reel1 is compared below, cell by cell, through its 29 strip cells.
        if (n == "reel1") continue;
        EXPECT_EQ(ahead.controlPicture(n).toImage(), asked.controlPicture(n).toImage()) << n;
    }
    for (int cell = 1; cell <= 29; ++cell)
        EXPECT_EQ(ahead.stripCell("reel1", cell).toImage(),
                  asked.stripCell("reel1", cell).toImage())
            << cell;
    // The background is compared as well.
    EXPECT_EQ(ahead.background().toImage(), asked.background().toImage());
}

// The same picture, but for a few levels on lettering's edges: Qt's glyph
// caches make lettering vary that much with what the thread lettered before.
// A small plate is mostly lettering: after a thread has lettered the whole
// face in a window and full screen, up to 1.1 % of SPIN's bytes differ.
::testing::AssertionResult alike(const QImage& a, const QImage& b) {
    // The byte scan needs equal sizes and formats, so a mismatch fails at once.
    if (a.size() != b.size() || a.format() != b.format())
        return ::testing::AssertionFailure() << "sizes or formats differ";
    qsizetype differing = 0;
    int worst = 0;
    // Reading width × 4 bytes per row assumes 4-byte pixels.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 4; ++x)
            if (const int d = std::abs(a.constScanLine(y)[x] - b.constScanLine(y)[x])) {
                ++differing;
                worst = std::max(worst, d);
            }
    // differing × 50 ≤ size in bytes is the 2 % limit, kept in integers.
    if (worst <= 8 && differing * 50 <= a.sizeInBytes()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " bytes differ, by up to " << worst;
}

// Pictures baked ahead are shown as they are, in place of painting them,
// and only at their own size; damaged bytes leave every picture painted.
class BakedPictures : public Pictures {
  protected:
    // The start pictures are baked once for the whole suite, after the base suite's set-up, and
    // shared through bytes_.
    static void SetUpTestSuite() {
        Pictures::SetUpTestSuite();
        bytes_ = new QByteArray(Art::bake(startPictures()));
    }
    // Teardown runs in reverse order: the bytes are freed before the base suite tears down.
    static void TearDownTestSuite() {
        delete bytes_;
        bytes_ = nullptr;
        Pictures::TearDownTestSuite();
    }
    // The middle line of the spin plate, where its lettering is.
    static QByteArray spinLine(const QImage& plate) {
        // The middle row of the plate, y = height / 2.
        const int y = plate.height() / 2;
        // The row's bytes are width × 4, for a 4-byte pixel format.
        return QByteArray(reinterpret_cast<const char*>(plate.constScanLine(y)), plate.width() * 4);
    }
    // The baked bytes with that line of the spin plate set to `fill`.
    static QByteArray withSpinLine(char fill) {
        // Works on a copy, so the suite's shared bytes stay intact.
        QByteArray bytes = *bytes_;
        // The line to find is taken from the baked plate as read back, so it matches the stored
        // bytes.
        const QByteArray line = spinLine(Art(read(*bytes_)).controlPicture("btnspin").toImage());
        const qsizetype at = bytes.indexOf(line);
        EXPECT_GE(at, 0);
        // A second search from just past the first hit must fail, so the replacement touches only
        // the spin plate.
        EXPECT_EQ(bytes.indexOf(line, at + 1), -1); // the line is the plate's own
        // That line's bytes are overwritten with fill. If they were not found, the bytes are
        // returned unchanged and the EXPECT above fails.
        if (at >= 0) bytes.replace(at, line.size(), QByteArray(line.size(), fill));
        return bytes;
    }
    // Reads baked bytes from a QByteArray's data and size.
    static Art::Baked read(const QByteArray& bytes) {
        return Art::Baked::read({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    }
    static QByteArray* bytes_;
};
QByteArray* BakedPictures::bytes_ = nullptr;

// Baked pictures must match those painted on demand, within alike's tolerance.
TEST_F(BakedPictures, AreThosePaintedWhenAsked) {
    Art baked(read(*bytes_));
    Art asked;
    for (const std::string& n : startPictures()) {
        // Names beginning with "reel" are strips; they are compared cell by cell below.
        if (n.rfind("reel", 0) == 0) continue;
        EXPECT_TRUE(alike(baked.controlPicture(n).toImage(), asked.controlPicture(n).toImage()))
            << n;
    }
    for (int reel = 1; reel <= kReels; ++reel)
        for (int cell = 1; cell <= kStripPictureCells; ++cell)
            EXPECT_TRUE(alike(baked.stripCell("reel" + std::to_string(reel), cell).toImage(),
                              asked.stripCell("reel" + std::to_string(reel), cell).toImage()))
                << reel << " " << cell;
    // Every symbol is compared, by index cast to Symbol.
    for (int k = 0; k < kSymbolCount; ++k)
        EXPECT_TRUE(alike(baked.symbolCell(static_cast<Symbol>(k)),
                          asked.symbolCell(static_cast<Symbol>(k))))
            << k;
}

TEST_F(BakedPictures, AreShownInPlaceOfPaintingBothWhenPreparedAndWhenAsked) {
    // The spin plate's middle line is made all white. If the marked line shows, the baked picture
    // was used rather than a painted one.
    const QByteArray marked = withSpinLine(char(0xff));
    // The expected line has the same length as the plate's own line, all 0xff.
    const QByteArray white(spinLine(art_->controlPicture("btnspin").toImage()).size(), char(0xff));
    Art asked(read(marked));
    EXPECT_EQ(spinLine(asked.controlPicture("btnspin").toImage()), white);
    // The same must hold when pictures are prepared in advance, not only when asked one by one.
    Art prepared(read(marked));
    prepared.prepare(startPictures());
    EXPECT_EQ(spinLine(prepared.controlPicture("btnspin").toImage()), white);
}

TEST_F(BakedPictures, AreNotShownAtAnotherSize) {
    Art art(read(withSpinLine(char(0xff))));
    // The guard puts the scale back to 1 on any exit, including an ASSERT failing early.
    struct BackToOwnSize {
        Art& art;
        ~BackToOwnSize() { art.setScale(1); }
    } guard{art};
    ASSERT_TRUE(art.setScale(2));
    const QImage big = art.controlPicture("btnspin").toImage();
    // At scale 2 the 106 × 54 plate is painted at 212 × 108, not taken from the bake.
    EXPECT_EQ(big.size(), QSize(212, 108));
    art.setScale(1);
    // Back at its own size, the baked picture is shown.
    const QImage own = art.controlPicture("btnspin").toImage();
    // Back at scale 1 the marked baked line shows again.
    EXPECT_EQ(spinLine(own), QByteArray(own.width() * 4, char(0xff)));
}

TEST_F(BakedPictures, DamagedOnesArePaintedInstead) {
    // Flipping bit 0x40 of the first byte changes the magic.
    QByteArray badMagic = *bytes_;
    badMagic[0] = char(badMagic[0] ^ 0x40);
    const std::vector<std::pair<const char*, QByteArray>> damaged{
        {"cut short", bytes_->left(bytes_->size() / 2)},
        {"cut in the header", bytes_->left(6)},
        {"another magic", badMagic},
        {"nothing", QByteArray()},
    };
    // Each damaged input reads as empty, with no controls or symbols. Art then paints every
    // picture, alike to the fixture's art_.
    for (const auto& [what, bytes] : damaged) {
        const Art::Baked baked = read(bytes);
        EXPECT_TRUE(baked.controls.empty() && baked.symbols.empty()) << what;
        Art art(read(bytes));
        art.prepare(startPictures());
        for (const char* n : {"velmora", "btnspin", "panfreespin", "autoplayon"})
            EXPECT_TRUE(alike(art.controlPicture(n).toImage(), art_->controlPicture(n).toImage()))
                << what << " " << n;
        EXPECT_TRUE(
            alike(art.stripCell("reel3", 7).toImage(), art_->stripCell("reel3", 7).toImage()))
            << what;
    }
}

// The program carries the pictures its own art paints.
TEST_F(BakedPictures, TheProgramCarriesThePicturesItsArtPaints) {
    // The program's carried bytes must not be empty, and must match a fresh bake of its own art.
    ASSERT_FALSE(bakedPictures().empty());
    Art carried(Art::Baked::read(bakedPictures()));
    Art baked(read(*bytes_));
    for (const std::string& n : startPictures())
        EXPECT_TRUE(alike(carried.controlPicture(n).toImage(), baked.controlPicture(n).toImage()))
            << n;
    for (int k = 0; k < kSymbolCount; ++k)
        EXPECT_TRUE(alike(carried.symbolCell(static_cast<Symbol>(k)),
                          baked.symbolCell(static_cast<Symbol>(k))))
            << k;
}

// Lists and the icon painted ahead on the pool are those painted when asked,
// and a list painted ahead at another size than the one it is used at is
// painted again.
TEST_F(Pictures, ListsAndTheIconPaintedAheadAreThosePaintedWhenAsked) {
    // Lists painted ahead must be alike to those painted on demand, for every index.
    Art asked;
    Art ahead;
    ahead.paintAhead({"ImageList3", "morphing"});
    for (const auto& [list, count] : {std::pair{"ImageList3", 27}, std::pair{"morphing", 8}})
        for (int n = 1; n <= count; ++n)
            EXPECT_TRUE(
                alike(ahead.listPicture(list, n).toImage(), asked.listPicture(list, n).toImage()))
                << list << " " << n;
    // The icon painted ahead has the same sizes as the one painted when asked, and alike pictures
    // at each.
    const QIcon aheadIcon = ahead.icon(), askedIcon = asked.icon();
    EXPECT_EQ(aheadIcon.availableSizes(), askedIcon.availableSizes());
    for (const QSize& size : askedIcon.availableSizes())
        EXPECT_TRUE(alike(aheadIcon.pixmap(size).toImage(), askedIcon.pixmap(size).toImage()))
            << size.width();

    // A list painted ahead at scale 1 and used at scale 2 must come back at double size.
    Art scaled;
    struct BackToOwnSize {
        Art& art;
        ~BackToOwnSize() { art.setScale(1); }
    } guard{scaled};
    // The guard restores scale 1 however the test leaves.
    scaled.paintAhead({"ImageList3"});
    ASSERT_TRUE(scaled.setScale(2));
    const QPixmap coin = scaled.listPicture("ImageList3", 1);
    // 125 × 125 doubled to 250 × 250, with device pixel ratio 2, so it is painted again at the new
    // size.
    EXPECT_EQ(coin.size(), QSize(250, 250));
    EXPECT_EQ(coin.devicePixelRatio(), 2.0);
}

TEST_F(Pictures, ControlsPicturesAtTheirSizes) {
    // Each control's picture size in pixels.
    const std::vector<std::pair<const char*, QSize>> sizes{
        {"velmora", {800, 600}},
        {"panfreespin", {803, 81}},
        {"btncredit", {109, 54}},
        {"btnlines", {103, 54}},
        {"btnbet", {106, 54}},
        {"btnspin", {106, 54}},
        {"btndouble", {104, 54}},
        {"autoplayon", {116, 54}},
        {"btnoptions", {74, 35}},
        {"btnopenmenu", {75, 35}},
        {"takewin", {169, 30}},
        {"about", {100, 31}},
        {"mnuviewpaytable", {100, 31}},
        {"btnhelp", {100, 31}},
        {"xit", {100, 31}},
        {"pandouble", {270, 390}},
        {"piccardholder", {103, 156}},
        {"betred", {64, 26}},
        {"cancelbet", {100, 26}},
        {"betblack", {64, 26}},
        {"gamblewin", {150, 30}},
        {"gamblelose", {150, 30}},
        {"jackpotframe", {675, 380}},
        {"jackpotball11", {120, 120}},
        {"jackpotball21", {120, 120}},
        {"jackpotball31", {120, 120}},
        {"paytable", {508, 510}},
    };
    for (const auto& [name, size] : sizes)
        EXPECT_EQ(art_->controlPicture(name).size(), size) << name;
    // A strip is 125 wide and 3625 tall, which is 29 cells of 125.
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(art_->controlPicture("reel" + std::to_string(r)).size(), QSize(125, 3625));
    // Every picture the layout names exists.
    for (const auto& spec : layout::mainControls()) {
        // Every picture the layout names must paint to a non-null pixmap.
        if (!spec.picture.empty()) {
            EXPECT_FALSE(art_->controlPicture(spec.picture).isNull()) << spec.name;
        }
    }
    EXPECT_FALSE(art_->icon().isNull());
}

// Cell c of a strip starts at y = (c − 1) × 125. Cell pos + 1 shows strip position pos, and cell 1
// shows the last position, wrapping above. Each cell from 26 shows position c − 25, so cell 27
// repeats position 2.
TEST_F(Pictures, ReelStripsShowTheStripTableAndWrapRoundIt) {
    for (int reel = 1; reel <= kReels; ++reel) {
        const QImage strip = art_->controlPicture("reel" + std::to_string(reel)).toImage();
        // Copies one 125 × 125 cell out of the strip image.
        auto cell = [&](int c) { return strip.copy(0, (c - 1) * 125, 125, 125); };
        auto symbol = [&](int pos) {
            // The symbol is converted to the strip's format, so the exact image comparison looks
            // at pixels only.
            return art_->symbolCell(kStrips[reel][pos]).convertToFormat(strip.format());
        };
        for (int pos = 1; pos <= kStripLength; ++pos)
            EXPECT_EQ(cell(pos + 1), symbol(pos)) << "reel " << reel << " position " << pos;
        // The first cell wraps round to the strip's last position.
        EXPECT_EQ(cell(1), symbol(kStripLength)) << reel;
        for (int c = 26; c <= kStripPictureCells; ++c)
            EXPECT_EQ(cell(c), symbol(c - 25)) << "reel " << reel << " cell " << c;
    }
    // The symbols are all different pictures.
    for (int a = 0; a < kSymbolCount; ++a)
        for (int b = a + 1; b < kSymbolCount; ++b)
            EXPECT_NE(art_->symbolCell(static_cast<Symbol>(a)),
                      art_->symbolCell(static_cast<Symbol>(b)));
}

} // namespace
} // namespace velmora::qt
