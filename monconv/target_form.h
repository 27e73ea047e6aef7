// Recognising a monster equipment file that is already in the target
// engine's form, which the keyword rewrite must not touch: there
// "DropItem" and "DieDropItemRate" are keys of their own beside
// "DropUseItem" and "DieDropUseItemRate", so renaming them would merge
// settings.
#pragma once

#include <string_view>

// Whether `text` holds the target engine's section header "[Info]" and
// not the source engine's "[BaseInfo]", each matched at a character
// boundary with ASCII letters in any case.
//   isInTargetForm("[INFO]\r\nDropItem=0\r\n") == true
//   isInTargetForm("[BaseInfo]\r\n[Info]\r\n") == false
//   isInTargetForm("\xB0[Info]") == false  (the "[" is a second byte)
bool isInTargetForm(std::string_view text);
