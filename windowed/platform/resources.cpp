// The program's resources, as it handed them to the layer.
#include "windowed/platform/resources.hpp"

namespace azelo::win {
namespace {

// Keeps one set of look-up functions, empty until UseResources copies the program's in; each Load
// call goes through it, so a look-up made before then, or for a kind whose function is null, gives
// nullptr.
ProgramResources& Handed() {
    static ProgramResources resources;
    return resources;
}

}  // namespace

void UseResources(const ProgramResources& resources) {
    Handed() = resources;
}

const MenuTemplate* LoadMenuResource(std::string_view name) {
    return Handed().menu != nullptr ? Handed().menu(name) : nullptr;
}

const DialogTemplate* LoadDialogResource(std::string_view name) {
    return Handed().dialog != nullptr ? Handed().dialog(name) : nullptr;
}

const IconImage* LoadIconResource(std::string_view name) {
    return Handed().icon != nullptr ? Handed().icon(name) : nullptr;
}

}  // namespace azelo::win
