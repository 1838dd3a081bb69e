// The layer's own message box: caption, icon, text and buttons in the order
// a user of the program knows (OK; Yes, No; Yes, No, Cancel).
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <span>
#include <string>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/fltk/dialog_window.hpp"

namespace azelo::win {
namespace {

constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kGap = 8;
constexpr int kWrapWidth = 440;
// What a window manager puts on a title bar beside the caption: its icon and the
// minimise, maximise and close buttons, with their spacing.
constexpr int kTitleBarExtras = 120;

class MessageIcon final : public Fl_Widget {
  public:
    MessageIcon(int x, int y, bool question)
        : Fl_Widget(x, y, fltk::Scaled(kIconSize), fltk::Scaled(kIconSize)), question_(question) {}
    void draw() override {
        fl_font(FL_HELVETICA_BOLD, fltk::Scaled(24));
        if (question_) {
            fl_color(fl_rgb_color(0x20, 0x60, 0xC0));
            fl_pie(x(), y(), w(), h(), 0, 360);
            fl_color(FL_WHITE);
            fl_draw("?", x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
        } else {
            fl_color(fl_rgb_color(0xF0, 0xC0, 0x10));
            fl_polygon(x() + w() / 2, y() + 1, x() + w() - 1, y() + h() - 2, x() + 1,
                       y() + h() - 2);
            fl_color(FL_BLACK);
            fl_loop(x() + w() / 2, y() + 1, x() + w() - 1, y() + h() - 2, x() + 1, y() + h() - 2);
            fl_draw("!", x(), y() + fltk::Scaled(5), w(), h() - fltk::Scaled(5), FL_ALIGN_CENTER,
                    nullptr, 0);
        }
    }

  private:
    bool question_;
};

// The message itself, drawn as written: no access letters, no symbols.
class MessageText final : public Fl_Widget {
  public:
    MessageText(int x, int y, int width, int height, std::string text)
        : Fl_Widget(x, y, width, height), text_(std::move(text)) {}
    void draw() override {
        fl_font(fltk::kFont, fltk::FontSize());
        fl_color(FL_FOREGROUND_COLOR);
        fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP,
                nullptr, 0);
    }

  private:
    std::string text_;
};

}  // namespace

namespace backend {

int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption, unsigned flags,
                   std::span<const MessageBoxButton> buttons, DialogKeys keys) {
    fltk::EnsureDisplay();
    const int margin = fltk::Scaled(kMargin), iconSize = fltk::Scaled(kIconSize);
    const int gap = fltk::Scaled(kGap), wrapWidth = fltk::Scaled(kWrapWidth);
    const unsigned icon = flags & MB_ICONMASK;
    const bool hasIcon = icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION;

    // Text: one line as long as it is, wrapped when very long.
    const std::string message(text);
    fl_font(fltk::kFont, fltk::FontSize());
    int textWidth = 0, textHeight = 0;
    fl_measure(message.c_str(), textWidth, textHeight, 0);
    if (textWidth > wrapWidth) {
        textWidth = wrapWidth;
        textHeight = 0;
        fl_measure(message.c_str(), textWidth, textHeight, 0);
    }
    textHeight = std::max(textHeight, fl_height());

    int buttonWidth = fltk::Scaled(80);
    for (const MessageBoxButton& b : buttons)
        buttonWidth = std::max(buttonWidth, static_cast<int>(fl_width(b.label)) + fltk::Scaled(24));
    const int buttonHeight = fl_height() + fltk::Scaled(12);
    const int rowWidth = static_cast<int>(buttons.size()) * buttonWidth +
                         (static_cast<int>(buttons.size()) - 1) * gap;

    const int textLeft = margin + (hasIcon ? iconSize + margin : 0);
    const int bodyHeight = std::max(textHeight, hasIcon ? iconSize : 0);
    // Wide enough that the window manager shows the whole caption; title bars use
    // a bold face of about the dialog font's size.
    fl_font(FL_HELVETICA_BOLD, fltk::FontSize());
    const std::string title(caption);
    const int captionWidth =
        static_cast<int>(fl_width(title.c_str())) + fltk::Scaled(kTitleBarExtras);
    fl_font(fltk::kFont, fltk::FontSize());
    const int width = std::max(
        {textLeft + textWidth + margin, rowWidth + 2 * margin, captionWidth, fltk::Scaled(180)});
    const int buttonTop = margin + bodyHeight + 2 * gap;
    const int height = buttonTop + buttonHeight + margin;

    fltk::PrepareTopLevel();
    fltk::DialogWindow box(width, height, caption);
    if (hasIcon) box.AddWidget(new MessageIcon(margin, margin, icon == MB_ICONQUESTION));
    box.AddWidget(new MessageText(textLeft, margin + (bodyHeight - textHeight) / 2, textWidth + 2,
                                  textHeight, message));
    int x = (width - rowWidth) / 2;
    for (const MessageBoxButton& b : buttons) {
        box.AddButton(b.id, b.label, x, buttonTop, buttonWidth, buttonHeight, false);
        x += buttonWidth + gap;
    }
    box.SetEnterCommand(keys.enter);
    box.SetEscapeCommand(keys.escape);
    box.onCommand = [&box](int id) { box.End(id); };
    box.CentreOver(owner);
    return box.Run(owner, true);
}

}  // namespace backend
}  // namespace azelo::win
