// Process exit codes of every TIVRO program.  The README lists them for users;
// keep the two in step.
#ifndef TIVRO_PLATFORM_EXIT_CODES_H_
#define TIVRO_PLATFORM_EXIT_CODES_H_

namespace tivro {

enum ExitCode : int {
  kExitOk = 0,
  // Input/output run-time errors.
  kExitFileNotFound = 2,      // a file to read does not exist
  kExitPathNotFound = 3,      // its directory does not exist
  kExitAccessDenied = 5,      // permission denied, or the name is a directory
  kExitCommandLine = 9,       // a malformed command-line argument
  kExitReadError = 100,       // a read failed part-way
  kExitWriteError = 101,      // a file could not be created or written
  kExitBadNumber = 106,       // a number could not be read (keyboard or file)
  // Failures of the suite's own making.
  kExitWindowMisuse = 107,    // a pop-up window routine used wrongly
  kExitBadData = 108,         // input data refused (x-scale, FEFF layout, ...)
  kExitNoSuchFile = 109,      // a file named on the command line is missing
  kExitDomain = 110,          // a mathematical routine called outside its domain
  kExitEndOfInput = 111,      // end of input while the program waited for it
  kExitOutOfMemory = 112,
  kExitInterrupted = 130,     // Ctrl+C (128 + SIGINT)
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_EXIT_CODES_H_
