#include "common/layout.hpp"

#include <tuple>

namespace velmora::layout {

const std::vector<TimerSpec>& mainTimers() {
    static const std::vector<TimerSpec> t{
        {"Tmrtick", 100},      {"tmrautospin", 500},     {"Timerrespin", 100},
        {"Timerflash", 100},   {"Timerscatter", 100},    {"timerballflash", 100},
        {"Timerwincounter", 100}, {"tmrbell", 100},      {"tmrdecidejackpot", 100},
        {"tmrshowjackpot", 100},
    };
    return t;
}

namespace {
std::vector<ControlSpec> build() {
    std::vector<ControlSpec> c;
    for (int r = 1; r <= 5; ++r) {
        static constexpr std::string_view pics[] = {"Picture1", "Picture2", "Picture3",
                                                    "Picture4", "Picture5"};
        static constexpr std::string_view reels[] = {"reel1", "reel2", "reel3", "reel4", "reel5"};
        static constexpr int lefts[] = {1000, 3030, 5080, 7120, 9150};
        c.push_back({pics[r - 1], 0, Kind::PictureBox, {}, lefts[r - 1], 730, 1875, 5625});
        c.push_back({reels[r - 1], 0, Kind::Image, pics[r - 1], 0, 0, 1875, 54375});
        for (int row = 1; row <= 3; ++row) {
            int cell = (r % 2 == 1) ? (r - 1) * 3 + row : (r - 1) * 3 + (4 - row);
            c.push_back({"flasher", cell, Kind::PictureBox, pics[r - 1], 0, (row - 1) * 1875,
                         1875, 1875, false});
        }
    }
    c.push_back({"btnstartall", 0, Kind::CommandButton, {}, 105, 6615, 540, 330, false, true,
                 "Command1"});
    c.push_back({"pannomoney", 0, Kind::Panel, {}, 1320, 3000, 7005, 1800, false, true,
                 "Not Enough Credit For This Bet !! reduce your bet or insert more credit via "
                 "the 'insert credit button'"});
    // Hatching over the top and bottom cells of reels 2 to 5.
    for (int r = 2; r <= 5; ++r) {
        static constexpr std::string_view pics[] = {"Picture2", "Picture3", "Picture4",
                                                    "Picture5"};
        c.push_back({"Shape", 3 * (r - 1) + 1, Kind::Shape, pics[r - 2], 0, 0, 1875, 1875, false});
        c.push_back({"Shape", 3 * (r - 1) + 3, Kind::Shape, pics[r - 2], 0, 3750, 1875, 1875,
                     false});
    }
    // Pools and display boxes.
    for (auto [name, left, top, width] : {std::tuple{"lblgrand", 2595, 6600, 1500},
                                          std::tuple{"lblmajor", 6105, 6600, 1500},
                                          std::tuple{"lblminor", 9405, 6600, 1500},
                                          std::tuple{"PANELBANK", 705, 7335, 900},
                                          std::tuple{"Lblcredit", 1650, 7350, 1300},
                                          std::tuple{"lbllines", 3255, 7335, 600},
                                          std::tuple{"lblbet", 4440, 7335, 600},
                                          std::tuple{"lbllast", 5490, 7335, 1500},
                                          std::tuple{"LABWIN", 7035, 7305, 1050},
                                          std::tuple{"lblwin", 8085, 7335, 1000}})
        c.push_back({name, 0, Kind::Label, {}, left, top, width, 330});
    // The lower tray.
    c.push_back({"panfreespin", 0, Kind::PictureBox, {}, 0, 7780, 12075, 1290});
    c.push_back({"btncredit", 0, Kind::PictureBox, "panfreespin", 750, 30, 1635, 810, true, true,
                 {}, "Click to insert your play money."});
    c.push_back({"btnlines", 0, Kind::PictureBox, "panfreespin", 2520, 30, 1545, 810, true, true,
                 {}, "Select how many ways you wish to play, 1 to 243"});
    c.push_back({"btnbet", 0, Kind::PictureBox, "panfreespin", 4220, 30, 1590, 810, true, true, {},
                 "Click to select the amount of coins you wish to bet."});
    c.push_back({"btnspin", 0, Kind::PictureBox, "panfreespin", 5910, 30, 1590, 810, true, true,
                 {}, "SPIN THE REELS"});
    c.push_back({"btndouble", 0, Kind::PictureBox, "panfreespin", 7455, 30, 1560, 810, true,
                 false});
    c.push_back({"autoplayon", 0, Kind::PictureBox, "panfreespin", 9200, 30, 1740, 810, true,
                 true, {}, "Toggle AUTORUN off/on"});
    // The menu.
    c.push_back({"menupic", 0, Kind::PictureBox, {}, 10250, 4380, 1815, 2655, false});
    c.push_back({"xit", 0, Kind::PictureButton, "menupic", 120, 1920, 1560, 525});
    // The gamble panel and what it holds.
    c.push_back({"pandouble", 0, Kind::PictureBox, {}, 3600, 250, 4080, 5880, false});
    c.push_back({"risklab", 0, Kind::Label, "pandouble", 480, 50, 2895, 450});
    c.push_back({"lblsuit", 0, Kind::Label, "pandouble", 240, 500, 3255, 255, false});
    c.push_back({"lblblackred", 0, Kind::Label, "pandouble", 240, 720, 2055, 255});
    c.push_back({"piccardholder", 0, Kind::Image, "pandouble", 1080, 1080, 1560, 2355});
    static constexpr int suitLeft[] = {240, 2680, 240, 2680};
    static constexpr int suitTop[] = {1080, 1080, 2640, 2640};
    for (int k = 1; k <= 4; ++k)
        c.push_back({"suitbet", k, Kind::PictureButton, "pandouble", suitLeft[k - 1],
                     suitTop[k - 1], 810, 810});
    c.push_back({"betred", 0, Kind::PictureButton, "pandouble", 60, 3480, 1020, 450});
    c.push_back({"cancelbet", 0, Kind::PictureButton, "pandouble", 1100, 3480, 1560, 450});
    c.push_back({"betblack", 0, Kind::PictureButton, "pandouble", 2680, 3480, 1020, 450});
    for (int k = 1; k <= 5; ++k)
        c.push_back({"historypic", k, Kind::PictureButton, "pandouble", 360 + 600 * (k - 1), 3960,
                     495, 495, false});
    c.push_back(
        {"Label1", 0, Kind::Label, "pandouble", 600, 4440, 2535, 300, true, true, "past history"});
    c.push_back({"gamblewin", 0, Kind::Image, "pandouble", 700, 5000, 2250, 450});
    c.push_back({"gamblelose", 0, Kind::Image, "pandouble", 700, 5000, 2250, 450});
    return c;
}
} // namespace

const std::vector<ControlSpec>& mainControls() {
    static const std::vector<ControlSpec> c = build();
    return c;
}

} // namespace velmora::layout
