#pragma once

#include "compose/namecase.h"

namespace catalog {

// The lists follow the one case setting of the Case menu.
using compose::applyNameCase;
using compose::NameCase;

} // namespace catalog
