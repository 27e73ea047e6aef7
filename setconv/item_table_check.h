// The start label's check of the item table: a table that can not be read
// would give every picker an empty list and the set list empty item
// columns, so the operator is told why before any picker opens.
#pragma once

// Reads the item catalogue. When the table can not be read (missing, not
// a regular file, damaged or encrypted, too large), shows the message
// that names the table and the reason (for a missing table on Linux also
// the host places it was looked for) and returns false; nothing is
// written. Otherwise keeps the catalogue for the next picker to list
// (KestraneState::checkedCatalogue) and returns true, also for a table
// that holds no equipment item.
//   if (!keepCatalogueOrRefuse()) return;
bool keepCatalogueOrRefuse();
