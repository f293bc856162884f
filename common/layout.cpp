/*
 * Builds the main window's designed face as one flat list of control specs and a list of timer
 * intervals. Both lists are made once, on first use, and kept for the program's life. build()
 * pushes the window and then calls the section builders in a fixed order, so each container is
 * pushed before the controls that name it, and within a container later controls stack above
 * earlier ones of their layer. Small helpers fill the fields that each family of controls shares.
 * findControl searches the finished list by name and index.
 */
#include "common/layout.hpp"

namespace velmora::layout {

// The list is a function-local static, so it is built on the first call and every later call
// returns the same vector. Its names are the strings of velmora::timers. Intervals are
// milliseconds: 100 for each timer except tmrautospin, which runs at 500.
const std::vector<TimerSpec>& mainTimers() {
    static const std::vector<TimerSpec> t{
        {"Tmrtick", 100},         {"tmrautospin", 500},  {"Timerrespin", 100},
        {"Timerflash", 100},      {"Timerscatter", 100}, {"timerballflash", 100},
        {"Timerwincounter", 100}, {"tmrbell", 100},      {"tmrdecidejackpot", 100},
        {"tmrshowjackpot", 100},
    };
    return t;
}

namespace {

// The main window's own lettering and gold, which the value boxes and the
// free games' messages wear.
constexpr int kFaceGold = 0xF2C230;
// Family names of the designed fonts, handed on through FontSpec's family field.
constexpr std::string_view kSans = "Arial";
constexpr std::string_view kComic = "Comic Sans MS";
constexpr std::string_view kSansSerif = "MS Sans Serif";
constexpr std::string_view kScript = "Matura MT Script Capitals";

// A transparent label that sizes itself to its text.
ControlSpec autoLabel(std::string_view name, std::string_view container, int left, int top,
                      FontSpec font, int colour) {
    // No width or height is set: with autoSize the label takes its size from its text, and its
    // ground stays kNoColour, which means transparent.
    return {.name = name,
            .kind = Kind::Label,
            .container = container,
            .left = left,
            .top = top,
            .font = font,
            .foreColour = colour,
            .autoSize = true};
}

// A picture box of the lower tray that sizes itself to its raised-plate picture.
ControlSpec trayButton(std::string_view name, int left, int width, bool enabled,
                       std::string_view tooltip) {
    // Each tray button sits 30 twips down inside panfreespin, is 810 high and shows the picture
    // with its own name. Only left, width, enabled state and tooltip vary; with autoSize the
    // picture sets the final size.
    return {.name = name,
            .kind = Kind::PictureBox,
            .container = "panfreespin",
            .left = left,
            .top = 30,
            .width = width,
            .height = 810,
            .enabled = enabled,
            .tooltip = tooltip,
            .autoSize = true,
            .picture = name};
}

// Shared by the menu, gamble and take-win buttons: white lettering and a centred picture. index
// tells apart members of one control array, such as suitbet 1 to 4. Callers pass visible=false for
// controls hidden at start.
ControlSpec pictureButton(std::string_view name, int index, std::string_view container, int left,
                          int top, int width, int height, std::string_view picture,
                          bool visible = true) {
    return {.name = name,
            .index = index,
            .kind = Kind::PictureButton,
            .container = container,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .visible = visible,
            .foreColour = kWhite,
            .fit = Fit::Centre,
            .picture = picture};
}

// Each reel is a white window-level picture box, 1875 wide and 5625 high (three rows of 1875), at
// its entry of lefts. Inside go a reel-strip image, hatching shapes for rows 1 and 3 of reels 2 to
// 5, and one hidden flasher per cell.
void reels(std::vector<ControlSpec>& c) {
    static constexpr std::string_view pics[] = {"Picture1", "Picture2", "Picture3", "Picture4",
                                                "Picture5"};
    static constexpr std::string_view strips[] = {"reel1", "reel2", "reel3", "reel4", "reel5"};
    static constexpr int lefts[] = {1000, 3030, 5080, 7120, 9150};
    for (int r = 1; r <= 5; ++r) {
        const std::string_view box = pics[r - 1];
        c.push_back({.name = box,
                     .left = lefts[r - 1],
                     .top = 730,
                     .width = 1875,
                     .height = 5625,
                     .backColour = kWhite});
        // The strip is 54375 twips high, 29 row heights, and sits at the box's top-left corner.
        c.push_back({.name = strips[r - 1],
                     .kind = Kind::Image,
                     .container = box,
                     .width = 1875,
                     .height = 54375,
                     .picture = strips[r - 1]});
        // Hatching of the top and bottom rows, numbered from the top in every reel.
        if (r > 1) {
            // Shape indices are 3*(r-1)+row, so reel 2 gets 4 and 6 and reel 5 gets 13 and 15;
            // reel 1 gets none.
            for (int row : {1, 3}) {
                c.push_back({.name = "Shape",
                             .index = 3 * (r - 1) + row,
                             .kind = Kind::Shape,
                             .container = box,
                             .top = (row - 1) * 1875,
                             .width = 1875,
                             .height = 1875,
                             .visible = false,
                             .foreColour = kBlack,
                             .border = true});
            }
        }
        // Cell overlays in the serpentine numbering: reels 2 and 4 count upwards.
        for (int row = 1; row <= 3; ++row) {
            // Traced: reel 1 row 1 is cell 1 and row 3 is cell 3, but reel 2 row 1 is 3+(4-1)=6
            // and row 3 is 4. Cells 1 to 15 each occur once, running down one reel and up the
            // next.
            const int cell = (r % 2 == 1) ? 3 * (r - 1) + row : 3 * (r - 1) + (4 - row);
            c.push_back({.name = "flasher",
                         .index = cell,
                         .container = box,
                         .top = (row - 1) * 1875,
                         .width = 1875,
                         .height = 1875,
                         .visible = false});
        }
    }
}

// A label of a pool plate or a display box of the background, kept inside
// its box (to `right`, in twips) at every amount, and before `until`.
ControlSpec boxLabel(std::string_view name, int left, int top, int right, FontSpec font, int colour,
                     std::string_view until = {}) {
    // An empty container puts the label on the window. The width is the room up to the box's inner
    // edge: lblgrand gets 295*15-2595 = 4425-2595 = 1830 twips.
    ControlSpec s = autoLabel(name, {}, left, top, font, colour);
    s.width = right - left;
    s.fitWidth = true;
    s.fitUntil = until;
    return s;
}

// Every control pushed here names no container, so all of them lie on the window itself.
void displays(std::vector<ControlSpec>& c) {
    // Each box's room ends 3 pixels inside its gold frame.
    const FontSpec pool{kComic, 11.25, kBold};
    c.push_back(boxLabel("lblgrand", 2595, 6600, 295 * 15, pool, kRed));
    c.push_back(boxLabel("lblmajor", 6105, 6600, 521 * 15, pool, kBlue));
    c.push_back(boxLabel("lblminor", 9405, 6600, 739 * 15, pool, kWindowText));
    const FontSpec figures{kSans, 11.25, kBold};
    // PANELBANK and Lblcredit share the right edge 201*15, and LABWIN and lblwin share 603*15.
    // fitUntil makes the first label of each pair stop before the second while the second has a
    // caption.
    c.push_back(boxLabel("PANELBANK", 705, 7335, 201 * 15, figures, kYellow, "Lblcredit"));
    c.push_back(boxLabel("Lblcredit", 1650, 7350, 201 * 15, figures, kWindowBackground));
    c.push_back(boxLabel("lbllines", 3255, 7335, 279 * 15, {kSans, 12, kBold}, kHighlightText));
    c.push_back(boxLabel("lblbet", 4440, 7335, 353 * 15, {kSans, 12, kBold}, kYellow));
    c.push_back(boxLabel("lbllast", 5490, 7335, 455 * 15, figures, kWhite));
    c.push_back(boxLabel("LABWIN", 7035, 7305, 603 * 15, {kSans, 14.25, kBold}, kYellow, "lblwin"));
    c.push_back(boxLabel("lblwin", 8085, 7335, 603 * 15, figures, kWhite));
    // The free games' messages on the band behind the tray, in the face's
    // gold lettering; they end before the take-win plate.
    c.push_back({.name = "spinsleft",
                 .kind = Kind::Label,
                 .left = 2000,
                 .top = 7900,
                 .width = 8000,
                 .height = 645,
                 .font = {kSans, 27.75, kBold, true},
                 .foreColour = kFaceGold,
                 .fitWidth = true,
                 .fitUntil = "takewin"});

    // Kind defaults to PictureBox, so both menu buttons are plain picture boxes showing the
    // picture of their own name.
    c.push_back({.name = "btnoptions",
                 .left = 9190,
                 .top = 7035,
                 .width = 1110,
                 .height = 525,
                 .tooltip = "Options, CLICK to VIEW",
                 .picture = "btnoptions"});
    c.push_back({.name = "btnopenmenu",
                 .left = 10410,
                 .top = 7035,
                 .width = 1125,
                 .height = 525,
                 .picture = "btnopenmenu"});
    // Hidden at start: a red panel over the reel area, with the low-credit message centred as its
    // caption.
    c.push_back({.name = "pannomoney",
                 .kind = Kind::Panel,
                 .left = 1320,
                 .top = 3000,
                 .width = 7005,
                 .height = 1800,
                 .visible = false,
                 .caption = "Not Enough Credit For This Bet !! reduce your bet or insert more "
                            "credit via the 'insert credit button'",
                 .font = {kComic, 14.25, kBold},
                 .foreColour = kWhite,
                 .backColour = kRed,
                 .align = Align::Centre});
    // Hidden at start and keeps its default caption.
    c.push_back({.name = "btnstartall",
                 .kind = Kind::CommandButton,
                 .left = 105,
                 .top = 6615,
                 .width = 540,
                 .height = 330,
                 .visible = false,
                 .caption = "Command1",
                 .align = Align::Centre});
}

// panfreespin is pushed first because every trayButton names it as container. btndouble starts
// disabled and has no tooltip.
void tray(std::vector<ControlSpec>& c) {
    c.push_back({.name = "panfreespin",
                 .top = 7780,
                 .width = 12075,
                 .height = 1290,
                 .picture = "panfreespin"});
    c.push_back(trayButton("btncredit", 750, 1635, true, "Click to insert your play money."));
    c.push_back(trayButton("btnlines", 2520, 1545, true,
                           "Select how many ways you wish to play, 1 to 243"));
    c.push_back(trayButton("btnbet", 4220, 1590, true,
                           "Click to select the amount of coins you wish to bet."));
    c.push_back(trayButton("btnspin", 5910, 1590, true, "SPIN THE REELS"));
    c.push_back(trayButton("btndouble", 7455, 1560, false, {}));
    c.push_back(trayButton("autoplayon", 9200, 1740, true, "Toggle AUTORUN off/on"));
    // Lies over the tray, so it comes after it.
    c.push_back(pictureButton("takewin", 0, {}, 7880, 7970, 2565, 480, "takewin", false));
}

// A hidden menu panel whose four buttons stack 600 twips apart from top 120. 11985 is the window
// width set in build, so the panel's right edge meets it.
void menu(std::vector<ControlSpec>& c) {
    // Drawn at 10250 it would end 5 pixels past the window's right edge:
    // it stands 80 twips further left, flush with that edge.
    c.push_back({.name = "menupic",
                 .left = 11985 - 1815,
                 .top = 4380,
                 .width = 1815,
                 .height = 2655,
                 .visible = false,
                 .backColour = kMenuText,
                 .picture = "menupic"});
    c.push_back(pictureButton("about", 0, "menupic", 120, 120, 1560, 525, "about"));
    c.push_back(
        pictureButton("mnuviewpaytable", 0, "menupic", 120, 720, 1560, 525, "mnuviewpaytable"));
    c.push_back(pictureButton("btnhelp", 0, "menupic", 120, 1320, 1560, 525, "btnhelp"));
    c.push_back(pictureButton("xit", 0, "menupic", 120, 1920, 1560, 525, "xit"));
}

void gamble(std::vector<ControlSpec>& c) {
    // Every gamble control names this panel as container, so it comes first. The panel is hidden
    // at start and sizes itself to its picture.
    constexpr std::string_view p = "pandouble";
    // The captions' ground is not designed: they stand on the legend card
    // that the panel's own picture carries under them.
    c.push_back({.name = p,
                 .left = 3600,
                 .top = 250,
                 .width = 4080,
                 .height = 5880,
                 .visible = false,
                 .autoSize = true,
                 .picture = p});
    c.push_back({.name = "risklab",
                 .kind = Kind::Label,
                 .container = p,
                 .left = 480,
                 .top = 50,
                 .width = 2895,
                 .height = 450,
                 .font = {kComic, 18, kBold},
                 .foreColour = kRed,
                 .align = Align::Centre});
    c.push_back({.name = "lblsuit",
                 .kind = Kind::Label,
                 .container = p,
                 .left = 240,
                 .top = 500,
                 .width = 3255,
                 .height = 255,
                 .visible = false,
                 .font = {kSansSerif, 8.25, kBold},
                 .foreColour = kDarkBlue});
    c.push_back({.name = "lblblackred",
                 .kind = Kind::Label,
                 .container = p,
                 .left = 240,
                 .top = 720,
                 .width = 2055,
                 .height = 255,
                 .font = {kComic, 8.25, kBold},
                 .foreColour = kBlue});
    c.push_back({.name = "piccardholder",
                 .kind = Kind::Image,
                 .container = p,
                 .left = 1080,
                 .top = 1080,
                 .width = 1560,
                 .height = 2355,
                 .border = true,
                 .picture = "piccardholder"});
    // A 2x2 grid of 810-twip suit buttons at lefts 240 and 2680, level with the top (1080) and
    // bottom region of the card holder, which spans 1080 to 3435. Index k reads entry k-1, and no
    // picture is named.
    constexpr int suitLeft[] = {240, 2680, 240, 2680};
    constexpr int suitTop[] = {1080, 1080, 2640, 2640};
    for (int k = 1; k <= 4; ++k)
        c.push_back(pictureButton("suitbet", k, p, suitLeft[k - 1], suitTop[k - 1], 810, 810, {}));
    c.push_back(pictureButton("betred", 0, p, 60, 3480, 1020, 450, "betred"));
    c.push_back(pictureButton("cancelbet", 0, p, 1100, 3480, 1560, 450, "cancelbet"));
    c.push_back(pictureButton("betblack", 0, p, 2680, 3480, 1020, 450, "betblack"));
    // Five hidden history slots, 600 apart and 495 square: h=1 at 360, h=5 at 360+2400 = 2760.
    for (int h = 1; h <= 5; ++h)
        c.push_back(
            pictureButton("historypic", h, p, 360 + 600 * (h - 1), 3960, 495, 495, {}, false));
    c.push_back({.name = "Label1",
                 .kind = Kind::Label,
                 .container = p,
                 .left = 600,
                 .top = 4440,
                 .width = 2535,
                 .height = 300,
                 .caption = "past history",
                 .font = {kComic, 9.75, kBold},
                 .foreColour = kDarkBlue,
                 .align = Align::Centre});
    // Both result images take the same rectangle. gamblelose, pushed later, lies above gamblewin
    // in their shared layer.
    for (std::string_view result : {"gamblewin", "gamblelose"}) {
        c.push_back({.name = result,
                     .kind = Kind::Image,
                     .container = p,
                     .left = 700,
                     .top = 5000,
                     .width = 2250,
                     .height = 450,
                     .picture = result});
    }
}

// The board is a hidden picture box at the window's top, 945 from the left. Its children are three
// ball controls, the prize caption and an image.
void jackpot(std::vector<ControlSpec>& c) {
    constexpr std::string_view j = "jackpotframe";
    c.push_back(
        {.name = j, .left = 945, .width = 10095, .height = 5750, .visible = false, .picture = j});
    constexpr std::string_view balls[] = {"jackpotball11", "jackpotball21", "jackpotball31"};
    constexpr int ballLeft[] = {1995, 3885, 5880};
    // All balls keep index 0, so they are told apart by their distinct names.
    for (int b = 0; b < 3; ++b) {
        c.push_back({.name = balls[b],
                     .kind = Kind::BallControl,
                     .container = j,
                     .left = ballLeft[b],
                     .top = 1680,
                     .width = 1590,
                     .height = 1800,
                     .picture = balls[b]});
    }
    // The prize caption stands in the board's middle panel, across the width
    // the banners take there, and is centred on it: grown rightwards from the
    // panel's middle, a five-digit multiple ran off the panel.
    c.push_back({.name = "lbljackpotwon",
                 .kind = Kind::Label,
                 .container = j,
                 .left = 1840,
                 .top = 2550,
                 .width = 6420,
                 .font = {kScript, 27.75, kSemiBold, true},
                 .foreColour = kBlue,
                 .align = Align::Centre,
                 .autoSize = true,
                 .fitWidth = true});
    // Spans the same 1840 to 8260 as the prize caption and stretches its picture to 6420 by 2430;
    // no picture is named.
    c.push_back({.name = "jackpotpicture",
                 .kind = Kind::Image,
                 .container = j,
                 .left = 1840,
                 .top = 1650,
                 .width = 6420,
                 .height = 2430,
                 .fit = Fit::Stretch});
}

// The window entry comes first and has no container. The section calls below fix the creation and
// stacking order of the sections.
std::vector<ControlSpec> build() {
    std::vector<ControlSpec> c;
    c.push_back({.name = "velmora",
                 .kind = Kind::Window,
                 .width = 11985,
                 .height = 8835,
                 .caption = "Didov Velmora",
                 .font = {kSansSerif, 8.25, kBold},
                 .foreColour = kWhite,
                 .picture = "velmora"});
    reels(c);
    displays(c);
    tray(c);
    menu(c);
    gamble(c);
    jackpot(c);
    return c;
}

} // namespace

// A function-local static built on the first call, so references, and the pointers findControl
// returns, stay valid for the program's life.
const std::vector<ControlSpec>& mainControls() {
    static const std::vector<ControlSpec> c = build();
    return c;
}

// A linear scan in creation order; the first spec matching both name and index wins. With the
// default index, findControl("flasher") returns nullptr, since flashers are numbered 1 to 15.
const ControlSpec* findControl(std::string_view name, int index) {
    for (const auto& s : mainControls())
        if (s.name == name && s.index == index) return &s;
    return nullptr;
}

} // namespace velmora::layout
