#pragma once
// What the output page tests share: user edits through the real controls of a shown,
// active page, and the fixture of one page (kept with the other test helpers).

#include "outputpagefixture.h"
