// Whose rights a run acts with, on Windows (run_account.h): always those
// it was started with; the rule of a run as root is a POSIX one.
#include "common/shell/run_account.h"

RunAccount actAsDirectoryOwner() { return runAccount(); }
