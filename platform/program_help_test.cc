/*
 * Checks that the help table holds nine programs, each named once with a usage starting with its
 * own name, and that HelpRequest answers only a lone --help or --version for a known program,
 * whatever directory precedes the name; extra arguments, no arguments, a single-dash -help or an
 * unknown name all give no text, so the program runs as usual.
 */
#include "platform/program_help.h"

#include <set>

#include <gtest/gtest.h>

namespace tivro {
namespace {

TEST(ProgramHelp, EveryProgramOnceWithItsOwnUsage) {
  std::set<std::string> names;
  for (const ProgramHelp& p : ProgramHelpTable()) {
    EXPECT_TRUE(names.insert(p.name).second) << p.name;
    // rfind at position 0 matches only a prefix, so this holds exactly when usage begins with the
    // program's name.
    EXPECT_EQ(std::string(p.usage).rfind(p.name, 0), 0u) << p.name;
  }
  EXPECT_EQ(names.size(), 9u);
}

TEST(ProgramHelp, AnsweredOnlyForASingleHelpOrVersion) {
  const struct {
    const char* argv0;
    std::vector<std::string> args;
    const char* starts;  // nullptr: the program runs as usual
  } cases[] = {
      {"/usr/local/bin/tivroextract", {"--help"}, "Usage: tivroextract\n  or:  tivroextract F\n"},
      {"tivroextract", {"--version"}, "tivroextract (TIVRO) 1.0\n"},
      {"./tivrograph", {"--help"}, "Usage: tivrograph [L:LISTFILE ...]\nTwenty spectra"},
      {"tivroextract", {"run1.dat"}, nullptr},
      {"tivroextract", {"--help", "x"}, nullptr},
      {"tivroextract", {}, nullptr},
      {"tivroextract", {"-help"}, nullptr},
      {"unknown", {"--help"}, nullptr},
  };
  for (const auto& c : cases) {
    const auto text = HelpRequest(c.argv0, c.args);
    if (c.starts == nullptr) {
      EXPECT_FALSE(text.has_value()) << c.argv0;
    } else {
      ASSERT_TRUE(text.has_value()) << c.argv0;
      EXPECT_EQ(text->rfind(c.starts, 0), 0u) << *text;
    }
  }
  EXPECT_NE(HelpRequest("tivrofourier", {"--help"})->find("\nFourier transform of chi(k)*k^n"), std::string::npos);
  const std::string help = *HelpRequest("tivropath", {"--help"});
  EXPECT_NE(help.find("Files written: ampNNNN.dat"), std::string::npos);
  // The --help text of a program ends with the exit code table, each code indented by two spaces.
  EXPECT_NE(help.find("  111  end of input"), std::string::npos);
}

}  // namespace
}  // namespace tivro
