// Everything the windowed program relies on from its platform: the windowing
// layer, and the file services (azelo::files) that the program saves through.
#pragma once

#include "files/profile.hpp"
#include "files/save_file.hpp"
#include "windowed/platform/dialogs.hpp"
#include "windowed/platform/graphics.hpp"
#include "windowed/platform/messages.hpp"
#include "windowed/platform/text_window.hpp"
#include "windowed/platform/window.hpp"
