/*
 * Describes the options, about and paytable windows as plain WindowSpec data. Each builder sets
 * the window's caption, place and client size, then pushes its controls in order, with each frame
 * pushed before the controls that name it as container. Captions standing on the dark-blue ground
 * take the light face colours defined here, while boxed figures keep dark lettering on white or
 * yellow. secondaryWindows builds the list once, and findWindow looks a window up in it by name.
 */
#include "common/layout_windows.hpp"

#include <tuple>

namespace velmora::layout {

namespace {

// Designed colours as 0xRRGGBB, the same values as the main layout's.
constexpr int kRed = 0xFF0000;
constexpr int kBlue = 0x0000FF;
constexpr int kDarkBlue = 0x000080;
constexpr int kYellow = 0xFFFF00;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
// The active title-bar text of the classic desktop scheme.
constexpr int kTitleText = kWhite;
// The main window's lettering on its dark-blue ground, for captions whose
// designed blue, dark blue, red or black would not read on it.
constexpr int kFaceGold = 0xF2C230;
// Light blues, a light red and a pale letter colour, picked caption by caption below.
constexpr int kFaceBlue = 0x8CC8FF;
constexpr int kFaceSoftBlue = 0xB4C8F0;
constexpr int kFaceRed = 0xFF8070;
constexpr int kFaceLetter = 0xFFF6DC;

// The main window's own lettering.
constexpr WFont kSans825Bold{"Arial", 8.25, true};
// Arial Narrow is used only by the about window's two sentence labels.
constexpr WFont kSans975Bold{"Arial", 9.75, true};
constexpr WFont kSans1125Bold{"Arial", 11.25, true};
constexpr WFont kSansNarrow975Bold{"Arial Narrow", 9.75, true};
constexpr WFont kSans1425Bold{"Arial", 14.25, true};
constexpr WFont kComic825{"Comic Sans MS", 8.25, false};

// The options window wears the main window's look: its captions on the
// dark-blue ground take the face's lettering and light colours.
WindowSpec options() {
    WindowSpec w{.name = kOptionsWindow,
                 .caption = "Velmora Options",
                 .left = 930,
                 .top = 1305,
                 .clientWidth = 8580,
                 .clientHeight = 5745,
                 .faceGround = true};
    auto& c = w.controls;
    // The lambda captures the control list by reference and gives every frame the same 11.25-point
    // bold Arial caption in face gold; only the name, index, container, place, size and caption
    // vary.
    auto frame = [&](std::string_view name, int index, std::string_view in, int l, int t, int wd,
                     int h, std::string_view caption) {
        c.push_back({.name = name,
                     .index = index,
                     .kind = WKind::Frame,
                     .container = in,
                     .left = l,
                     .top = t,
                     .width = wd,
                     .height = h,
                     .caption = caption,
                     .font = kSans1125Bold,
                     .fore = kFaceGold});
    };
    // Framemain has no container and most options name it. Frame1, the screen-size frame, also
    // sits on the window rather than inside Framemain.
    frame("Framemain", 0, {}, 0, 120, 8595, 5415, "Velmora Options");
    frame("Frame1", 0, {}, 6400, 455, 1980, 2070, "Screen Size");
    // Each tuple gives a button's name, top and caption. Both buttons are 1900 wide at left 50 in
    // Frame1, 500 twips apart, and the const char* names convert to string_view.
    for (auto [name, top, caption] : {std::tuple{"cmdorigonal", 300, "Origonal Screen Size"},
                                      std::tuple{"cmdlargescreen", 800, "Large Size 800X600"}}) {
        c.push_back({.name = name,
                     .kind = WKind::CommandButton,
                     .container = "Frame1",
                     .left = 50,
                     .top = top,
                     .width = 1900,
                     .height = 300,
                     .caption = caption,
                     .font = kSans975Bold,
                     .fore = kBlue});
    }
    // The caption's lines are broken with CR LF pairs; the note is red on yellow.
    c.push_back({.name = "Text1",
                 .kind = WKind::NoteBox,
                 .container = "Frame1",
                 .left = 100,
                 .top = 1200,
                 .width = 1750,
                 .height = 705,
                 .caption = "Note :- Some machines \r\nmay not support this \r\noption.\r\n",
                 .fore = kRed,
                 .back = kYellow});

    constexpr std::string_view m = "Framemain";
    c.push_back({.name = "lblplayername",
                 .container = m,
                 .left = 240,
                 .top = 360,
                 .width = 4200,
                 .height = 255,
                 .caption = "Input Players Name                                    Then Enter",
                 .font = kSans975Bold,
                 .fore = kFaceBlue});
    // The name entry box; it has no caption or colours set.
    c.push_back({.name = "player1",
                 .kind = WKind::TextBox,
                 .container = m,
                 .left = 1900,
                 .top = 240,
                 .width = 1455,
                 .height = 375});
    // White ground, border and red letters; its caption is left empty.
    c.push_back({.name = "lblcurrentplayer",
                 .container = m,
                 .left = 100,
                 .top = 720,
                 .width = 3375,
                 .height = 300,
                 .fore = kRed,
                 .back = kTitleText,
                 .border = true});
    // Six option buttons captioned with a single space, at tops 1200, 1560, up to 3000 for n = 1
    // to 6. tabStop is off for each.
    for (int n = 1; n <= 6; ++n) {
        c.push_back({.name = "machine",
                     .index = n,
                     .kind = WKind::OptionButton,
                     .container = m,
                     .left = 100,
                     .top = 1200 + 360 * (n - 1),
                     .width = 1500,
                     .height = 300,
                     .caption = " ",
                     .font = {"MS Sans Serif", 9.75, false},
                     .fore = kFaceRed,
                     .tabStop = false});
    }
    constexpr std::string_view stats[] = {"lblgames",   "lblwager",    "lbltotalwon",
                                          "lblwinlose", "lblreturned", "lblinvested"};
    // Statistic boxes at the same tops as the machine buttons, so row i lies beside machine i+1.
    // Only the first is 2505 wide; the rest are 2500.
    for (int i = 0; i < 6; ++i) {
        c.push_back({.name = stats[i],
                     .container = m,
                     .left = 2000,
                     .top = 1200 + 360 * i,
                     .width = i == 0 ? 2505 : 2500,
                     .height = 300,
                     .font = kComic825,
                     .fore = kDarkBlue,
                     .back = kWhite,
                     .border = true,
                     .figureAtRight = true});
    }
    constexpr std::string_view won[] = {"lblfreespins", "lblgrandwon", "lblmajorwon",
                                        "lblminorwon"};
    // Four more boxes continue 360 apart, from 3360 to 4440, on the white of kTitleText. Label1's
    // yellow note stands beside them at top 3360 and is 855 high.
    for (int i = 0; i < 4; ++i) {
        c.push_back({.name = won[i],
                     .container = m,
                     .left = 2010,
                     .top = 3360 + 360 * i,
                     .width = 2500,
                     .height = 300,
                     .font = kComic825,
                     .fore = kDarkBlue,
                     .back = kTitleText,
                     .border = true,
                     .figureAtRight = true});
    }
    c.push_back({.name = "Label1",
                 .container = m,
                 .left = 120,
                 .top = 3360,
                 .width = 1695,
                 .height = 855,
                 .caption = "    Total won does not include any funds from jackpots.",
                 .font = kComic825,
                 .fore = kDarkBlue,
                 .back = kYellow,
                 .border = true});

    // The right column of Framemain. Each frame here then contains the buttons pushed just after
    // it.
    frame("Framecounter", 0, m, 4710, 330, 1600, 930, "Win Counter");
    for (int n = 1; n <= 2; ++n) {
        // Two uncaptioned option buttons: index 1 at top 285, index 2 at 600.
        c.push_back({.name = "wincounter",
                     .index = n,
                     .kind = WKind::OptionButton,
                     .container = "Framecounter",
                     .left = 105,
                     .top = n == 1 ? 285 : 600,
                     .width = 1200,
                     .height = 250,
                     .font = kSans975Bold,
                     .fore = kFaceBlue});
    }
    frame("soundonof", 0, m, 4710, 1380, 1600, 1020, "toggle sound");
    // The ON option is the one that starts chosen.
    c.push_back({.name = "sounds",
                 .index = 1,
                 .kind = WKind::OptionButton,
                 .container = "soundonof",
                 .left = 105,
                 .top = 375,
                 .width = 1200,
                 .height = 300,
                 .caption = " ON",
                 .font = kSans975Bold,
                 .fore = kFaceBlue,
                 .chosen = true});
    c.push_back({.name = "sounds",
                 .index = 2,
                 .kind = WKind::OptionButton,
                 .container = "soundonof",
                 .left = 120,
                 .top = 630,
                 .width = 1300,
                 .height = 300,
                 .caption = " OFF",
                 .font = kSans975Bold,
                 .fore = kFaceBlue});

    frame("Framespeed", 0, m, 4710, 2350, 3690, 1335, "Reel Speed");
    constexpr std::string_view digits[] = {"1", "2", "3", "4", "5"};
    // Indices start at 0 but captions at "1": setspeed(i) shows digits[i] at left 120+600*i, so
    // index 4, "5", is at 2520.
    for (int i = 0; i <= 4; ++i) {
        c.push_back({.name = "setspeed",
                     .index = i,
                     .kind = WKind::OptionButton,
                     .container = "Framespeed",
                     .left = 120 + 600 * i,
                     .top = 360,
                     .width = 375,
                     .height = 300,
                     .caption = digits[i],
                     .font = {"MS Sans Serif", 8.25, false},
                     .fore = kFaceLetter});
    }
    c.push_back({.name = "fastslow",
                 .container = "Framespeed",
                 .left = 120,
                 .top = 720,
                 .width = 2895,
                 .height = 255,
                 .caption = "<<<Faster                       Slower>>>",
                 .font = kSans975Bold,
                 .fore = kFaceSoftBlue});
    c.push_back({.name = "speedlab",
                 .container = "Framespeed",
                 .left = 135,
                 .top = 960,
                 .width = 2535,
                 .height = 270,
                 .font = kSans975Bold,
                 .fore = kFaceBlue});

    // The only frame given index 1; its buttons take their left, width and caption from pays by
    // indices 0 to 2.
    frame("payout", 1, m, 4740, 3700, 3660, 735, "Payout %");
    constexpr std::tuple<int, int, std::string_view> pays[] = {
        {120, 1000, "Realistic"}, {1200, 735, "Loose"}, {1920, 1635, "Dream Machine !!"}};
    // Example: index 2, "Dream Machine !!", starts at 1920 and is 1635 wide, so it ends at 3555,
    // inside the 3660-wide frame.
    for (int i = 0; i <= 2; ++i) {
        c.push_back({.name = "Amtpayout",
                     .index = i,
                     .kind = WKind::OptionButton,
                     .container = "payout",
                     .left = std::get<0>(pays[i]),
                     .top = 360,
                     .width = std::get<1>(pays[i]),
                     .height = 300,
                     .caption = std::get<2>(pays[i]),
                     .font = kSans975Bold,
                     .fore = kFaceSoftBlue});
    }
    // Both command buttons share the row at top 4800, one in each column.
    c.push_back({.name = "btnokplayer",
                 .kind = WKind::CommandButton,
                 .container = m,
                 .left = 120,
                 .top = 4800,
                 .width = 4335,
                 .height = 435,
                 .caption = "O.K. Close and save changes",
                 .font = kSans1425Bold,
                 .fore = kBlue});
    c.push_back({.name = "Btndeletedetails",
                 .kind = WKind::CommandButton,
                 .container = m,
                 .left = 4680,
                 .top = 4800,
                 .width = 3615,
                 .height = 435,
                 .caption = "Delete Current Player",
                 .font = kSans1425Bold,
                 .fore = kRed});
    return w;
}

// Black client ground; no control names a container, so all of them sit on the window.
WindowSpec about() {
    WindowSpec w{.name = kAboutWindow,
                 .caption = "About",
                 .left = 2340,
                 .top = 1935,
                 .clientWidth = 5730,
                 .clientHeight = 4590,
                 .back = kBlack,
                 .faceGround = true};
    auto& c = w.controls;
    c.push_back({.name = "picIcon",
                 .kind = WKind::Icon,
                 .left = 240,
                 .top = 240,
                 .width = 480,
                 .height = 480,
                 .tabStop = false});
    c.push_back({
        .name = "lblTitle",
        .left = 840,
        .top = 120,
        .width = 3135,
        .height = 825,
        .caption = "Velmora v1.0",
        .font = kSans825Bold,
        .fore = kYellow,
    });
    // The only button flagged both default and cancel.
    c.push_back({.name = "cmdok",
                 .kind = WKind::CommandButton,
                 .left = 4200,
                 .top = 240,
                 .width = 1260,
                 .height = 345,
                 .caption = "OK",
                 .isDefault = true,
                 .isCancel = true});
    c.push_back({.name = "Label2",
                 .left = 60,
                 .top = 960,
                 .width = 2662,
                 .height = 375,
                 .caption = "See More Didov At :-",
                 .font = kSansNarrow975Bold,
                 .fore = kWhite,
                 .align = WAlign::Right});
    // Both command buttons share left 3195 and width 2114, each on the row of the label before it.
    c.push_back({.name = "cmdkorimba",
                 .kind = WKind::CommandButton,
                 .left = 3195,
                 .top = 960,
                 .width = 2114,
                 .height = 315,
                 .caption = "Korimba",
                 .font = kSans1425Bold,
                 .fore = kRed});
    c.push_back({
        .name = "lblfeedback",
        .left = 0,
        .top = 1470,
        .width = 3152,
        .height = 435,
        .caption = "Any Feedback ? Please email me at :-",
        .font = kSansNarrow975Bold,
        .fore = kRed,
    });
    c.push_back({.name = "cmdfeedback",
                 .kind = WKind::CommandButton,
                 .left = 3195,
                 .top = 1470,
                 .width = 2114,
                 .height = 330,
                 .caption = "Email Me",
                 .font = kSans1425Bold,
                 .fore = kBlue});
    return w;
}

// Shows the paytable picture as the window's ground and carries one close button near its top
// right.
WindowSpec pays() {
    WindowSpec w{.name = kPaysWindow,
                 .caption = "PAYTABLE",
                 .left = 840,
                 .top = 1530,
                 .clientWidth = 7635,
                 .clientHeight = 7665,
                 .picture = "paytable",
                 .faceGround = true};
    w.controls.push_back({.name = "Command1",
                          .kind = WKind::CommandButton,
                          .left = 6195,
                          .top = 735,
                          .width = 1095,
                          .height = 495,
                          .caption = "close  paytable",
                          .font = kSans825Bold});
    return w;
}

} // namespace

// A function-local static built on the first call in the order options, about, pays. The vector
// and pointers into it stay valid for the program's life.
const std::vector<WindowSpec>& secondaryWindows() {
    static const std::vector<WindowSpec> w{options(), about(), pays()};
    return w;
}

// Linear scan by name only: the first match, or nullptr for a name not in the list.
const WindowSpec* findWindow(std::string_view name) {
    for (const auto& w : secondaryWindows())
        if (w.name == name) return &w;
    return nullptr;
}

} // namespace velmora::layout
