/*
 * Builds each menu edit as write steps on the menu file and hands them to RunSteps. Input is
 * checked against the loaded catalogue first, and a refusal returns before RunSteps is called, so
 * a refused edit writes nothing. AddMenuLines drafts every recipe with DraftMenuLine. The
 * deletions express what stays as a keep predicate, and both MenuRewrite and WithPricesOfGoneMenus
 * receive it, so both work from the same dropped rows.
 */
#include "catalogue/menu_edits.h"

#include <utility>

#include "catalogue/costs.h"
#include "catalogue/edit_common.h"
#include "catalogue/names.h"
#include "catalogue/numbers.h"
#include "catalogue/record_format.h"

namespace rgm {

// The steps, matchers and record helpers that every item's edits share
// (catalogue/edit_common.h).
using namespace edit_detail;

namespace {

// Rows run from 1 to MenuLineCount, so RemoveMenuLine refuses row 0, a row past the count and an
// empty row alike with kInvalidArgument.
bool MenuRowValid(const Catalogue& c, long long row) {
  return row >= 1 && row <= c.MenuLineCount && !MenuLineAt(c, row).empty();
}

}  // namespace

Status DraftMenuLine(const Catalogue& catalogue, std::string_view recipeName,
                     MenuLineDraft* draft) {
  const std::string_view name = TrimSpaces(recipeName);
  std::vector<std::string_view> costs;
  bool found = false;
  for (long long r = 1; r <= catalogue.RecipeLineCount; ++r) {
    const RecipeLineRow& row = RecipeLineAt(catalogue, r);
    // Both names are trimmed and then compared exactly: " Tarte" matches "Tarte " but not "tarte".
    // Only recipe lines are searched, so a recipe with no line is unknown here.
    if (row.empty() || TrimSpaces(row.recipeName) != name) continue;
    found = true;
    costs.push_back(row.lineCost);
  }
  if (!found) return Status::NotFound("no recipe named " + std::string(name));
  std::optional<std::string> cost = RecipeCostText(costs);
  if (!cost) return Status::NumberDoesNotFit("the recipe cost is too large");
  MenuLineDraft d;
  d.recipeName = std::string(name);
  d.recipeCost = std::move(*cost);
  d.parts = "1";
  // The first menu line in table order that names the recipe gives the parts; later lines with
  // other parts are never looked at.
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    const MenuLineRow& row = MenuLineAt(catalogue, m);
    if (!row.empty() && row.recipeName == name) {
      d.parts = std::string(TrimSpaces(row.parts));
      d.inAMenu = true;
      break;
    }
  }
  std::optional<double> portion = PortionCost(d.recipeCost, d.inAMenu ? d.parts : "");
  if (!portion) return Status::Corrupt("a menu line of " + d.recipeName + " has 0 parts");
  d.portionCost = *portion;
  *draft = std::move(d);
  return Status::Ok();
}

EditOutcome AddMenuLines(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                         std::string_view menuName, const std::vector<std::string>& recipeNames) {
  std::string menu;
  Status named =
      CheckedName(menuName, kMenuNameWidth, "menu name", &menu, [&](std::string_view stored) {
        for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
          if (TrimSpaces(MenuLineAt(catalogue, m).menuName) == stored) {
            return true;
          }
        }
        return false;
      });
  if (!named.ok()) return Refused(std::move(named), kMenuFile);
  // The records get the typed name minus its leading spaces, not the trimmed and cut form that
  // CheckedName left in menu.
  menuName = NameToStore(menuName);
  if (recipeNames.empty()) return Refused(Status::InvalidArgument("no line to add"), kMenuFile);
  Step append;
  append.kind = kMenuFile;
  append.type = Step::Type::kAppend;
  append.oldCount = catalogue.MenuLineCount;
  // Every recipe is drafted and fitted before RunSteps runs, so one unknown recipe or one cost too
  // long refuses the whole list. A recipe given twice yields two records, in list order.
  for (const std::string& recipe : recipeNames) {
    MenuLineDraft d;
    Status st = DraftMenuLine(catalogue, recipe, &d);
    if (!st.ok()) return Refused(std::move(st), kMenuFile);
    std::optional<std::string> cost = FitNumberText(d.recipeCost, kMenuRecipeCostWidth);
    if (!cost) return Refused(Status::NumberDoesNotFit("the recipe cost does not fit"), kMenuFile);
    append.records.push_back(MakeMenuLineRecord(menuName, d.recipeName, *cost, d.parts));
  }
  return RunSteps(dataFolder, catalogue, Sequence(std::move(append)));
}

