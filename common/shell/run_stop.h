// A request to stop the run under way: set by the terminal mode when the
// operator presses Ctrl-C (or the process is told to end), or when its
// output can no longer be written; read by a tool between two files, so
// that the run ends after the file in hand with everything done so far in
// place. The window run never sets it.
#pragma once

// Asks the run to stop; safe to call from a signal handler or another
// thread.
void requestRunStop();

// True once a stop has been asked for in this process (until
// clearRunStop).
//   requestRunStop(); runStopRequested() == true
bool runStopRequested();

// Forgets a request: the next run starts without one.
void clearRunStop();
