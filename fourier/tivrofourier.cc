/*
 * Runs TIVROFOURIER's main loop: the title and task menu, then the settings both passes share,
 * handed with the session to the forward or back pass. The graphics window is closed after every
 * pass, the session's arrays outlive the passes, and Quit returns 0.
 */
#include "fourier/tivrofourier.h"

#include "fourier/bessel_window.h"
#include "shared/console_dialogue.h"

namespace tivro {
namespace {

// The values are the menu numbers, so AskMenu's range kTaskFT..kTaskQuit covers exactly the three
// entries of kTaskMenu.
enum Task { kTaskFT = 0, kTaskBFT = 1, kTaskQuit = 2 };

const char* const kTaskMenu[] = {
    "     0 - Fourier transform (FT)",
    "     1 - Back Fourier transform (BFT)",
    "     2 - Quit",
};

// Window names in the order of their type numbers.
const char* const kWindowMenu[] = {
    "     0 - Rectangular", "     1 - Kaiser-Bessel",  "     2 - Gaussian",
    "     3 - Hamming",     "     4 - Norton-Beer F3", "     5 - Gauss 10%",
};


PassSettings AskPassSettings(Console& con) {
  PassSettings pass;
  con.WriteLine("");
  for (const char* line : kWindowMenu) con.WriteLine(line);
  pass.window_type = AskMenu(con, " Enter type of the window (0-5):  ", 0, 5);
  con.WriteLine("");
  // Types without a parameter skip this loop and leave window_parameter at 0; otherwise a value
  // KWindowParameterError objects to, such as a Hamming width of 0, is refused and asked again.
  while (KWindowHasParameter(pass.window_type)) {
    pass.window_parameter = AskReal(con, " Enter parameter of the window:  ");
    const std::string error = KWindowParameterError(pass.window_type, pass.window_parameter);
    if (error.empty()) break;
    RefuseAnswer(con, error);
  }
  con.WriteLine("");
  pass.power = AskInt(con, " Enter power of k (k^n factor):  ");
  con.WriteLine("");
  return pass;
}

}  // namespace

// Every array is sized from files.capacity, which works only because files is declared before them
// in FourierSession.
FourierSession::FourierSession(Console& console, FileSystem& file_system, Graphics& graphics)
    : con(console),
      fs(file_system),
      g(graphics),
      files(FileSettingsFor(FileProgram::kFourier)),
      signal(files.capacity),
      amplitude(files.capacity),
      central(files.capacity),
      backscattering(files.capacity),
      transform(files.capacity) {}

int RunTivroFourier(FourierSession& s) {
  for (;;) {
    ShowTitleScreen(s.con, 62, "TIVROFOURIER", {"", "Fourier Analysis"}, "7.5");
    for (const char* line : kTaskMenu) s.con.WriteLine(line);
    const int task = AskMenu(s.con, " Enter number:  ", kTaskFT, kTaskQuit);
    if (task == kTaskQuit) return 0;
    const PassSettings pass = AskPassSettings(s.con);
    if (task == kTaskFT) {
      RunForwardPass(s, pass);
    } else {
      RunBackPass(s, pass);
    }
    s.g.Close();
  }
}

}  // namespace tivro
