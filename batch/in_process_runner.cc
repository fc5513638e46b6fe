#include "batch/in_process_runner.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "extraction/answer_list.h"
#include "extraction/tivroextract.h"
#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/fatal.h"
#include "platform/file_system.h"
#include "xanes/edge_answers.h"
#include "xanes/tivroedge.h"

namespace tivro {
namespace {

struct EarlyEnd {
  int code;
  std::string message;
};

// Restores the working directory and the exit handler however the run ends.
class RunScope {
 public:
  explicit RunScope(const std::string& dir) {
    char buf[4096];
    if (getcwd(buf, sizeof buf) != nullptr) old_dir_ = buf;
    entered_ = chdir(dir.c_str()) == 0;
    SetExitHandler([](int code, const std::string& message) { throw EarlyEnd{code, message}; });
  }
  ~RunScope() {
    SetExitHandler(DefaultExitHandler());
    if (!old_dir_.empty() && chdir(old_dir_.c_str()) != 0) {
      // The worker uses absolute paths only; a lost directory harms nothing.
    }
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  bool entered() const { return entered_; }

 private:
  std::string old_dir_;
  bool entered_ = false;
};

// Runs `program(console, files, graphics)` -- one program's own batch run --
// in `work_dir`, its console kept as the log and its early end as the reason.
template <typename Program>
RunOutcome RunInProcess(const std::string& work_dir, Program program) {
  RunOutcome r;
  RunScope scope(work_dir);
  if (!scope.entered()) {
    r.code = 3;
    r.reason = "cannot enter " + work_dir + ": " + std::strerror(errno);
    return r;
  }
  FakeConsole con;  // no keyboard: a question the answers do not cover ends the run (111)
  RealFileSystem files;
  CanvasGraphics graphics(nullptr);
  try {
    r.code = program(con, files, graphics);
  } catch (const EarlyEnd& e) {
    r.code = e.code;
    r.reason = e.message;
  }
  r.log = con.Transcript();
  if (!r.reason.empty()) {
    r.log += "\n" + r.reason + "\n";
  } else if (r.code != 0) {
    r.reason = LastTextLine(r.log);
  }
  return r;
}

RunOutcome RunExtract(const std::string& work_dir) {
  return RunInProcess(work_dir, [](Console& con, FileSystem& files, Graphics& graphics) {
    ExtractSession session(con, files, graphics, ModeFromArguments(files, {kBatchAnswerFile}));
    return RunTivroExtract(session);
  });
}

RunOutcome RunEdge(const std::string& work_dir) {
  return RunInProcess(work_dir, [](Console& con, FileSystem& files, Graphics& graphics) {
    EdgeSession session(con, files, graphics, EdgeModeFromArguments(files, {kBatchAnswerFile}));
    return RunTivroEdge(session);
  });
}

}  // namespace

std::string CheckWithProgram(const BatchProgram& p, const std::vector<std::string>& lines,
                             const std::string& file) {
  const std::string verb = p.verb;
  const std::string text = AnswerFileFor(p, lines, "spectrum.txt");
  if (verb == "extract") return CheckAnswerList(ParseAnswerFile(text), file).message;
  if (verb == "edge") return CheckEdgeAnswers(ParseEdgeAnswers(text), file).message;
  return "";
}

SpectrumRunner InProcessRunner(const BatchProgram& p) {
  if (std::string(p.verb) == "extract") {
    return [](const BatchProgram&, const std::string& work_dir) { return RunExtract(work_dir); };
  }
  if (std::string(p.verb) == "edge") {
    return [](const BatchProgram&, const std::string& work_dir) { return RunEdge(work_dir); };
  }
  return nullptr;
}

}  // namespace tivro
