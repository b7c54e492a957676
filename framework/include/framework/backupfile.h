// Copying a file to a backup name before it is overwritten.
#pragma once

#include <cstdint>
#include <string_view>

namespace ql {

// Copies the file to the same name with its extension replaced by
// `extension` (given without a dot: "bak"), replacing an older backup.
// 0 when copied, and also when the backup name is the file itself (nothing
// to do); TE_FAIL when the file cannot be opened (nothing is created), the
// backup cannot be created, or reading or writing fails.
int32_t BackupFile(std::u16string_view path, std::u16string_view extension);

}  // namespace ql