EditOutcome ChangeRecipeParts(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                              std::string_view recipeName, std::string_view newParts) {
  // "2.5" rounds half away from zero to "3"; "0.4" rounds to "0", which is cleared to blank; "100"
  // fails the width check.
  std::optional<double> v = StrictNumberValue(newParts);
  if (!v) return Refused(Status::InvalidArgument("parts are not a number"), kMenuFile);
  std::string parts = FixedFormat(*v, 0, 1);  // "##": no digit for 0
  if (parts == "0") parts.clear();
  if (parts.size() > kMenuPartsWidth) {
    return Refused(Status::NumberDoesNotFit("parts do not fit: " + parts), kMenuFile);
  }
  const std::string_view key = TrimSpaces(recipeName);
  ItemMatcher same = edit_detail::RecipeMatcher(catalogue);
  Step menus = UpdateStep(kMenuFile);
  for (long long m = 1; m <= catalogue.MenuLineCount; ++m) {
    const MenuLineRow& r = MenuLineAt(catalogue, m);
    // The catalogue's recipe matcher decides which rows name the recipe; each such row keeps every
    // field but its parts.
    if (r.empty() || !same.Same(r.recipeName, key)) continue;
    MenuLineRow changed = r;
    changed.parts = parts;
    AddUpdate(menus, m, edit_detail::MenuRowRecord(changed), edit_detail::MenuRowRecord(r));
  }
  // A recipe in no menu line is refused rather than written as an empty update.
  if (menus.updates.empty()) {
    return Refused(Status::NotFound("no menu line of " + std::string(key)), kMenuFile);
  }
  return RunSteps(dataFolder, catalogue, Sequence(std::move(menus)));
}

EditOutcome DeleteMenu(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                       std::string_view menuName) {
  const std::string_view key = TrimSpaces(menuName);
  Step menus;
  // Rows with a blank menu name are dropped along with the key, so the rewrite also sheds rows
  // that are already blank. A name that no menu has drops only those.
  auto keep = [&](long long m) {
    const std::string_view n = TrimSpaces(MenuLineAt(catalogue, m).menuName);
    return !n.empty() && n != key;
  };
  MenuRewrite(dataFolder, catalogue, keep, {}, &menus);
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(menus)), dataFolder, catalogue, keep));
}

EditOutcome RemoveMenuLine(const std::filesystem::path& dataFolder, const Catalogue& catalogue,
                           long long row) {
  if (!MenuRowValid(catalogue, row)) {
    return Refused(Status::InvalidArgument("no menu line row " + std::to_string(row)), kMenuFile);
  }
  // Copied, because the lambda compares every row with it during the rewrite.
  const MenuLineRow line = MenuLineAt(catalogue, row);
  Step menus;
  // Every row with the same trimmed menu and recipe names goes, not only row `row`, so repeated
  // lines of the recipe in that menu are removed together.
  auto keep = [&](long long m) {
    const MenuLineRow& r = MenuLineAt(catalogue, m);
    const bool removed = TrimSpaces(r.menuName) == TrimSpaces(line.menuName) &&
                         TrimSpaces(r.recipeName) == TrimSpaces(line.recipeName);
    return !removed && MenuLineKept(r);
  };
  MenuRewrite(dataFolder, catalogue, keep, {}, &menus);
  return RunSteps(dataFolder, catalogue,
                  WithPricesOfGoneMenus(Sequence(std::move(menus)), dataFolder, catalogue, keep));
}

EditOutcome DeleteAllMenus(const std::filesystem::path& dataFolder, const Catalogue& catalogue) {
  Step remove;
  remove.kind = kMenuFile;
  remove.type = Step::Type::kRemove;
  // Copied so that the kind stays the menu file and only the type differs; the removal is passed
  // to Sequence before the empty file.
  Step empty = remove;
  empty.type = Step::Type::kEmptyFile;
  return RunSteps(
      dataFolder, catalogue,
      WithoutAnyPrice(Sequence(std::move(remove), std::move(empty)), dataFolder, catalogue));
}

}  // namespace rgm
