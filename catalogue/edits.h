// Every edit of the catalogue, for a window that asks for edits of several
// items (deletions, in-place changes). A caller that edits one item includes
// its own header instead. What every edit promises, and what it returns, is
// in catalogue/edit_outcome.h.
#pragma once

#include "catalogue/edit_outcome.h"
#include "catalogue/ingredient_edits.h"
#include "catalogue/menu_edits.h"
#include "catalogue/recipe_edits.h"
#include "catalogue/selling_price_edits.h"
