// Placeholder kit: reads nothing, plays nothing, finds the module by name.
#include "platform/music/xmp_kit.h"

#include "platform/dos_files.h"

namespace morva {

struct XmpKit::Impl {
    std::filesystem::path folder;
    AudioOutput& output;
};

XmpKit::XmpKit(std::filesystem::path folder, AudioOutput& output)
    : impl_(std::make_unique<Impl>(Impl{std::move(folder), output})) {}
XmpKit::~XmpKit() = default;

void XmpKit::SoundSetupDialog(Console&) {}
void XmpKit::InitSoundDevice(Console&) {}
bool XmpKit::LoadModule(std::string_view name, Console&) {
    return FindDosFile(impl_->folder, name).has_value();
}
void XmpKit::StartMusic() {}
void XmpKit::StopMusic() {}
void XmpKit::FreeModule() {}

} // namespace morva
