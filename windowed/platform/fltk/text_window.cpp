// Standard output of the desktop program: a window that opens itself on the
// first character written and keeps everything written after it.

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include <memory>
#include <string>
#include <string_view>

#include "windowed/platform/backend.hpp"
#include "windowed/platform/fltk/element.hpp"

namespace azelo::win {
namespace {

class TextWindow {
  public:
    TextWindow()
        : window_(std::make_unique<Fl_Double_Window>(fltk::Scaled(600), fltk::Scaled(320))) {
        display_ = new Fl_Text_Display(0, 0, window_->w(), window_->h());  // owned by the window
        window_->end();
        window_->copy_label(TextWindowTitle().c_str());
        window_->resizable(display_);
        window_->size_range(fltk::Scaled(200), fltk::Scaled(100));
        display_->buffer(&buffer_);
        display_->textfont(FL_COURIER);
        display_->textsize(fltk::FontSize());
        // Closing only hides it; the next output opens it again.
        window_->callback([](Fl_Widget* widget, void*) {
            if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
            widget->hide();
        });
    }

    void Append(const std::string& text) {
        buffer_.append(text.c_str());
        display_->insert_position(buffer_.length());
        display_->show_insert_position();
        if (!window_->shown()) window_->show();
    }
    void Hide() { window_->hide(); }

  private:
    Fl_Text_Buffer buffer_;  // outlives the display that shows it
    std::unique_ptr<Fl_Double_Window> window_;
    Fl_Text_Display* display_ = nullptr;
};

std::unique_ptr<TextWindow>& TheTextWindow() {
    static std::unique_ptr<TextWindow> window;
    return window;
}

}  // namespace

namespace fltk {
void CloseTextWindow() {
    if (auto& window = TheTextWindow()) {
        window->Hide();
        window.reset();
    }
}
}  // namespace fltk

namespace backend {
void WriteToTextWindow(std::string_view text) {
    if (text.empty()) return;
    const std::string chunk(text);  // the buffer takes C strings; the common code took out NULs
    auto& window = TheTextWindow();
    if (window == nullptr) {
        fltk::PrepareTopLevel();
        window = std::make_unique<TextWindow>();
    }
    window->Append(chunk);
}
}  // namespace backend

}  // namespace azelo::win
