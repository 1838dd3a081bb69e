// The desktop program's application object.
#pragma once

#include <string>

#include "windowed/platform/window.hpp"

namespace azelo {

class AzeloApplication : public win::Application {
  public:
    // Hands the program's resources to the layer, makes the main window and
    // puts it on the screen.
    explicit AzeloApplication(std::string name);
    void InitMainWindow() override;
};

}  // namespace azelo
