/*
 * Supplies an empty grant table, with has_app_manifest left at false.
 */
#include "access/grant_table.h"

namespace quillmere {

GrantTable build_grant_table() { return GrantTable{}; }

}  // namespace quillmere
