#include "platform/qt/font_warmup.hpp"

#include <fontconfig/fontconfig.h>

namespace velmora::qt {

FontWarmUp::FontWarmUp()
    : thread_([] {
          // Fontconfig keeps both in its current configuration, which Qt's
          // font database reads next.
          if (!FcInit()) return;
          FcPattern* all = FcPatternCreate();
          FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr);
          if (all && fields)
              if (FcFontSet* fonts = FcFontList(nullptr, all, fields)) FcFontSetDestroy(fonts);
          if (fields) FcObjectSetDestroy(fields);
          if (all) FcPatternDestroy(all);
      }) {}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::wait() {
    if (thread_.joinable()) thread_.join();
}

} // namespace velmora::qt
