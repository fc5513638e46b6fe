// tivrobatch end to end: the script, GNU parallel, the worker and
// tivroextract on ifeffit's Cu foil spectrum (columns swapped).
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro {
namespace {

using testing::ProgramPath;
using testing::ReadWholeFile;
using testing::RunProgram;
using testing::RunResult;
using testing::TempDir;
namespace fs = std::filesystem;

const char* const kCuXmu = "/usr/share/doc/ifeffit/examples/data/cu.xmu";
// E_1, E_0 (ifeffit's own for this foil), E_2, E_3, cubic, k 0-16, n = 2,
// quadratic zero-line, smoothing 6000, n = 2: the README's worked example.
const char* const kCuTemplate = "\n8900\n8982.61\n9000\n10000\n3\n0\n16\n2\n2\n6000\n2\n\n";

// cu.xmu with absorption first; `noise` adds a small deterministic ripple
// so that spectra of one series differ.
std::string CuSpectrum(double noise = 0) {
  std::ifstream in(kCuXmu);
  std::string line, text;
  int i = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    double e = 0, mu = 0;
    std::istringstream(line) >> e >> mu;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.10g %.10g\n", mu + noise * std::sin(1.7 * ++i), e);
    text += buf;
  }
  return text;
}

RunResult Batch(const TempDir& dir, std::vector<std::string> args, std::vector<std::string> env = {}) {
  std::vector<std::string> all = std::move(env);
  all.push_back(ProgramPath("tivrobatch"));
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/env", all, "", dir.path(), 120);
}

class TivroBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kCuXmu)) GTEST_SKIP() << kCuXmu << " missing (Debian package ifeffit-doc)";
    dir_.Write("tmpl.dat", kCuTemplate);
  }
  // Runs tivroextract itself on `answers` in a directory of its own.
  std::string DirectRun(const std::string& name, const std::string& answers) {
    const std::string d = dir_.Path("direct-" + name);
    fs::create_directory(d);
    std::ofstream(d + "/run.dat") << answers;
    const RunResult r = RunProgram(ProgramPath("tivroextract"), {"run.dat"}, "", d);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return d;
  }
  TempDir dir_;
};

TEST_F(TivroBatch, EachResultIsTheSingleRunsAndFixedNameFilesStayApart) {
  dir_.Write("cu.txt", CuSpectrum());
  dir_.Write("n1.txt", CuSpectrum(2e-3));
  dir_.Write("n2.txt", CuSpectrum(-2e-3));
  // One worker runs the three one after the other in its process; the run
  // through separate processes below takes one spectrum a job.
  const RunResult in = Batch(dir_, {"extract", "tmpl.dat", "n1.txt", "cu.txt", "n2.txt", "--chunk", "3"});
  ASSERT_EQ(in.exit_code, 0) << in.out << in.err;
  EXPECT_NE(in.out.find("tivrobatch extract: 3 done, 0 failed, 0 done before;"), std::string::npos) << in.out;
  // The same through separate tivroextract processes.
  const RunResult sep = Batch(dir_, {"extract", "tmpl.dat", "cu.txt", "n1.txt", "n2.txt", "-o", "sep", "--chunk", "1"},
                              {"TIVROBATCH_SEPARATE=1"});
  ASSERT_EQ(sep.exit_code, 0) << sep.out << sep.err;
  for (const std::string& name : {std::string("cu"), std::string("n1"), std::string("n2")}) {
    const std::string res = dir_.Path("tivrobatch.out/" + name);
    const std::string answers = ReadWholeFile(res + "/tivrobatch.dat");
    EXPECT_EQ(answers.substr(0, answers.find('\n')), dir_.Path(name + ".txt"));
    EXPECT_NE(answers.find("\n" + name + ".chi\n"), std::string::npos) << answers;
    const std::string direct = DirectRun(name, answers);
    for (const std::string& file : {name + ".chi", std::string("correct.txt"), std::string("mu_1.txt"),
                                   std::string("mu0_1.txt")}) {
      const std::string expected = ReadWholeFile(direct + "/" + file);
      ASSERT_FALSE(expected.empty()) << file;
      EXPECT_EQ(ReadWholeFile(res + "/" + file), expected) << name << ": " << file;
      EXPECT_EQ(ReadWholeFile(dir_.Path("sep/" + name + "/" + file)), expected) << name << ": " << file;
    }
  }
  // The ripple reaches the fixed-name files: had the runs shared one
  // directory, these would be one file.
  EXPECT_NE(ReadWholeFile(dir_.Path("tivrobatch.out/n1/correct.txt")),
            ReadWholeFile(dir_.Path("tivrobatch.out/n2/correct.txt")));
}

