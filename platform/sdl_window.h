// The graphics window on the screen: an SDL2 window of 800 x 600 pixels
// showing the in-memory picture of CanvasGraphics.
//
// The window is shown by Open and hidden by Close.  While the console waits
// for the user it calls the window's Pump (the console's idle hook), which
// repaints the window when it was uncovered, moved or resized (the picture
// is scaled to the window with its aspect kept, black bars filling the
// rest; pixels stay crisp at full size and larger, and are blended when
// the window is smaller, so that one-pixel lines do not vanish) or when
// the picture changed, and hands keys pressed in the window
// to the console for the program's single-key questions.  F2 saves the
// picture as "<name>-NNN.png" in the working directory.  Closing the
// window with its close button only hides it: the program goes on, and the
// window comes back with the next picture drawn.
#ifndef TIVRO_PLATFORM_SDL_WINDOW_H_
#define TIVRO_PLATFORM_SDL_WINDOW_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas_graphics.h"
#include "platform/console.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace tivro {

// The console keys of a key event in the window (0 and a code for the
// cursor and page keys), or none.  Printable characters come as text
// events and give their code page 437 byte.
std::vector<int> ConsoleKeysOf(const SDL_Event& event);

// "tivrofourier-001.png": the program name in lower case without blanks,
// and the first number 1..999 whose file does not exist in `directory`
// (empty when all are taken).
std::string NextPictureName(const std::string& title, const std::string& directory);

class WindowGraphics : public CanvasGraphics {
 public:
  // Starts SDL's video and makes the (hidden) window titled `title`.
  // Returns nullptr when that fails, with `error` saying why in words for
  // the user: "the graphics window cannot be opened (SDL's reason)", or
  // "cannot open a graphics window on display :55" when SDL reached no
  // screen and fell back to a driver without one (offscreen, dummy) that
  // SDL_VIDEODRIVER did not ask for.
  static std::unique_ptr<WindowGraphics> Create(Console& console, const std::string& title,
                                                std::shared_ptr<const GraphicsFonts> fonts,
                                                std::string* error);
  ~WindowGraphics() override;
  WindowGraphics(const WindowGraphics&) = delete;
  WindowGraphics& operator=(const WindowGraphics&) = delete;

  void Open() override;
  void Close() override;
  void Flush() override;

  // Handles the window's pending events and repaints it if needed.
  void Pump();
  // Whether the window is on the screen now.
  bool Shown() const;
  // SDL's number of the window (events name it).
  std::uint32_t WindowId() const;
  // Saves the picture as the next "<name>-NNN.png" in the working
  // directory and says so (or why not) on a line of its own on standard
  // error (a line end first: the console may be in the middle of a
  // prompt); returns the name saved or an empty string.
  std::string SavePicture();

 private:
  WindowGraphics(Console& console, const std::string& title,
                 std::shared_ptr<const GraphicsFonts> fonts);
  bool Start(std::string* error);
  void Stop();
  void Handle(const SDL_Event& event);
  void Present();

  Console& console_;
  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool video_started_ = false;
  bool hidden_by_user_ = false;
  bool repaint_ = false;
  std::uint64_t shown_version_ = 0;
  std::vector<std::uint32_t> argb_;
  int cleanup_id_ = -1;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_SDL_WINDOW_H_
