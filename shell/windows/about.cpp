/*
 * Handlers for the about box and the pay-table window. The links open through the desktop shell.
 * Closing either window, whether by its button or otherwise, enables the main window again.
 */
#include "shell/windows/about.hpp"

#include "common/layout_windows.hpp"
#include "shell/url.hpp"
#include "shell/velmora.hpp"

#include <string>

namespace velmora {

const char* const kProgramTitle = "Velmora";

namespace aboutvelmora {

void Form_Load(Velmora& m) {
    m.face.setCaption(layout::kAboutWindow, std::string("About ") + kProgramTitle);
}

void Form_QueryUnload(Velmora& m) {
    m.face.setEnabled("velmora", true);
}

void cmdok_Click(Velmora& m) {
    m.face.setEnabled("velmora", true);
    m.face.unloadWindow(layout::kAboutWindow);
}

void cmdkorimba_Click(Velmora& m) {
    ExecuteLink(m, kMakerPage);
}

void cmdfeedback_Click(Velmora& m) {
    // Whatever the desktop answers, nothing follows.
    const std::string link =
        std::string("mailto:") + kFeedbackAddress + "?subject=Anything you wish";
    // The result of openLink is not read.
    m.shell.openLink(link.c_str());
}

// Does nothing while the main window is visible or when the window has no layout spec.
void centreform(Velmora& m, std::string_view window) {
    if (m.face.visible("velmora")) return;
    const layout::WindowSpec* w = layout::findWindow(window);
    if (!w) return;
    // Screen pixels times 15 give the units of clientWidth. On an 800-pixel screen that is 12000,
    // so a client width of 6000 puts the left edge at 3000.
    constexpr int kTwips = 15;
    const int left = (m.display.screenWidth() * kTwips - w->clientWidth) / 2;
    const int top = (m.display.screenHeight() * kTwips - w->clientHeight) / 2;
    m.face.moveWindow(window, left, top);
}

} // namespace aboutvelmora

namespace velmorapays {

void Form_QueryUnload(Velmora& m) {
    m.face.setEnabled("velmora", true);
}

void Command1_Click(Velmora& m) {
    m.face.setEnabled("velmora", true);
    m.face.unloadWindow(layout::kPaysWindow);
}

} // namespace velmorapays

} // namespace velmora
