// The item catalogue: the names of the equipment items of the server's
// item table StdItems.DB, read through the catalogue connection and
// record set (catalogue_access.h) in table order.
#pragma once

#include <cstdint>

#include "common/text/text.h"
#include "setconv/paradox/paradox_file.h"

// True when `stdMode` is one of the 47 equipment modes whose items the
// picker offers: 5, 6, 10-12, 15, 16, 19-26, 28, 30, 53, 62-82, 84-90, 93.
bool isEquipmentMode(int32_t stdMode);

// The Name of every record of D:\Mirserver\Mud2\DB\StdItems.DB whose
// StdMode is an equipment mode, in table order; duplicates and empty names
// kept. Empty when the database or the table can not be reached or read;
// `problem`, when given, then says why (None when the table was read,
// even if it holds no equipment item).
//   readCatalogue(&problem); problem == TableFileProblem::Damaged for an encrypted table
TextList readCatalogue(TableFileProblem* problem = nullptr);
