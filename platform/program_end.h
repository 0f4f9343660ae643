// Ending the program with an exit code, from anywhere in it.
#pragma once

namespace rgm {

class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  // Ends the program with the exit code: the instance lock is given back
  // first. Inside the event loop, every running loop is left and the program
  // ends when control returns to it; a loop that runs before the main one (a
  // wait during the start-up) is left too, and the main loop ends as soon as
  // it starts. Before any loop runs, the process ends at once. A test double
  // only records the call, so callers return right after calling it and do
  // nothing more.
  virtual void EndProgram(int exitCode) = 0;
};

// The real end of the process, which gives back SystemInstanceLock().
ProgramEnd& SystemProgramEnd();

}  // namespace rgm
