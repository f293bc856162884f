// Opening links with the desktop.
#pragma once

#include <string>

namespace velmora {

class Velmora;

// The maker's web page and the feedback mail address of the about box.
extern const char* const kMakerPage;
extern const char* const kFeedbackAddress;

// Opens a link; a refusal shows the link and the error code.
void ExecuteLink(Velmora& m, const std::string& link);

} // namespace velmora
