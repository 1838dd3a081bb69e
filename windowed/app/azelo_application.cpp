/*
 * Builds the main window inside the constructor, after handing over the resources that its menu
 * and icon names refer to, so the window exists before Run is called.
 */
#include "windowed/app/azelo_application.hpp"

#include <memory>

#include "azelo_version.hpp"
#include "windowed/app/main_window.hpp"
#include "windowed/platform/resources.hpp"
#include "windowed/resources/resource_tables.hpp"

namespace azelo {

AzeloApplication::AzeloApplication(std::string name) : win::Application(std::move(name)) {
    win::UseResources(resources::All());
    InitMainWindow();
    InitInstance();
}

void AzeloApplication::InitMainWindow() {
    SetMainWindow(std::make_unique<azelo::MainWindow>(nullptr, "* Azelo " AZELO_VERSION " *"));
}

}  // namespace azelo
