/*
 * Opens links with the desktop shell and reports any nonzero error code in a message box.
 */
#include "shell/url.hpp"

#include "shell/velmora.hpp"

namespace velmora {

const char* const kMakerPage = "https://www.example.org/velmora/";
const char* const kFeedbackAddress = "feedback@example.org";

void ExecuteLink(Velmora& m, const std::string& link) {
    m.face.setHourglass(true);
    // The hourglass is cleared on both paths before control returns.
    const int error = m.shell.openLink(link.c_str());
    if (error != 0) {
        m.face.setHourglass(false);
        m.face.messageBox("error Opening Link to " + link + "\r\n\r\n" + std::to_string(error),
                          MsgIcon::None, MsgButtons::Ok, "ExecuteLink");
    }
    m.face.setHourglass(false);
}

} // namespace velmora
