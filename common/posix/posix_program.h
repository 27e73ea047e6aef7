// What the POSIX platform code gives the Qt backend's program start beyond
// the one-copy claim of common/shell/program_copy.h.
#pragma once

// Names a private runtime directory (XDG_RUNTIME_DIR) when the session
// names none, so that Qt starts without warning about it.
void nameRuntimeDirectory();

// Takes the later copies' calls waiting on `calls` (CopyClaim::calls) and
// answers each, so every caller knows that it was heard; the holder then
// comes to the front.
void answerCopyCalls(int calls);