TEST_F(TivroBatch, FailingSpectraAreReportedWithTheProgramsMessageAndTheOthersDone) {
  dir_.Write("cu.txt", CuSpectrum());
  dir_.Write("bad.txt", "0.1 8000\ngarbage 8001\n");
  dir_.Write("five.txt", "1 8001\n1 8002\n1 8003\n1 8004\n1 8005\n");
  {  // an Fe K-edge spectrum under a Cu template: E_0 = 8982.61 eV is beyond its data
    std::ofstream fe(dir_.Path("fe.txt"));
    for (int i = 0; i < 300; ++i) fe << 1.0 + 0.001 * i << " " << 6900 + 4 * i << "\n";
  }
  const RunResult r = Batch(dir_, {"extract", "tmpl.dat", "bad.txt", "cu.txt", "five.txt", "missing.txt", "fe.txt"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(r.out.find("1 done, 4 failed"), std::string::npos) << r.out;
  const struct {
    const char* name;
    const char* says;
  } failures[] = {
      {"bad", "code 106: Runtime error 106: invalid number \"garbage\""},
      {"five", "code 108: tivrobatch.dat line 1: "},
      {"missing", "code 2: Runtime error 2: file not found: "},
      {"fe", "code 108: tivrobatch.dat line 3: E_0 = 8982.61 eV lies at or beyond E_3"},
  };
  for (const auto& f : failures) {
    const std::string line = "failed: " + std::string(f.name) + " (" + dir_.Path(f.name) + ".txt), " + f.says;
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_TRUE(dir_.Exists("tivrobatch.out/" + std::string(f.name) + ".failed/log.txt")) << f.name;
    EXPECT_FALSE(dir_.Exists("tivrobatch.out/" + std::string(f.name))) << f.name;
  }
  EXPECT_TRUE(dir_.Exists("tivrobatch.out/cu/cu.chi"));
  // --resume retries the failed ones, which fail again; the done one stays.
  const RunResult again = Batch(dir_, {"extract", "tmpl.dat", "bad.txt", "cu.txt", "--resume"});
  EXPECT_EQ(again.exit_code, 1);
  EXPECT_NE(again.out.find("0 done, 1 failed, 1 done before"), std::string::npos) << again.out;
}

TEST_F(TivroBatch, RefusesWhatCannotWorkBeforeStarting) {
  dir_.Write("cu.txt", CuSpectrum());
  fs::create_directory(dir_.Path("other"));
  dir_.Write("other/cu.txt", CuSpectrum());
  dir_.Write("hole.dat", "\n8900\n\n9000\n10000\n3\n0\n16\n2\n2\n6000\n2\n\n");
  dir_.Write("word.dat", "\n8900\n8982.61\n9000\n10000\nthree\n0\n16\n2\n2\n6000\n2\n\n");
  dir_.Write("ask.dat", "\n8900\n8982.61\n9000\n10000\n3\n0\n16\n2\n2\n?\n2\n\n");
  fs::create_directory(dir_.Path("full"));
  dir_.Write("full/x", "");
  const struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{"extract"}, 9, "Usage: tivrobatch extract"},
      {{"fourier", "tmpl.dat", "cu.txt"}, 9, "no batch for 'fourier'"},
      {{"extract", "tmpl.dat", "cu.txt", "-j", "0"}, 9, "-j needs a whole number"},
      {{"extract", "tmpl.dat", "cu.txt", "--fast"}, 9, "unknown option --fast"},
      {{"extract", "tmpl.dat", "cu.txt", "-o"}, 9, "-o needs a value"},
      {{"extract", "tmpl.dat", "cu.txt", "other/cu.txt"}, 9, "two spectra are called cu"},
      {{"extract", "tmpl.dat", "cu.txt", "-o", "full"}, 9, "already holds results; --resume"},
      {{"extract", "none.dat", "cu.txt"}, 2, "cannot read the template none.dat"},
      {{"extract", "hole.dat", "cu.txt"}, 106, "hole.dat, line 3: empty"},
      {{"extract", "word.dat", "cu.txt"}, 106, "word.dat"},
      {{"extract", "ask.dat", "cu.txt"}, 106, "ask.dat, line 11: '?' asks for the keyboard"},
      {{"extract", "tmpl.dat"}, 9, "no spectrum named"},
      {{"extract", "tmpl.dat", "cu.txt", ".work.txt"}, 9, "would be called .work, a name tivrobatch keeps"},
      {{"extract", "tmpl.dat", "cu.failed.txt"}, 9, "would be called cu.failed, a name tivrobatch keeps"},
  };
  for (const auto& c : cases) {
    const RunResult r = Batch(dir_, c.args);
    EXPECT_EQ(r.exit_code, c.code) << c.args.back() << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.says << "\n" << r.err;
  }
  EXPECT_FALSE(dir_.Exists("tivrobatch.out/cu"));
}

