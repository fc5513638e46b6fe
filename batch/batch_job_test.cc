/*
 * Unit tests of the template and naming helpers, run against the real table from BatchPrograms
 * with templates written as strings.
 */
#include "batch/batch_job.h"

#include <gtest/gtest.h>

namespace tivro {
namespace {

TEST(SpectrumName, DropsTheDirectoryAndTheLastExtension) {
  // "b.c.d" loses only its last extension, and "..x" loses everything from its dot at index 1,
  // leaving ".".
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/data/run 7/s0001.txt", "s0001"}, {"s0001", "s0001"},      {"/a/b.c.d", "b.c"},
      {"/a/.hidden", ".hidden"},          {"/a/..x", "."},         {"rel/dir/cu.xmu", "cu"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpectrumName(c.path), c.name) << c.path;
}

TEST(BatchPrograms, KnowBothLayouts) {
  const BatchProgram* extract = FindBatchProgram("extract");
  const BatchProgram* edge = FindBatchProgram("edge");
  ASSERT_NE(extract, nullptr);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(extract->answer_lines, 13);
  EXPECT_EQ(edge->answer_lines, 11);
  EXPECT_EQ(FindBatchProgram("fourier"), nullptr);
}

const std::string kCuTemplate = "\n8900\n8982.61\n9000\n10000\n3\n0\n16\n2\n2\n6000\n2\n\n";

TEST(AnswerFileFor, FillsLineOneAndTheOutputLinesOnly) {
  const BatchProgram& p = *FindBatchProgram("extract");
  // The substr drops the template's leading and trailing newline, so with "old.txt\r\n" before it
  // and "old.chi\n" after it there are still 13 lines; the CR is stripped and both old names are
  // replaced.
  const auto lines = TemplateLines(p, "old.txt\r\n" + kCuTemplate.substr(1, kCuTemplate.size() - 2) + "old.chi\n");
  EXPECT_EQ(AnswerFileFor(p, lines, "/data/s0007.txt"),
            "/data/s0007.txt\n8900\n8982.61\n9000\n10000\n3\n0\n16\n2\n2\n6000\n2\ns0007.chi\n");

  const BatchProgram& e = *FindBatchProgram("edge");
  const auto edge_lines = TemplateLines(e, "\n8900\n8980\n9050\n3\n8950\n9100\n300\na\nb\nc\nextra line\n");
  EXPECT_EQ(AnswerFileFor(e, edge_lines, "/d/cu.txt"),
            "/d/cu.txt\n8900\n8980\n9050\n3\n8950\n9100\n300\ncu_xanes.txt\ncu_d1.txt\ncu_d2.txt\n");
  // The names come in the table's order of suffixes.
  EXPECT_EQ(OutputNames(e, "/d/cu.txt"), (std::vector<std::string>{"cu_xanes.txt", "cu_d1.txt", "cu_d2.txt"}));
}

TEST(TemplateLines, ShortFileLeavesEmptyLines) {
  const auto lines = TemplateLines(*FindBatchProgram("extract"), "a\nb");
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[1], "b");
  EXPECT_EQ(lines[12], "");
}

TEST(CheckTemplate, NamesTheLineAKeyboardOrEmptyAnswerNeeds) {
  const BatchProgram& p = *FindBatchProgram("extract");
  const struct {
    std::string text;
    std::string message;  // "" accepted
  } cases[] = {
      {kCuTemplate, ""},
      {"whatever.txt" + kCuTemplate, ""},  // line 1 and 13 are the batch's
      {"\n8900\n\n9000\n10000\n3\n0\n16\n2\n2\n6000\n2\n",
       "t.dat, line 3: empty; the template needs every answer of a tivroextract batch run except line 1 "
       "and the output names."},
      {"\n8900\n8982\n9000\n10000\n3\n0\n16\n2\n2\n 6000\n?\n",
       "t.dat, line 12: '?' asks for the keyboard, which a batch does not have; put the value in the template."},
      {"\n8900\n8982\n", "t.dat, line 4: empty; the template needs every answer of a tivroextract batch run "
                         "except line 1 and the output names."},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckTemplate(p, TemplateLines(p, c.text), "t.dat"), c.message) << c.text;
  // TIVROEDGE's output names are lines 9 to 11: empty there is fine.
  const BatchProgram& e = *FindBatchProgram("edge");
  EXPECT_EQ(CheckTemplate(e, TemplateLines(e, "\n8900\n8980\n9050\n3\n8950\n9100\n300\n"), "e.dat"), "");
  EXPECT_NE(CheckTemplate(e, TemplateLines(e, "\n8900\n8980\n9050\n3\n?\n9100\n300\n"), "e.dat"), "");
}

}  // namespace
}  // namespace tivro
