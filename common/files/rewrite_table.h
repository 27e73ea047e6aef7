// The rewrites openForRewrite opened, by file number, for the test
// support's entry points (tests/support/files_testing.h) and fileClose.
#pragma once

#include "common/files/files.h"
#include "common/files/replace_steps.h"

// The rewrite file `file` names, or null.
Replacing* openRewrite(FileNumber file);

// Finishes the open rewrite `file` (which exists), the target checked
// against `from` when given.
Replacement closeRewrite(FileNumber file, const BuiltFrom* from);