// On a terminal (a pseudo-terminal from script(1)) a bar with the count, the
// rate and the time left; piped, none.
TEST_F(TivroBatch, ProgressBarOnATerminalOnly) {
  dir_.Write("a.txt", CuSpectrum());
  dir_.Write("b.txt", CuSpectrum(1e-3));
  const RunResult tty = RunProgram("/usr/bin/script", {"-qec", ProgramPath("tivrobatch") +
                                   " extract tmpl.dat a.txt b.txt --chunk 1", "/dev/null"}, "", dir_.path());
  EXPECT_EQ(tty.exit_code, 0) << tty.out;
  EXPECT_NE(tty.out.find("\r[##############################] 2/2  "), std::string::npos) << tty.out;
  EXPECT_NE(tty.out.find("/s  0:00 left"), std::string::npos) << tty.out;
  const RunResult piped = Batch(dir_, {"extract", "tmpl.dat", "a.txt", "b.txt", "-o", "piped"});
  EXPECT_EQ(piped.exit_code, 0);
  EXPECT_EQ(piped.err.find("left"), std::string::npos) << piped.err;
}

TEST_F(TivroBatch, HelpAndVersion) {
  const RunResult help = Batch(dir_, {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--resume"), std::string::npos);
  EXPECT_NE(help.out.find("Exit codes:"), std::string::npos);
  const RunResult version = Batch(dir_, {"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "tivrobatch (TIVRO) 1.0\n");
}

// TIVROEDGE's layout, through a stand-in that records what it was given:
// line 1 and the three output lines filled in, the other lines kept.
TEST_F(TivroBatch, EdgeFillsItsThreeOutputNames) {
  fs::create_directory(dir_.Path("bin"));
  dir_.Write("bin/tivroedge",
             "#!/bin/sh\n"
             "[ -s \"$(sed -n 1p \"$1\")\" ] || { echo \"no spectrum $(sed -n 1p \"$1\")\"; exit 2; }\n"
             "for l in 9 10 11; do cp \"$1\" \"$(sed -n ${l}p \"$1\")\"; done\n"
             "echo fixed > correct.txt\n");
  fs::permissions(dir_.Path("bin/tivroedge"), fs::perms::owner_all);
  dir_.Write("edge.dat", "old\n8900\n8980\n9050\n3\n8950\n9100\n300\na\nb\nc\n");
  dir_.Write("s1.txt", "1 2\n");
  dir_.Write("s2.txt", "1 2\n");
  const RunResult r = Batch(dir_, {"edge", "edge.dat", "s1.txt", "s2.txt", "gone.txt"},
                            {"TIVROBATCH_PROGRAMS=" + dir_.Path("bin"), "TIVROBATCH_SEPARATE=1"});
  EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
  const std::string expected = dir_.Path("s2.txt") + "\n8900\n8980\n9050\n3\n8950\n9100\n300\n" +
                               "s2_xanes.txt\ns2_d1.txt\ns2_d2.txt\n";
  for (const char* f : {"s2_xanes.txt", "s2_d1.txt", "s2_d2.txt"}) {
    EXPECT_EQ(dir_.Read(std::string("tivrobatch.out/s2/") + f), expected) << f;
  }
  EXPECT_TRUE(dir_.Exists("tivrobatch.out/s1/s1_d2.txt"));
  EXPECT_NE(r.out.find("failed: gone (" + dir_.Path("gone.txt") + "), code 2: no spectrum"), std::string::npos)
      << r.out;
}

// The real TIVROEDGE, once built beside the others: the README's worked
// example (E_1 8970, E_0 8977.35, E_2 8990, a cubic, 8950-9050 eV on 501
// points) over two spectra, each result the single run's.
TEST_F(TivroBatch, EdgeResultsAreTheSingleRuns) {
  if (!fs::exists(ProgramPath("tivroedge"))) GTEST_SKIP() << "tivroedge is not built";
  dir_.Write("e1.txt", CuSpectrum());
  dir_.Write("e2.txt", CuSpectrum(2e-3));
  dir_.Write("edge.dat", "\n8970\n8977.35\n8990\n3\n8950\n9050\n501\n\n\n\n");
  const RunResult r = Batch(dir_, {"edge", "edge.dat", "e1.txt", "e2.txt", "--chunk", "2"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  for (const std::string& name : {std::string("e1"), std::string("e2")}) {
    const std::string res = dir_.Path("tivrobatch.out/" + name);
    const std::string d = dir_.Path("direct-" + name);
    fs::create_directory(d);
    std::ofstream(d + "/run.dat") << ReadWholeFile(res + "/tivrobatch.dat");
    ASSERT_EQ(RunProgram(ProgramPath("tivroedge"), {"run.dat"}, "", d).exit_code, 0);
    for (const char* suffix : {"_xanes.txt", "_d1.txt", "_d2.txt"}) {
      const std::string expected = ReadWholeFile(d + "/" + name + suffix);
      ASSERT_FALSE(expected.empty()) << name << suffix;
      EXPECT_EQ(ReadWholeFile(res + "/" + name + suffix), expected) << name << suffix;
    }
  }
}

// Names of the complete result directories, with the inode of their EXAFS
// file: a spectrum processed again would get a new file.
std::map<std::string, ino_t> Results(const std::string& out) {
  std::map<std::string, ino_t> done;
  for (const auto& e : fs::directory_iterator(out)) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.' || name.find(".failed") != std::string::npos) continue;
    struct stat st {};
    if (stat((e.path() / (name + ".chi")).c_str(), &st) == 0) done[name] = st.st_ino;
    else done[name] = 0;  // a result without its file: the test fails below
  }
  return done;
}

// Starts tivrobatch in a process group of its own, its output in files.
pid_t StartBatchGroup(const TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"env", "TIVROBATCH_SEPARATE=1", ProgramPath("tivrobatch")};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    if (!std::freopen("batch.out", "w", stdout) || !std::freopen("batch.err", "w", stderr)) _exit(127);
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/usr/bin/env", argv.data());
    _exit(127);
  }
  setpgid(pid, pid);
  return pid;
}

TEST_F(TivroBatch, KilledInTheMiddleAndResumedLosesAndRepeatsNothing) {
  constexpr int kSpectra = 300;  // about a second of work on two cores: killed after a tenth
  const std::string cu = CuSpectrum();
  dir_.Write("cu.txt", cu);
  const std::string tmpl = kCuTemplate;
  const std::string answers = dir_.Path("cu.txt") + tmpl.substr(0, tmpl.size() - 1) + "cu.chi\n";
  ASSERT_EQ(std::count(answers.begin(), answers.end(), '\n'), 13) << answers;
  const std::string reference = ReadWholeFile(DirectRun("ref", answers) + "/cu.chi");
  ASSERT_FALSE(reference.empty());
  std::string list;
  for (int i = 0; i < kSpectra; ++i) {
    const std::string name = "s" + std::to_string(1000 + i) + ".txt";
    dir_.Write(name, cu);
    list += name + "\n";
  }
  dir_.Write("list.txt", list);
  const std::string out = dir_.Path("tivrobatch.out");

  // Separate processes (about 10 ms a spectrum) leave time to kill the
  // batch in the middle: SIGTERM to the whole process group, as a
  // scheduler's cancel or a terminal's hang-up would send it.
  const pid_t pid = StartBatchGroup(dir_, {"extract", "tmpl.dat", "--list", "list.txt", "-j", "2", "--chunk", "4"});
  for (int i = 0; i < 6000 && (!fs::exists(out) || Results(out).size() < 16); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(-pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  for (int i = 0; i < 1000 && kill(-pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const auto before = Results(out);
  ASSERT_GE(before.size(), 16u) << dir_.Read("batch.err");
  ASSERT_LT(before.size(), static_cast<std::size_t>(kSpectra)) << "the batch ended before it was killed";
  for (const auto& [name, inode] : before) {
    EXPECT_EQ(ReadWholeFile(out + "/" + name + "/" + name + ".chi"), reference) << name << " is not complete";
  }

  const RunResult r = Batch(dir_, {"extract", "tmpl.dat", "--list", "list.txt", "--resume"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find(std::to_string(kSpectra - before.size()) + " done, 0 failed, " +
                       std::to_string(before.size()) + " done before"),
            std::string::npos)
      << r.out;
  const auto after = Results(out);
  EXPECT_EQ(after.size(), static_cast<std::size_t>(kSpectra));
  for (const auto& [name, inode] : after) {
    EXPECT_EQ(ReadWholeFile(out + "/" + name + "/" + name + ".chi"), reference) << name;
    if (before.count(name)) {
      EXPECT_EQ(inode, before.at(name)) << name << " was processed twice";
    }
  }
  // Each spectrum of the second run reported once.
  const std::string st = ReadWholeFile(out + "/.batch/status");
  EXPECT_EQ(std::count(st.begin(), st.end(), '\n'), static_cast<long>(kSpectra - before.size())) << st;
  for (const auto& [name, inode] : before) EXPECT_EQ(st.find("\t" + name + "\n"), std::string::npos) << name;
}

}  // namespace
}  // namespace tivro
