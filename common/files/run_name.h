// The names of backup runs, made and recognised here only: a run folder
// "<date>-<time> <tool>", or for a later run of the same second
// "<date>-<time> <tool> (<n>)" with n from 2 to kRunFolderAttempts, and the
// marker ".<folder>.unfinished" beside a folder while its run is under way.
//   20261216-130522 Talmere        .20261216-130522 Talmere.unfinished
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How many runs of one second and tool find folders of their own.
inline constexpr int kRunFolderAttempts = 100;

// "20261216-130522 Talmere": the local date and time now and the tool.
std::string runNameNow(std::string_view toolName);

// The folder of the run `name` at attempt `n` (1: the name itself).
//   runFolderName("20261216-130522 Talmere", 2) == "20261216-130522 Talmere (2)"
std::string runFolderName(std::string_view name, int n);

// True when `folder` is exactly a folder name runFolderName gives for a
// run of `toolName`: a real date and time, the tool, an optional " (n)".
//   isRunFolderOf("20261216-130522 Talmere (3)", "Talmere") == true
//   isRunFolderOf("AAAAAAAAAAAAAAA Talmere (zz)", "Talmere") == false
bool isRunFolderOf(std::string_view folder, std::string_view toolName);

// The marker's name beside the run folder `folderName`:
//   markerName("20261216-130522 Talmere") == ".20261216-130522 Talmere.unfinished"
std::string markerName(std::string_view folderName);

// The run folder a marker's name stands for, when it is a marker's name.
//   folderOfMarker(".20261216-130522 Talmere.unfinished") == "20261216-130522 Talmere"
std::optional<std::string> folderOfMarker(std::string_view name);
