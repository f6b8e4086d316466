#pragma once
// CheckAllData: loads every designer file under an assets root and reports
// what is broken, for `workbench check-data` and CI.
//
// Every <root>/Resources/**/*.json is loaded as a data asset when its root
// object has a "type", as a template otherwise; every <root>/Scenes/**/*.json
// is compiled as a scene (nothing is instantiated). Each file is read and
// parsed once, by the same loader the game uses, so a file check-data passes
// loads in the game and one it fails the game refuses with the same error.
// Each error names its file, position and the JSON pointer of the bad value. The resource cache is emptied
// before and after, and the previous root restored. Main thread only; component and asset types must be
// registered first.
#include "platform/data/DataError.h"

#include <string>
#include <vector>

namespace Anvil
{
// The errors found; an empty list means every file loads.
std::vector<DataError> CheckAllData(const std::string& aAssetsRoot);
// Errors and warnings into aReport; returns how many files were checked.
std::size_t CheckAllData(const std::string& aAssetsRoot, DataReport& aReport);
} // namespace Anvil
