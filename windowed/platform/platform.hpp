// Everything the windowed program relies on from its platform.
#pragma once

#include "windowed/platform/dialogs.hpp"
#include "windowed/platform/files.hpp"
#include "windowed/platform/graphics.hpp"
#include "windowed/platform/messages.hpp"
#include "windowed/platform/profile.hpp"
#include "windowed/platform/text_window.hpp"
#include "windowed/platform/window.hpp"
