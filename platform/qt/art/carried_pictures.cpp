// The pictures seen at start, as tools/bake_art painted them at the build,
// carried in the program as plain bytes. Built apart from the art (the baker
// uses the art), into the program and the tests that read them.
#include "platform/qt/art/art.hpp"

#ifndef VELMORA_START_PICTURES
#error "VELMORA_START_PICTURES names the baked file"
#endif

asm(".section .rodata\n"
    ".balign 16\n"
    ".globl velmora_start_pictures\n"
    ".hidden velmora_start_pictures\n"
    "velmora_start_pictures:\n"
    ".incbin \"" VELMORA_START_PICTURES "\"\n"
    ".globl velmora_start_pictures_end\n"
    ".hidden velmora_start_pictures_end\n"
    "velmora_start_pictures_end:\n"
    ".previous\n");

extern "C" const char velmora_start_pictures[];
extern "C" const char velmora_start_pictures_end[];

namespace velmora::qt {

std::string_view bakedPictures() {
    return {velmora_start_pictures,
            static_cast<std::size_t>(velmora_start_pictures_end - velmora_start_pictures)};
}

} // namespace velmora::qt
