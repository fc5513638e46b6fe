/*
 * Runs the program's outer sequence and draws its start-up banner: banner, command-line
 * processing, the graphics window, the menu loop, then a default viewport cleared and flushed
 * before returning 0.
 */
#include "plotting/tivrograph.h"

#include "plotting/graph_menu.h"
#include "plotting/memory_dialogues.h"
#include "shared/console_dialogue.h"

namespace tivro::graph {
namespace {

constexpr int kBannerWidth = 62;

std::string BoxLine(const std::string& text) {
  const std::size_t inner = kBannerWidth - 4;
  // Centres text in the 58 columns inside the "**" borders: "TIVROGRAPH" (10 characters) gets 24
  // spaces on each side, for a line of 62.
  const std::size_t left = (inner - text.size()) / 2;
  return "**" + std::string(left, ' ') + text + std::string(inner - left - text.size(), ' ') + "**";
}

void Banner(Console& con) {
  con.ClearScreen();
  con.SetTextColour(14);
  const std::string stars(kBannerWidth, '*');
  const std::string empty = BoxLine("");
  for (const std::string& line :
       {stars, empty, BoxLine("TIVROGRAPH"), empty,
        std::string("**                      Version 19.0                        **"), empty,
        BoxLine(kCreditLine1), BoxLine(kCreditLine2), empty, stars}) {
    con.WriteLine(line);
  }
  con.WriteLine("");
  con.WriteLine("");
  con.SetTextColour(15);
  con.WriteLine("                PRESS ANY KEY TO CONTINUE");
  // Waits for one key; the scripted runs in the tests therefore start with a key for it.
  con.ReadKey();
}

}  // namespace

void Refuse(Console& con, const std::string& why) {
  con.SetTextColour(12);
  con.WriteLine(why);
  // Restores colour 15 so that later output is not drawn in 12.
  con.SetTextColour(15);
}

int RunTivroGraph(GraphSession& s, const std::vector<std::string>& args) {
  Banner(s.con);
  // The command line is handled before graphics is opened, so the files it names fill memory
  // before the menu starts.
  ProcessCommandLine(s, args);
  s.g.Open();
  RunMainMenu(s);
  // A default Viewport resets drawing to the whole device before the final clear.
  s.g.SetViewport(Viewport{});
  s.g.ClearDevice();
  s.g.Flush();
  return 0;
}

}  // namespace tivro::graph
