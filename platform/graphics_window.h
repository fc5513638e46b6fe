// How a program gets its graphics window.
#ifndef TIVRO_PLATFORM_GRAPHICS_WINDOW_H_
#define TIVRO_PLATFORM_GRAPHICS_WINDOW_H_

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"

namespace tivro {

// Makes the program's graphics, once per run: loads the fonts (a missing
// font file ends the program, naming its Debian package) and prepares the
// on-screen window titled `title` (the program's name), which appears at
// Graphics::Open and stays responsive while `console` waits for the user.
//
// Without a display (neither DISPLAY nor WAYLAND_DISPLAY set, as on a
// remote shell or in CI; SDL_VIDEODRIVER set counts as a display), when the
// display named cannot be reached ("TIVROFOURIER: cannot open a graphics
// window on display :55; plots are drawn off-screen.") or when the window
// cannot be made, the program runs unchanged with the picture kept
// off-screen, and one line on standard error says so.
std::unique_ptr<Graphics> OpenGraphicsWindow(Console& console, const std::string& title);

// Whether the environment names a display to open a window on.
bool DisplayNamed();

}  // namespace tivro

#endif  // TIVRO_PLATFORM_GRAPHICS_WINDOW_H_
